#include "client/targeting/TargetPrefix.h"

#include <gtest/gtest.h>

#include <ostream>

namespace voxen::target_prefix {

void PrintTo(const EditedText& edited, std::ostream* os) {
    *os << '"' << edited.text.toStdString() << "\" caret " << edited.caret;
}

namespace {

struct EditCase {
    const char16_t* text;
    int caret;
    const char16_t* expectedText;
    int expectedCaret;
};

EditedText edited(const char16_t* text, int caret) {
    return {QString::fromUtf16(text), caret};
}

TEST(TargetPrefixTest, StripsOnlyAPrefixOfOneOrTwoDigitsForSlotsOneToTwenty) {
    const EditCase cases[] = {
        {u"/p 3 hello", 7, u"hello", 2},
        {u"/p 12 hi", 6, u"hi", 0},
        {u"/p 12 hi", 2, u"hi", 0},  // a caret inside the prefix
        {u"/p 20 x", 7, u"x", 1},
        {u"/p 05 x", 7, u"x", 1},
        {u"/p 1  x", 7, u" x", 2},  // only the first space after the number belongs to it
        {u"/p 4 ", 5, u"", 0},
        {u"/p 21 hi", 8, u"/p 21 hi", 8},
        {u"/p 0 hi", 5, u"/p 0 hi", 5},
        {u"/p 00 hi", 5, u"/p 00 hi", 5},
        {u"/p x hi", 4, u"/p x hi", 4},
        {u"/p 123 hi", 9, u"/p 123 hi", 9},
        {u"/p 1. x", 7, u"/p 1. x", 7},
        {u"/p +5 x", 7, u"/p +5 x", 7},
        {u"/p -1 hi", 3, u"/p -1 hi", 3},
        {u"/p \uFF13 x", 6, u"/p \uFF13 x", 6},  // a full-width digit
        {u"/p  hi", 3, u"/p  hi", 3},
        {u"/p 3", 4, u"/p 3", 4},
        {u"/p3 x", 4, u"/p3 x", 4},
        {u"hello", 5, u"hello", 5},
        {u"/P 3 hello", 1, u"/P 3 hello", 1},
        {u" /p 3 x", 7, u" /p 3 x", 7},
    };
    for (const EditCase& c : cases) {
        EXPECT_EQ(strip(edited(c.text, c.caret)), edited(c.expectedText, c.expectedCaret))
            << QString::fromUtf16(c.text).toStdString();
    }
}

TEST(TargetPrefixTest, RemovingTakesThePrefixOutOrElseTheWholeText) {
    const EditCase cases[] = {
        {u"/p 4 hello", 10, u"hello", 5},
        {u"/p 12 hello", 3, u"hello", 0},
        {u"hello", 5, u"", 0},
        {u"/p 21 hello", 11, u"", 0},
        {u"", 0, u"", 0},
    };
    for (const EditCase& c : cases) {
        EXPECT_EQ(remove(edited(c.text, c.caret)), edited(c.expectedText, c.expectedCaret))
            << QString::fromUtf16(c.text).toStdString();
    }
}

TEST(TargetPrefixTest, PrependingPutsThePrefixInFrontAndTheCaretPastIt) {
    EXPECT_EQ(of(4), QStringLiteral("/p 4 "));
    EXPECT_EQ(of(12), QStringLiteral("/p 12 "));
    EXPECT_EQ(prepend(4, edited(u"hello", 5)), edited(u"/p 4 hello", 10));
    EXPECT_EQ(prepend(12, edited(u"hello", 0)), edited(u"/p 12 hello", 6));
    EXPECT_EQ(prepend(7, edited(u"", 0)), edited(u"/p 7 ", 5));
}

}  // namespace
}  // namespace voxen::target_prefix
