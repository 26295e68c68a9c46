#pragma once

#include <QString>
#include <QStringView>

// The target prefix "/p " + slot + " " that addresses a line to one participant.
namespace voxen::target_prefix {

QString of(int slot);

// The length of the text's leading prefix for slot 1 to wire::kSlotCeiling, whose number is one
// or two ASCII digits; 0 without one.
int prefixLength(QStringView text);

// A box's text with its caret.
struct EditedText {
    QString text;
    int caret = 0;
    bool operator==(const EditedText&) const = default;
};

// The text without a leading prefix for slot 1 to wire::kSlotCeiling, whose number is one or two
// ASCII digits; the caret moves left with the text, not below 0. Any other text comes back as it
// was.
EditedText strip(const EditedText& edited);

// Ctrl+J: the prefix taken out, or the whole text when it has none.
EditedText remove(const EditedText& edited);

// The prefix for slot put in front of the text, the caret moved right past it.
EditedText prepend(int slot, const EditedText& edited);

}  // namespace voxen::target_prefix
