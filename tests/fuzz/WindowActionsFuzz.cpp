// Fuzz target: what a user does to the window, through the window model that holds every rule of
// the window (src/core/window): clicks on any control (hidden and disabled ones included, which the
// model ignores), preset menu choices, answers to the reset question, resizes of the work area
// (0 x 0 to 400 x 400), presses, moves, releases, double clicks and lost grabs anywhere in 32 bits
// with any buttons and keys, key presses (every key the model knows, with any modifiers, held or
// not, with the focus on the bench, on any control or nowhere), and frames of the frame loop with
// any time passing on its clock. The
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
#include <iterator>
#include <string>

namespace {

constexpr int MaxSide = 400;
constexpr int MaxFramesPerInput = 6;
constexpr int MaxStepsPerInput = 400;
// Action bytes from here up are key presses; below, the other actions (so that the seeds written
// before keys existed still mean what they meant, but for the rare byte this high).
constexpr uint8_t KeyActionsFrom = 244;

// Every key the window model knows, and one it does not.
constexpr TKey FuzzKeys[] = {
    TKey::None, TKey::Space, TKey::Plus, TKey::Minus, TKey::Equal, TKey::D0, TKey::D1, TKey::D4, TKey::A, TKey::B,
    TKey::C, TKey::F, TKey::G, TKey::I, TKey::J, TKey::L, TKey::M, TKey::N, TKey::O, TKey::P, TKey::R, TKey::S, TKey::T,
    TKey::U, TKey::W, TKey::Z, TKey::Left, TKey::Right, TKey::Up, TKey::Down, TKey::Tab, TKey::Enter, TKey::Escape,
    TKey::Delete, TKey::Backspace, TKey::F1, TKey::F10, TKey::F11,
};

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
        const uint8_t action = in.Byte();
        if (action >= KeyActionsFrom) {
            const TKey key = FuzzKeys[in.Below(static_cast<int>(std::size(FuzzKeys)))];
            const unsigned modifiers = in.Byte() & (ModShift | ModCtrl | ModAlt);
            TKeyFocus focus = TKeyFocus::Nowhere();
            const uint8_t where = in.Byte();
            if (where % 3 == 1) {
                focus = TKeyFocus::OnBench();
            } else if (where % 3 == 2) {
                focus = TKeyFocus::OnControl(static_cast<TControlId>((where / 3) % ControlCount));
            }
            FModel.KeyPress(TKeyChord{key, modifiers}, focus, in.Bool());
            Batch();
            return "key";
        }
        switch (action % 12) {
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
