#include "client/icons/WindowIcon.h"

#include <QImageReader>
#include <QPixmap>

namespace voxen {

QIcon windowIcon() {
    QIcon icon;
    for (const int size : {16, 32, 64, 128}) {
        QImageReader reader(QStringLiteral(":/icons/vxc-%1.png").arg(size), "png");
        // Detecting the format would load every image plugin Qt has, the SVG one among them, to
        // ask each whether it reads the file.
        reader.setAutoDetectImageFormat(false);
        icon.addPixmap(QPixmap::fromImage(reader.read()));
    }
    return icon;
}

}  // namespace voxen
