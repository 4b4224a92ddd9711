#pragma once

#include "loop/PlatformServices.h"
#include "raster/FastDIB.h"
#include "window/Zoom.h"

#include <QImage>
#include <QWidget>

#include <atomic>
#include <cstdint>

// The work area: shows the frames of the frame loop and reports the pointer.
//
// Frames: the render thread draws into the shared surface; inside the synchronized step (user-
// interface thread, render thread waiting) Present copies the work area's width and height of it
// into this widget's own RGB32 image. Painting reads only that image, so a repaint can never see a
// surface that the render thread is reallocating or half way through drawing.
//
// Pointer: mouse tracking is on, so every move over the area is reported, pressed or not. A press
// whose release never arrives (another window took the pointer grab) is ended by GrabLost, so the
// window can finish the gesture as a release at the last known position would.
//
// Zoom: the bench is the area's size divided by the zoom; frames are bench-sized and shown scaled
// up by the core's ScaleSurfaceUp, the picture the renderer writes for the same zoom. Pointer
// positions are reported in the area's own (shown) pixels.
//
// High-density screens: the area's shown pixels are the screen's device pixels (its size in Qt's
// device-independent pixels times the device pixel ratio, rounded up), so at a ratio of 2 and a
// zoom of 100 % every bench pixel is one pixel of the screen, and at 200 % a 2 x 2 block: the
// frame is never scaled by Qt, and nothing is blurred. Pointer positions are in device pixels too.
//
// Threads: everything in the user-interface thread, except AreaSize, which the render thread reads.
class TPaintBox : public QWidget {
    Q_OBJECT

public:
    explicit TPaintBox(QWidget* parent);

    // Any thread: the bench's size, the work area's as the user-interface thread last saw it
    // divided by the zoom.
    TPaintAreaSize AreaSize() const;
    // User-interface thread: the zoom from now on; publishes the bench's new size at once.
    void SetZoom(TZoom zoom);
    TZoom Zoom() const { return FZoom; }
    // User-interface thread: publishes the current size, and takes the screen's device pixel
    // ratio, at once (a hidden window's children get their resize events only when they are
    // shown; call it again when the window moves to a screen of another ratio).
    void NoteSize();
    // The area's size in shown (device) pixels, as of the last NoteSize: what the window model
    // divides by the zoom.
    int ShownWidth() const { return DeviceLength(width()); }
    int ShownHeight() const { return DeviceLength(height()); }

    // User-interface thread, inside the synchronized step: copies `frame`, scaled up by the zoom,
    // into the shown image (pixels beyond the frame are white) and asks for a repaint. An area without pixels keeps no
    // image and paints nothing.
    void Present(const TFastDIB& frame);

    // The image on screen (null before the first frame), and how many frames were presented.
    const QImage& ShownImage() const { return FImage; }
    int FramesPresented() const { return FFramesPresented; }
    // How many of the presented frames were painted on screen: Qt paints once for any number of
    // frames presented since the last paint, so this may lag behind FramesPresented.
    int FramesShown() const { return FFramesShown; }
    // Whether a press is in progress, as this widget saw the press and release events.
    bool Pressed() const { return FPressed; }
    // Ends a press in progress whose release will not arrive (emits GrabLost); nothing otherwise.
    void EndLostPress();
    // What a screen reader says of the bench: the scene's summary as its accessible description.
    // Assistive technology is told of each change (and only of a change).
    void SetSceneDescription(const QString& text);

signals:
    // Positions are in the area's own pixels; they may lie outside it (even be negative) while a
    // button is held down and the pointer leaves the area.
    void MouseDown(int32_t x, int32_t y, bool ctrlDown, bool rightDown, bool shiftDown);
    void MouseMove(int32_t x, int32_t y, bool ctrlDown, bool rightDown, bool shiftDown);
    void MouseUp(int32_t x, int32_t y, bool ctrlDown, bool rightDown, bool shiftDown);
    // Qt reports the second press of a double click as this event instead of a press.
    void DoubleClick(int32_t x, int32_t y, bool ctrlDown, bool rightDown, bool shiftDown);
    // A press is in progress but its release will not come: the grab went elsewhere.
    void GrabLost();
    // The pointer is over the area at (x, y), pressed or not (emitted after MouseMove), and the
    // pointer left the area: what the field probe follows.
    void Hover(int32_t x, int32_t y);
    void PointerLeft();
    // Emitted at the end of every repaint of the area.
    void Painted();

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    // A length in device-independent pixels as device pixels, rounded up.
    int DeviceLength(int length) const;
    // The device pixel that contains a pointer coordinate given in device-independent pixels.
    // Range-safe for any value.
    int32_t PixelOf(double coordinate) const;

    QImage FImage; // device pixels, at ratio FDeviceRatio
    TZoom FZoom = Zoom100;
    double FDeviceRatio = 1.0; // the screen's device pixel ratio, 1 to 16
    TFastDIB FScaled; // the zoomed frame, reused from frame to frame
    int FFramesPresented = 0;
    int FFramesShown = 0;
    int FLastPaintedFrame = 0; // FFramesPresented at the last paint
    bool FPressed = false;
    // Width in the high 32 bits, height in the low ones, so that the render thread never reads a
    // width of one size with the height of another.
    std::atomic<uint64_t> FAreaSize{0};
};
