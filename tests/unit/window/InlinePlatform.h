#pragma once

#include "loop/DrawThread.h"
#include "loop/PlatformServices.h"
#include "window/WindowModel.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// The frame loop's platform without a window, for tests of the window model: a synchronized step
// runs inline and ends with the model's SyncToMB, as the window's does. `Area` is the work area;
// `Clipboard` records the width of each picture put there.
class TInlinePlatform : public TPlatformServices {
public:
    explicit TInlinePlatform(TWindowModel*& model, TPaintAreaSize area = {753, 606}) : Area(area), FModel(model) {}
    uint32_t TickNow() override { return 0; }
    void Sleep(uint32_t) override {}
    void RunSynchronized(const std::function<void()>& step) override { step(); }
    TPaintAreaSize PaintArea() override { return Area; }
    void PresentFrame(const TFastDIB&) override {}
    void SetTimingText(const std::string&) override {}
    void PutImageOnClipboard(const TFrameImage& image) override { Clipboard.push_back(image.Width); }
    void SyncToMB() override { FModel->SyncToMB(); }

    TPaintAreaSize Area;
    std::vector<int> Clipboard;

private:
    TWindowModel*& FModel;
};

// The next synchronized step without its frame: the queued commands run in order, then SyncToMB.
inline void RunBatch(TWindowModel& model)
{
    bool redraw = false;
    bool doubleBuffer = false;
    bool clipboard = false;
    bool compassOnly = false;
    model.Loop().CheckSync(redraw, doubleBuffer, clipboard, compassOnly);
    model.SyncToMB();
}
