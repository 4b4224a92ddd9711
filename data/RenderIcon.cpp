// Build-time tool: draws an SVG picture into a square PNG of a given size, for the icon theme's
// fixed-size folders (48 x 48 and 128 x 128). Painting into a QImage needs no display, so it runs
// on a build machine without one.
//
// Usage: ferrovane-icon-png INPUT.svg SIZE OUTPUT.png   (SIZE in pixels, 1 to 1024)
#include <QImage>
#include <QPainter>
#include <QString>
#include <QSvgRenderer>

#include <cstdio>
#include <cstdlib>

int main(int argc, char* argv[])
{
    if (argc != 4) {
        std::fputs("usage: ferrovane-icon-png INPUT.svg SIZE OUTPUT.png\n", stderr);
        return 2;
    }
    bool ok = false;
    const int size = QString::fromLocal8Bit(argv[2]).toInt(&ok);
    if (!ok || size < 1 || size > 1024) {
        std::fprintf(stderr, "ferrovane-icon-png: bad size %s (1 to 1024)\n", argv[2]);
        return 2;
    }
    QSvgRenderer renderer(QString::fromLocal8Bit(argv[1]));
    if (!renderer.isValid()) {
        std::fprintf(stderr, "ferrovane-icon-png: cannot read %s\n", argv[1]);
        return 1;
    }
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        renderer.render(&painter, QRectF(0, 0, size, size));
    }
    if (!image.save(QString::fromLocal8Bit(argv[3]), "PNG")) {
        std::fprintf(stderr, "ferrovane-icon-png: cannot write %s\n", argv[3]);
        return 1;
    }
    return 0;
}
