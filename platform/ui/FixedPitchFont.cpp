#include "platform/ui/FixedPitchFont.h"

#include <QFontDatabase>

namespace voxen {

QFont fixedPitchFont(int pixelSize) {
    static const QString kFamily = QStringLiteral("IPAGothic");
    QFont font = QFontDatabase::hasFamily(kFamily)
                     ? QFont(kFamily)
                     : QFontDatabase::systemFont(QFontDatabase::FixedFont);
    font.setFixedPitch(true);
    font.setPixelSize(pixelSize);
    return font;
}

}  // namespace voxen
