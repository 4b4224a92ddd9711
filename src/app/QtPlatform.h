#pragma once

#include "loop/PlatformServices.h"
#include "loop/SyncMailbox.h"
#include "loop/WakeSignal.h"

#include <atomic>
#include <chrono>
#include <functional>

class QLabel;
class QObject;
class TPaintBox;

// The frame loop's platform in Qt: the clock, sleeping on the render thread, the screen's refresh
// interval, the synchronized call through a mailbox served by the user-interface thread's event
// loop, the work area, the timing label and the system clipboard.
//
// The synchronized call: the render thread posts the step to the mailbox and posts a queued call
// to `uiContext` (the window) that runs it. Because the window is that call's context object, a
// call still queued when the window is destroyed is dropped with it and never reaches a mailbox
// that is gone. The platform must therefore not outlive the window's event delivery: the window
// owns it.
//
// Threads: TickNow, Sleep, IdleWait, FrameIntervalMs, RunSynchronized and PaintArea on the render
// thread; WakeLoop on any thread; everything else in the user-interface thread, inside a
// synchronized step, except RunPendingStep, which the window calls while it waits for the render
// thread to end, and SetRefreshRate.
class TQtPlatform final : public TPlatformServices {
public:
    TQtPlatform(QObject& uiContext, TPaintBox& box, QLabel& timingLabel, std::function<void()> syncToMB);

    TQtPlatform(const TQtPlatform&) = delete;
    TQtPlatform& operator=(const TQtPlatform&) = delete;

    uint32_t TickNow() override;
    void Sleep(uint32_t milliseconds) override;
    // Waits until WakeLoop, or IdleWaitLimitMs at the longest.
    void IdleWait(uint32_t milliseconds) override;
    double FrameIntervalMs() override { return FFrameIntervalMs.load(); }
    void RunSynchronized(const std::function<void()>& step) override;
    TPaintAreaSize PaintArea() override;
    void PresentFrame(const TFastDIB& frame) override;
    void SetTimingText(const std::string& text) override;
    void PutImageOnClipboard(const TFrameImage& image) override;
    void SyncToMB() override;

    // User-interface thread: runs a posted step, waiting up to `maxWait` for one; whether one ran.
    bool RunPendingStep(std::chrono::milliseconds maxWait = std::chrono::milliseconds(0));

    // User-interface thread: the refresh rate in hertz of the screen the window is on. Rates
    // outside 1..1000 Hz (a screen that does not say, 0) count as 60 Hz.
    void SetRefreshRate(double hertz);

    // Any thread: the loop has work (a command was queued, a switch turned, the work area resized,
    // the window is closing); ends its idle wait now. The window calls it for each of these, so
    // an idle loop need not look for work 66 times a second.
    void WakeLoop() { FWake.Wake(); }

    // The longest idle wait: how late work is noticed that the window forgot to announce.
    static constexpr uint32_t IdleWaitLimitMs = 100;

private:
    QObject& FUiContext;
    TPaintBox& FBox;
    QLabel& FTimingLabel;
    std::function<void()> FSyncToMB;
    TSyncMailbox FMailbox;
    TWakeSignal FWake;
    // Milliseconds between two refreshes of the window's screen; written by the user-interface
    // thread, read by the render thread.
    std::atomic<double> FFrameIntervalMs{DefaultFrameIntervalMs};

public:
    static constexpr double DefaultFrameIntervalMs = 1000.0 / 60.0;
};
