#include "client/render/LinkScanner.h"

#include <gtest/gtest.h>

namespace voxen {
namespace {

// An address as the line shows it: its first character's position and its characters.
struct LinkText {
    qsizetype position;
    QString url;

    friend bool operator==(const LinkText&, const LinkText&) = default;
};

void PrintTo(const LinkText& link, std::ostream* out) {
    *out << "{" << link.position << ", " << link.url.toStdString() << "}";
}

std::vector<LinkText> linksIn(const QString& line) {
    std::vector<LinkText> links;
    for (const FoundLink& link : findLinks(line)) {
        links.push_back({link.position, line.sliced(link.position, link.length)});
    }
    return links;
}

struct ScanCase {
    const char* name;
    QString line;
    std::vector<LinkText> links;
};

class LinkScan : public ::testing::TestWithParam<ScanCase> {};

TEST_P(LinkScan, FindsTheAddressesInOrder) {
    EXPECT_EQ(linksIn(GetParam().line), GetParam().links) << GetParam().line.toStdString();
}

const ScanCase kScanCases[] = {
    {"EndsBeforeASpace", u"10:19     Taro > see http://a/b c"_qs, {{21, u"http://a/b"_qs}}},
    {"EndsWithTheLine", u"http://x/y"_qs, {{0, u"http://x/y"_qs}}},
    {"EndsBeforeADoubleByteCharacter", u"http://a/bあい"_qs, {{0, u"http://a/b"_qs}}},
    {"EndsBeforeHalfWidthKatakana", u"http://aｱ"_qs, {{0, u"http://a"_qs}}},
    {"EndsBeforeATab", u"http://a\tb"_qs, {{0, u"http://a"_qs}}},
    {"KeepsTildeAndDelete", u"http://a~b\u007Fc d"_qs, {{0, u"http://a~b\u007Fc"_qs}}},
    // Without a single-byte code of its own a character reads as '?', which continues the link.
    {"KeepsCharactersReadAsQuestionMarks", u"http://a\u0080b"_qs, {{0, u"http://a\u0080b"_qs}}},
    {"SchemeAlone", u"x http://"_qs, {{2, u"http://"_qs}}},
    {"Ftp", u"10:20     Taro > ftp://f/x"_qs, {{17, u"ftp://f/x"_qs}}},
    {"News", u"10:20     Taro > news://srv/x"_qs, {{17, u"news://srv/x"_qs}}},
    {"Mailto", u"mailto:a@b.c"_qs, {{0, u"mailto:a@b.c"_qs}}},
    {"Https", u"https://s/"_qs, {{0, u"https://s/"_qs}}},
    {"Gopher", u"gopher://g"_qs, {{0, u"gopher://g"_qs}}},
    {"Nntp", u"nntp://n"_qs, {{0, u"nntp://n"_qs}}},
    {"Telnet", u"telnet://t:23"_qs, {{0, u"telnet://t:23"_qs}}},
    // "news://" is tried first and found one character in, so the "s" stays plain.
    {"SnewsReadsAsNews", u"snews://host"_qs, {{1, u"news://host"_qs}}},
    // The window before "http://" stops two characters short of it and misses "mailto:".
    {"MailtoRightBeforeHttp", u"mailto:http://x"_qs, {{7, u"http://x"_qs}}},
    {"FtpRightBeforeHttp", u"ftp://http://x"_qs, {{6, u"http://x"_qs}}},
    {"EarlierSchemeOfLaterOrder",
     u"ftp://a http://b"_qs,
     {{0, u"ftp://a"_qs}, {8, u"http://b"_qs}}},
    {"NarrowingTwice",
     u"telnet://a gopher://b http://c"_qs,
     {{0, u"telnet://a"_qs}, {11, u"gopher://b"_qs}, {22, u"http://c"_qs}}},
    {"InsideAnotherLink",
     u"10:21     Taro > http://a/http://b"_qs,
     {{17, u"http://a/http://b"_qs}, {26, u"http://b"_qs}}},
    {"HttpsHoldsNoHttp", u"https://a"_qs, {{0, u"https://a"_qs}}},
    {"None", u"10:17     Taro > Hello http:/ x"_qs, {}},
};

INSTANTIATE_TEST_SUITE_P(Lines, LinkScan, ::testing::ValuesIn(kScanCases),
                         [](const ::testing::TestParamInfo<ScanCase>& param) {
                             return std::string(param.param.name);
                         });

TEST(LinkScheme, IsFoundAnywhereAndOnlyWhole) {
    EXPECT_TRUE(containsLinkScheme(u"a telnet://b"));
    EXPECT_TRUE(containsLinkScheme(u"xmailto:"));
    EXPECT_FALSE(containsLinkScheme(u"http:/ ftp:/ mailto"));
    EXPECT_FALSE(containsLinkScheme(u""));
}

TEST(LinkCharacter, FollowsTheSingleByteCodeRange) {
    struct Case {
        char16_t c;
        bool link;
    };
    const Case cases[] = {
        {u' ', false},     {u'!', true},       {u'~', true},       {u'\u007F', true},
        {u'\t', false},    {u'\u0000', false}, {u'\uFF71', false}, {u'\u3042', false},
        {u'\uFFFD', true},  // no code of its own: read as '?'
    };
    for (const Case& c : cases) {
        EXPECT_EQ(isLinkCharacter(QChar(c.c)), c.link) << std::hex << int(c.c);
    }
}

}  // namespace
}  // namespace voxen
