// Fuzz target: what a user does to the window, through the window model that holds every rule of
// the window (src/core/window): clicks on any control (hidden and disabled ones included, which the
// model ignores), preset menu choices, answers to the reset question, resizes of the work area
// (0 x 0 to 400 x 400), presses, moves, releases, double clicks and lost grabs anywhere in 32 bits
// with any buttons and keys, and frames of the frame loop with any time passing on its clock. The
// queued commands run in a synchronized step after each action, and every bench invariant is
// checked after each step.
#include "FuzzSupport.h"

#include "bench/MagnetBench.h"
#include "loop/DrawThread.h"
#include "loop/PlatformServices.h"
#include "support/WorkerPool.h"
#include "window/ControlTable.h"
#include "window/WindowModel.h"

#include <cstdlib>
#include <string>

namespace {

constexpr int MaxSide = 400;
constexpr int MaxFramesPerInput = 6;
constexpr int MaxStepsPerInput = 400;

uint32_t ReadClock(void* context) { return *static_cast<const uint32_t*>(context); }

// A view that shows nothing and keeps the reset question open until the input answers it.
class TFuzzView : public TWindowView {
public:
    void ShowControlStates() override {}
    void SetPointerShape(TPointerShape) override {}
    void OpenPresetMenu() override {}
    void AskResetQuestion(const std::string&) override {}
    void ShowAbout() override {}
    void WakeLoop() override {}
};

// The frame loop's platform: one thread plays both sides, the fuzzer's clock, the work area as
// the last resize left it, and the model's SyncToMB at the end of each synchronized step.
class TFuzzPlatform : public TPlatformServices {
public:
    TFuzzPlatform(const uint32_t& clock, TWindowModel*& model) : FClock(clock), FModel(model) {}
    uint32_t TickNow() override { return FClock; }
    void Sleep(uint32_t) override {}
    void RunSynchronized(const std::function<void()>& step) override { step(); }
    TPaintAreaSize PaintArea() override { return Area; }
    void PresentFrame(const TFastDIB&) override {}
    void SetTimingText(const std::string&) override {}
    void PutImageOnClipboard(const TFrameImage&) override {}
    void SyncToMB() override { FModel->SyncToMB(); }

    TPaintAreaSize Area{120, 90};

private:
    const uint32_t& FClock;
    TWindowModel*& FModel;
};

class TWindowSession {
public:
    TWindowSession() : FPlatform(FClock, FModelPointer), FModel(FView, 120, 90, 1)
    {
        FModelPointer = &FModel;
        FModel.CreateLoop(FPlatform);
        FModel.Bench().SetTickSource(TTickSource{ReadClock, &FClock});
        FModel.Loop().RunPass(); // the first frame, as the window draws it at once
    }

    void Run(TFuzzReader& in)
    {
        RequireBenchInvariants(FModel.Bench(), "start", 0);
        for (long step = 1; step <= MaxStepsPerInput && !in.AtEnd(); ++step) {
            const char* name = Step(in);
            RequireBenchInvariants(FModel.Bench(), name, step);
        }
    }

private:
    // The next synchronized step without its frame: the queued commands, then SyncToMB.
    void Batch()
    {
        bool redraw = false;
        bool doubleBuffer = false;
        bool clipboard = false;
        bool compassOnly = false;
        FModel.Loop().CheckSync(redraw, doubleBuffer, clipboard, compassOnly);
        FModel.SyncToMB();
    }

    TPointerEvent Pointer(TFuzzReader& in)
    {
        TPointerEvent event;
        event.X = in.Coordinate();
        event.Y = in.Coordinate();
        const uint8_t keys = in.Byte();
        event.RightButton = (keys & 1) != 0;
        event.Ctrl = (keys & 2) != 0;
        event.Shift = (keys & 4) != 0;
        return event;
    }

    const char* Step(TFuzzReader& in)
    {
        const char* name = "";
        switch (in.Byte() % 12) {
        case 0:
        case 1:
            FModel.Click(static_cast<TControlId>(in.Byte() % ControlCount));
            name = "click";
            break;
        case 2:
            FModel.ChooseMenuItem(static_cast<int>(in.Byte() % TWindowModel::PresetMenu().size()));
            name = "menu";
            break;
        case 3:
            FModel.AnswerResetQuestion(in.Bool());
            name = "reset answer";
            break;
        case 4: {
            const int width = in.Below(MaxSide + 1);
            const int height = in.Below(MaxSide + 1);
            FPlatform.Area = TPaintAreaSize{width, height};
            FModel.WorkAreaResized(width, height);
            Frame();
            FModel.WorkAreaPainted();
            name = "resize";
            break;
        }
        case 5:
            FModel.boxMouseDown(Pointer(in));
            name = "press";
            break;
        case 6:
        case 7:
            FModel.boxMouseMove(Pointer(in));
            name = "move";
            break;
        case 8:
            FModel.boxMouseUp(Pointer(in));
            name = "release";
            break;
        case 9:
            if (in.Bool()) {
                FModel.boxDblClick(Pointer(in));
                name = "double click";
            } else {
                FModel.boxGrabLost();
                name = "grab lost";
            }
            break;
        case 10:
            FClock += in.U32();
            Frame();
            return "time passes, frame";
        default:
            FClock += in.U32();
            name = "time passes";
            break;
        }
        Batch();
        return name;
    }

    void Frame()
    {
        if (FFrames < MaxFramesPerInput) {
            ++FFrames;
            FModel.Loop().RunPass();
        }
    }

    uint32_t FClock = 1000;
    TFuzzView FView;
    TWindowModel* FModelPointer = nullptr;
    TFuzzPlatform FPlatform;
    TWindowModel FModel;
    int FFrames = 0;
};

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    SetSharedWorkerThreadCount(1);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    TFuzzReader in(data, size);
    TWindowSession session;
    session.Run(in);
    return 0;
}
