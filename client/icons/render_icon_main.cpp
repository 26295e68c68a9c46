// Renders the window icon's SVG to PNG files at the sizes the window system is given, at build
// time, so that the client draws its icon without loading Qt's SVG engine at start.
//
// usage: vxc-render-icon SVG OUTPUT_PREFIX SIZE...   writes OUTPUT_PREFIX-SIZE.png for each size
#include <QGuiApplication>
#include <QImage>
#include <QImageReader>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: %s SVG OUTPUT_PREFIX SIZE...\n", argv[0]);
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QString svg = QString::fromLocal8Bit(argv[1]);
    const QString prefix = QString::fromLocal8Bit(argv[2]);
    for (int i = 3; i < argc; ++i) {
        const int size = std::atoi(argv[i]);
        QImageReader reader(svg);
        reader.setScaledSize(QSize(size, size));
        const QImage image = reader.read();
        const QString output = prefix + u'-' + QString::number(size) + u".png";
        if (image.isNull() || !image.save(output)) {
            std::fprintf(stderr, "%s: %s at %d px: %s\n", argv[0], argv[1], size,
                         qPrintable(reader.errorString()));
            return 1;
        }
    }
    return 0;
}
