#include "PaintBox.h"

#include "raster/FastDIB.h"
#include "raster/SurfaceScaling.h"
#include "support/Rounding.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace {

constexpr uint32_t WhitePixel = 0xFFFFFFFFu;


uint64_t PackSize(int width, int height)
{
    return (static_cast<uint64_t>(static_cast<uint32_t>(width)) << 32) | static_cast<uint32_t>(height);
}

} // namespace

TPaintBox::TPaintBox(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("box"));
    setMouseTracking(true);
    // Every pixel is painted from the image, so Qt need not clear the background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    NoteSize();
}

TPaintAreaSize TPaintBox::AreaSize() const
{
    const uint64_t packed = FAreaSize.load();
    return TPaintAreaSize{static_cast<int>(packed >> 32), static_cast<int>(packed & 0xFFFFFFFFu)};
}

int TPaintBox::DeviceLength(int length) const
{
    // Rounded up, so the shown image covers the area; the small allowance keeps a ratio of 1 or 2
    // that arrives as 1.0000001 from adding a pixel.
    return TruncateToInt32(std::ceil(ClampDouble(static_cast<double>(length) * FDeviceRatio - 1e-6, 0.0, 1e9)));
}

int32_t TPaintBox::PixelOf(double coordinate) const
{
    return TruncateToInt32(std::floor(ClampDouble(coordinate * FDeviceRatio, -1e9, 1e9)));
}

void TPaintBox::NoteSize()
{
    // A ratio below 1 (a scale factor under 1) or beyond any screen is taken as 1: the frame is then
    // drawn at the area's own pixels and Qt scales it.
    const qreal ratio = devicePixelRatioF();
    FDeviceRatio = ratio >= 1.0 && ratio <= 16.0 ? static_cast<double>(ratio) : 1.0;
    FAreaSize.store(PackSize(BenchLength(ShownWidth(), FZoom), BenchLength(ShownHeight(), FZoom)));
}

void TPaintBox::SetZoom(TZoom zoom)
{
    FZoom = zoom;
    NoteSize();
}

void TPaintBox::Present(const TFastDIB& frame)
{
    const int w = ShownWidth();
    const int h = ShownHeight();
    if (w <= 0 || h <= 0) {
        FImage = QImage();
        return;
    }
    if (FImage.width() != w || FImage.height() != h) {
        FImage = QImage(w, h, QImage::Format_RGB32);
    }
    // The image's pixels are the screen's: painted at this ratio, one to one.
    FImage.setDevicePixelRatio(FDeviceRatio);
    // One pass over the pixels: the frame's part is converted straight from the bottom-up 24-bit
    // surface into the shown image, and only what it does not cover (an area that has grown ahead
    // of the frame) is filled with white. bytesPerLine of an RGB32 image is a multiple of 4.
    uint32_t* pixels = reinterpret_cast<uint32_t*>(FImage.bits());
    const int stride = static_cast<int>(FImage.bytesPerLine() / 4);
    const TFastDIB* shown = &frame;
    if (!FZoom.IsOne()) {
        // A frame of the bench's size for this area fills it; a stale one (the area has changed
        // since it was drawn) covers what its own size scaled up covers.
        const bool fits = frame.Width() == BenchLength(w, FZoom) && frame.Height() == BenchLength(h, FZoom);
        const int scaledWidth = fits ? w : std::min(w, frame.Width() * FZoom.Numerator / FZoom.Denominator);
        const int scaledHeight = fits ? h : std::min(h, frame.Height() * FZoom.Numerator / FZoom.Denominator);
        ScaleSurfaceUp(frame, FScaled, scaledWidth, scaledHeight, FZoom.Numerator, FZoom.Denominator);
        shown = &FScaled;
    }
    shown->DrawRect(pixels, stride, w, h, 0, 0, w, h, 0, 0);
    const int coveredWidth = std::clamp(shown->Width(), 0, w);
    const int coveredHeight = std::clamp(shown->Height(), 0, h);
    if (coveredWidth < w || coveredHeight < h) {
        for (int y = 0; y < h; ++y) {
            uint32_t* row = pixels + static_cast<ptrdiff_t>(y) * stride;
            std::fill(row + (y < coveredHeight ? coveredWidth : 0), row + w, WhitePixel);
        }
    }
    ++FFramesPresented;
    update();
}

