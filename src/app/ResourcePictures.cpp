#include "ResourcePictures.h"

#include <QApplication>
#include <QIconEngine>
#include <QMap>
#include <QPainter>
#include <QPixmapCache>
#include <QStyle>
#include <QStyleOption>
#include <QSvgRenderer>

#include <utility>

namespace {

QString PicturePath(const QString& name) { return QStringLiteral(":/pictures/%1.svg").arg(name); }

// The SVG at `path` drawn at exactly `pixels` device pixels, stretched to them.
QPixmap DrawPicture(const QString& path, QSize pixels)
{
    QPixmap pixmap(pixels);
    pixmap.fill(Qt::transparent);
    QSvgRenderer renderer(path);
    if (renderer.isValid()) {
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(pixels)));
    }
    return pixmap;
}

// Draws each mode's and state's picture on demand at the device pixels asked for. Qt asks for
// the icon's size times the screen's pixel ratio (QIcon::pixmap, the styles' icon drawing).
class TPictureIconEngine : public QIconEngine {
public:
    explicit TPictureIconEngine(const QString& path) { FPictures.insert({QIcon::Normal, QIcon::Off}, path); }

    // QIcon::addFile reaches the engine this way (after copying it, should the icon be shared).
    void addFile(const QString& fileName, const QSize&, QIcon::Mode mode, QIcon::State state) override
    {
        FPictures.insert({mode, state}, fileName);
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        if (size.isEmpty()) {
            return QPixmap();
        }
        QIcon::Mode pictureMode = mode;
        const QString path = PictureFor(pictureMode, state);
        // The greyed look of a disabled button without a picture of its own comes from the style.
        const bool greyed = mode == QIcon::Disabled && pictureMode != QIcon::Disabled;
        const QString key = QStringLiteral("ferrovane-picture:%1:%2x%3:%4")
                                .arg(path)
                                .arg(size.width())
                                .arg(size.height())
                                .arg(greyed ? QStringLiteral("greyed") : QStringLiteral("plain"));
        QPixmap pixmap;
        if (QPixmapCache::find(key, &pixmap)) {
            return pixmap;
        }
        pixmap = DrawPicture(path, size);
        if (greyed) {
            QStyleOption option;
            option.palette = QApplication::palette();
            pixmap = QApplication::style()->generatedIconPixmap(QIcon::Disabled, pixmap, &option);
        }
        QPixmapCache::insert(key, pixmap);
        return pixmap;
    }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override
    {
        const qreal ratio = painter->device() != nullptr ? painter->device()->devicePixelRatioF() : 1.0;
        QPixmap picture = pixmap(QSizeF(QSizeF(rect.size()) * ratio).toSize(), mode, state);
        picture.setDevicePixelRatio(ratio);
        painter->drawPixmap(rect, picture);
    }

    QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override { return size; }

    // Empty: any size can be drawn. The X11 window icon then takes its usual list of sizes.
    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override { return {}; }

    QString key() const override { return QStringLiteral("ferrovane-picture"); }
    QIconEngine* clone() const override { return new TPictureIconEngine(*this); }
    bool isNull() override { return false; }

private:
    // The picture of `mode` and `state`, or the one Qt's own icons would fall back to; `mode` is
    // set to the mode of the picture found.
    QString PictureFor(QIcon::Mode& mode, QIcon::State state) const
    {
        const QIcon::State other = state == QIcon::On ? QIcon::Off : QIcon::On;
        for (const auto& [m, s] : {std::pair{mode, state}, std::pair{QIcon::Normal, state}, std::pair{mode, other},
                                   std::pair{QIcon::Normal, other}}) {
            const auto found = FPictures.constFind({m, s});
            if (found != FPictures.constEnd()) {
                mode = m;
                return found.value();
            }
        }
        mode = QIcon::Normal;
        return FPictures.value({QIcon::Normal, QIcon::Off});
    }

    QMap<std::pair<QIcon::Mode, QIcon::State>, QString> FPictures; // resource paths of the SVGs
};

} // namespace

QPixmap RenderPicture(const QString& name, QSize size, qreal devicePixelRatio)
{
    QPixmap pixmap = DrawPicture(PicturePath(name), QSizeF(QSizeF(size) * devicePixelRatio).toSize());
    pixmap.setDevicePixelRatio(devicePixelRatio);
    return pixmap;
}

QIcon PictureIcon(const QString& name, QSize) { return QIcon(new TPictureIconEngine(PicturePath(name))); }

void AddPicture(QIcon& icon, const QString& name, QSize size, QIcon::Mode mode, QIcon::State state)
{
    if (icon.isNull()) {
        icon = PictureIcon(name, size);
    }
    icon.addFile(PicturePath(name), size, mode, state);
}
