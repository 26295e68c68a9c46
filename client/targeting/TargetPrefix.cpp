#include "client/targeting/TargetPrefix.h"

#include "protocol/ServerMessages.h"

#include <QStringView>

#include <algorithm>

namespace voxen::target_prefix {

namespace {

constexpr QStringView kPrivateWord = u"/p ";
constexpr qsizetype kLongestNumber = 2;

bool isAsciiDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}

// The slot of a number field of one or two ASCII digits; 0 for anything else.
int prefixSlot(QStringView field) {
    if (field.isEmpty() || field.size() > kLongestNumber ||
        !std::all_of(field.begin(), field.end(), isAsciiDigit)) {
        return 0;
    }
    const int slot = field.toInt();
    return slot <= wire::kSlotCeiling ? slot : 0;
}

}  // namespace

int prefixLength(QStringView text) {
    if (!text.startsWith(kPrivateWord)) {
        return 0;
    }
    const QStringView rest = text.sliced(kPrivateWord.size());
    const qsizetype space = rest.indexOf(u' ');
    if (space < 0 || prefixSlot(rest.first(space)) == 0) {
        return 0;
    }
    return static_cast<int>(kPrivateWord.size() + space + 1);
}

QString of(int slot) {
    return kPrivateWord + QString::number(slot) + u' ';
}

EditedText strip(const EditedText& edited) {
    const int length = prefixLength(edited.text);
    if (length == 0) {
        return edited;
    }
    return {edited.text.sliced(length), std::max(0, edited.caret - length)};
}

EditedText remove(const EditedText& edited) {
    return prefixLength(edited.text) == 0 ? EditedText{} : strip(edited);
}

EditedText prepend(int slot, const EditedText& edited) {
    const QString prefix = of(slot);
    return {prefix + edited.text, std::max(0, edited.caret) + static_cast<int>(prefix.size())};
}

}  // namespace voxen::target_prefix