bool TPaintBox::event(QEvent* event)
{
    switch (event->type()) {
    case QEvent::UngrabMouse:
    case QEvent::Hide:
        EndLostPress();
        break;
    default:
        break;
    }
    return QWidget::event(event);
}

void TPaintBox::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (FImage.isNull()) {
        painter.fillRect(rect(), Qt::white);
    } else {
        if (FLastPaintedFrame != FFramesPresented) {
            FLastPaintedFrame = FFramesPresented;
            ++FFramesShown;
        }
        // At the image's own device pixel ratio, which is the screen's: no scaling, so no blur.
        painter.drawImage(QPointF(0, 0), FImage);
        // The image is the area's size when it was shown; a larger area shows white beyond it
        // until the frame of the new size arrives.
        const QSizeF covered = FImage.deviceIndependentSize();
        if (covered.width() < width()) {
            painter.fillRect(QRectF(covered.width(), 0, width() - covered.width(), height()), Qt::white);
        }
        if (covered.height() < height()) {
            painter.fillRect(QRectF(0, covered.height(), width(), height() - covered.height()), Qt::white);
        }
    }
    painter.end();
    emit Painted();
}

void TPaintBox::resizeEvent(QResizeEvent* event)
{
    NoteSize();
    QWidget::resizeEvent(event);
}

void TPaintBox::mousePressEvent(QMouseEvent* event)
{
    FPressed = true;
    const QPointF p = event->position();
    emit MouseDown(PixelOf(p.x()), PixelOf(p.y()), event->modifiers().testFlag(Qt::ControlModifier),
                   event->buttons().testFlag(Qt::RightButton), event->modifiers().testFlag(Qt::ShiftModifier));
}

void TPaintBox::mouseMoveEvent(QMouseEvent* event)
{
    // A move without any button down while a press is in progress: its release went elsewhere.
    if (FPressed && event->buttons() == Qt::NoButton) {
        EndLostPress();
    }
    const QPointF p = event->position();
    emit MouseMove(PixelOf(p.x()), PixelOf(p.y()), event->modifiers().testFlag(Qt::ControlModifier),
                   event->buttons().testFlag(Qt::RightButton), event->modifiers().testFlag(Qt::ShiftModifier));
    emit Hover(PixelOf(p.x()), PixelOf(p.y()));
}

void TPaintBox::leaveEvent(QEvent* event)
{
    emit PointerLeft();
    QWidget::leaveEvent(event);
}

void TPaintBox::mouseReleaseEvent(QMouseEvent* event)
{
    FPressed = event->buttons() != Qt::NoButton;
    const QPointF p = event->position();
    emit MouseUp(PixelOf(p.x()), PixelOf(p.y()), event->modifiers().testFlag(Qt::ControlModifier),
                 event->buttons().testFlag(Qt::RightButton), event->modifiers().testFlag(Qt::ShiftModifier));
}

void TPaintBox::mouseDoubleClickEvent(QMouseEvent* event)
{
    // The double-click event stands for the second press, so its release follows.
    FPressed = true;
    const QPointF p = event->position();
    emit DoubleClick(PixelOf(p.x()), PixelOf(p.y()), event->modifiers().testFlag(Qt::ControlModifier),
                     event->buttons().testFlag(Qt::RightButton), event->modifiers().testFlag(Qt::ShiftModifier));
}

void TPaintBox::SetSceneDescription(const QString& text)
{
    if (text == accessibleDescription()) {
        return;
    }
    // QWidget sends assistive technology the DescriptionChanged event itself.
    setAccessibleDescription(text);
}

void TPaintBox::EndLostPress()
{
    if (!FPressed) {
        return;
    }
    FPressed = false;
    emit GrabLost();
}
