#pragma once

#include <QString>
#include <QStringView>

// What a desktop notification of private lines says, exactly as the user sees it.
namespace voxen::arrival_texts {

// Marks where a line too long for a notification was cut.
inline constexpr QStringView kCut = u"…";

// Below the newest line when several arrived within one notification's second.
inline QString linesArrived(int count) {
    return u"\n(" + QString::number(count) + u"件のプライベートメッセージ)";
}

}  // namespace voxen::arrival_texts
