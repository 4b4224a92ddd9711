// Fuzz target: random sequences of what a user can do to the bench, decoded from the input, run
// through the commands the window queues and the frame loop that runs them, with every bench
// invariant checked after each step.
//
// Each step is one byte naming an action, then its arguments (see TFuzzReader): adding each kind of
// object, presses, moves, releases and double clicks anywhere in 32 bits with any modifier keys,
// the display switches as the window's buttons set them, compass mode, the presets, resizes of the
// work area (0 x 0 to 400 x 400, so that a run stays fast), frames through the frame loop with any
// time passing on its clock, frames and motion steps handed any frame time (zero, negative, huge,
// NaN), filings painted in bulk and wiped, a drag into the bin, reset and copy.
#include "FuzzSupport.h"

#include "bench/MagnetBench.h"
#include "commands/AddSetters.h"
#include "commands/FrameSetters.h"
#include "commands/MouseSetters.h"
#include "commands/SceneSetters.h"
#include "loop/DrawThread.h"
#include "objects/ExperimentalObject.h"
#include "objects/MagneticObject.h"
#include "raster/FastDIB.h"
#include "scenes/PresetScenes.h"
#include "support/Random.h"
#include "support/WorkerPool.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

// The largest work area a run uses, and the most frames one input may draw: together they keep a
// run within milliseconds, so the fuzzer tries many sequences rather than a few big pictures.
constexpr int MaxSide = 400;
constexpr int MaxFramesPerInput = 6;
constexpr int MaxStepsPerInput = 400;
// Uniform field strength of the window's button and of the presets.
constexpr double UniformFieldStrength = 0.1;

uint32_t ReadClock(void* context) { return *static_cast<const uint32_t*>(context); }


// The window's side of the frame loop, without a window: one thread plays both sides, the clock
// is the fuzzer's, and the work area has the size the last resize gave it.
class TFuzzPlatform : public TPlatformServices {
public:
    explicit TFuzzPlatform(const uint32_t& clock) : FClock(clock) {}

    uint32_t TickNow() override { return FClock; }
    void Sleep(uint32_t) override {}
    void RunSynchronized(const std::function<void()>& step) override { step(); }
    TPaintAreaSize PaintArea() override { return Area; }
    void PresentFrame(const TFastDIB&) override {}
    void SetTimingText(const std::string&) override {}
    void PutImageOnClipboard(const TFrameImage&) override {}
    void SyncToMB() override {}

    // A small start, so that most runs draw small frames; resizes reach every size up to MaxSide.
    TPaintAreaSize Area{120, 90};

private:
    const uint32_t& FClock;
};

// The presets' side of the window: commands go to the queue, the buttons do not exist.
class TFuzzPresetHost : public TPresetHost {
public:
    TFuzzPresetHost(TSetterList& queue, TMagnetBench& bench, const TFastDIB& frame)
        : FQueue(queue), FBench(bench), FFrame(frame)
    {
    }
    void AddSetter(std::unique_ptr<TBasePropertySetter> setter) override { FQueue.push_back(std::move(setter)); }
    int FrameWidth() const override { return FFrame.Width(); }
    int FrameHeight() const override { return FFrame.Height(); }
    void ResetDisplayButtons() override {}
    void PressGridButton() override {}
    void PressFieldLinesButton() override {}
    void SetBenchHasFieldLines(bool value) override { FBench.SetHasFieldLines(value); }

private:
    TSetterList& FQueue;
    TMagnetBench& FBench;
    const TFastDIB& FFrame;
};

class TBenchSession {
public:
    TBenchSession() : FPlatform(FClock), FLoop(FFrame, FBench, FQueue, FPlatform)
    {
        ProgramRandom().Seed(1);
        FBench.SetGarbageIcon(BinIcon(false));
        FBench.SetGarbageIconOpen(BinIcon(true));
        FBench.SetTickSource(TTickSource{ReadClock, &FClock});
        // The window's start scene.
        FBench.SetHasGrid(true);
        FBench.AddMagnet(FPlatform.Area.Width / 2, FPlatform.Area.Height / 2, 0.0);
    }

    void Run(TFuzzReader& in)
    {
        // FERROVANE_FUZZ_TRACE=1 prints each step, for reading what a finding does.
        const bool trace = std::getenv("FERROVANE_FUZZ_TRACE") != nullptr;
        RequireBenchInvariants(FBench, "start", 0);
        for (long step = 1; step <= MaxStepsPerInput && !in.AtEnd(); ++step) {
            const auto start = std::chrono::steady_clock::now();
            const char* name = Step(in);
            if (trace) {
                const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
                std::fprintf(stderr, "step %ld: %s (%.1f ms); %zu objects, %zu filings, area %dx%d, clock %u\n", step,
                             name, ms, FBench.Objects().size(), FBench.FilingPoints().size(), FPlatform.Area.Width,
                             FPlatform.Area.Height, FClock);
            }
            RequireBenchInvariants(FBench, name, step);
        }
        if (trace) {
            for (const auto& object : FBench.Objects()) {
                const TMagneticObject* source = object->AsMagnetic();
                std::fprintf(stderr, "object kind %d at %d,%d size %dx%d rotation %.17g flipped %d%s\n",
                             static_cast<int>(object->Kind()), object->Left(), object->Top(), object->Width(),
                             object->Height(), source != nullptr ? source->Rotation() : 0.0,
                             source != nullptr && source->Flipped() ? 1 : 0, object->Selected() ? " selected" : "");
            }
        }
    }

private:
    // Runs the queued commands as the frame loop's synchronized step does.
    void Sync()
    {
        bool redraw = false;
        bool doubleBuffer = false;
        bool clipboard = false;
        bool compassOnly = false;
        FLoop.CheckSync(redraw, doubleBuffer, clipboard, compassOnly);
    }

    void Queue(std::unique_ptr<TBasePropertySetter> command)
    {
        FQueue.push_back(std::move(command));
        Sync();
    }

    // The window's pass for a new frame: the request runs in one synchronized step and the next
    // pass draws it (and may rebuild the cache at rest).
    void LoopFrames(bool doubleBuffer)
    {
        if (FFrames >= MaxFramesPerInput) {
            return;
        }
        ++FFrames;
        FQueue.push_back(std::make_unique<TUpdateSetter>(doubleBuffer));
        FLoop.RunPass();
        FLoop.RunPass();
    }

    const char* Step(TFuzzReader& in)
    {
        switch (in.Byte() % 24) {
        case 0: {
            const int32_t x = in.Coordinate();
            const int32_t y = in.Coordinate();
            Queue(std::make_unique<TAddMagnetSetter>(x, y, in.Real()));
            return "add magnet";
        }
        case 1: {
            const int32_t x = in.Coordinate();
            const int32_t y = in.Coordinate();
            Queue(std::make_unique<TAddWireSetter>(x, y, in.Bool()));
            return "add wire";
        }
        case 2: {
            const int32_t x = in.Coordinate();
            const int32_t y = in.Coordinate();
            Queue(std::make_unique<TAddSolonoidSetter>(x, y, in.Real()));
            return "add coil";
        }
        case 3: {
            const int32_t x = in.Coordinate();
            const int32_t y = in.Coordinate();
            Queue(std::make_unique<TaddMotorSetter>(x, y));
            return "add motor";
        }
        case 4: {
            const int32_t x = in.Coordinate();
            const int32_t y = in.Coordinate();
            Queue(std::make_unique<TAddCompassSetter>(x, y));
            return "add compass";
        }
        case 5:
            Queue(std::make_unique<TToggleUniformFieldSetter>(UniformFieldStrength));
            return "toggle uniform field";
        case 6:
            Queue(std::make_unique<TFlipUniformFieldSetter>());
            return "flip uniform field";
        case 7:
        case 8:
        case 9: {
            const uint8_t kind = in.Byte() % 3;
            const int32_t x = in.Coordinate();
            const int32_t y = in.Coordinate();
            const uint8_t keys = in.Byte();
            const bool ctrl = (keys & 1) != 0;
            const bool right = (keys & 2) != 0;
            const bool shift = (keys & 4) != 0;
            if (kind == 0) {
                Queue(std::make_unique<TMouseDownSetter>(x, y, ctrl, right, shift));
                return "press";
            }
            if (kind == 1) {
                Queue(std::make_unique<TMouseMoveSetter>(x, y, ctrl, right, shift));
                return "move";
            }
            Queue(std::make_unique<TMouseUpSetter>(x, y, ctrl, right, shift));
            return "release";
        }
        case 10: {
            // Qt's double click: the bench's double click and the second press.
            const int32_t x = in.Coordinate();
            const int32_t y = in.Coordinate();
            const uint8_t keys = in.Byte();
            FQueue.push_back(std::make_unique<TDoubleClickSetter>(x, y));
            Queue(std::make_unique<TMouseDownSetter>(x, y, (keys & 1) != 0, (keys & 2) != 0, (keys & 4) != 0));
            return "double click";
        }
        case 11:
            return Switch(in);
        case 12:
            Queue(std::make_unique<TCompassModeSetter>(in.Bool()));
            return "compass mode";
        case 13: {
            std::vector<const TPresetEntry*> presets;
            for (const TPresetEntry& entry : PresetMenuEntries()) {
                if (!entry.IsSeparator()) {
                    presets.push_back(&entry);
                }
            }
            TFuzzPresetHost host(FQueue, FBench, FFrame);
            RunPreset(host, presets[static_cast<size_t>(in.Byte()) % presets.size()]->Caption);
            Sync();
            return "preset";
        }
        case 14: {
            // The window's resize: a new work area and a frame into a fresh surface of its size.
            const int width = in.Below(MaxSide + 1);
            const int height = in.Below(MaxSide + 1);
            FPlatform.Area = TPaintAreaSize{width, height};
            LoopFrames(true);
            return "resize";
        }
        case 15:
            FClock += in.U32();
            LoopFrames(false);
            return "time passes, frame loop";
        case 16:
            FClock += in.U32();
            return "time passes";
        case 17: {
            // The renderer's frame: DrawBitmap handed any frame time, then the rest rebuild.
            const double tickCount = in.Real();
            if (FFrames < MaxFramesPerInput && FFrame.Width() > 0 && FFrame.Height() > 0) {
                ++FFrames;
                FBench.DrawBitmap(FFrame, tickCount, in.Bool());
                if (TDrawThread::NeedsFullCacheRebuild(FBench)) {
                    FBench.BuildFullCacheFieldLUT();
                }
            }
            return "frame with any frame time";
        }
        case 18:
            FBench.DoMotionStep(in.Real());
            return "motion step with any length";
        case 19: {
            // Painting in bulk: as many filings as a long stroke leaves, or enough to reach the cap.
            const int32_t x = in.Coordinate();
            const int32_t y = in.Coordinate();
            const int32_t count = in.Bool() ? in.Below(60000) : in.Below(64);
            FBench.AddFilings(x, y, count);
            return "paint filings";
        }
        case 20:
            Queue(std::make_unique<TClearFilingsSetter>());
            return "brush";
        case 21:
            return DropIntoBin(in);
        case 22:
            Queue(std::make_unique<TClearToSingleMagnetSetter>(FPlatform.Area.Width / 2, FPlatform.Area.Height / 2));
            return "reset";
        default:
            Queue(std::make_unique<TSaveToClipboardSetter>());
            LoopFrames(false);
            return "copy";
        }
    }

    // The buttons of the window's right column and the motion button, as their handlers set the
    // bench's switches directly.
    const char* Switch(TFuzzReader& in)
    {
        const bool down = in.Bool();
        switch (in.Byte() % 6) {
        case 0:
            FBench.SetHasGrid(down);
            break;
        case 1:
            FBench.SetHasFieldMap(down);
            break;
        case 2:
            FBench.SetHasFieldLines(down);
            break;
        case 3:
            // Filings: shown with the shaker down, or hidden with both tools up.
            FBench.SetHasIronFilings(down);
            FBench.SetIsRemovingFilings(false);
            FBench.SetIsAddingFilings(down);
            break;
        case 4:
            // The shaker.
            FBench.SetIsRemovingFilings(false);
            FBench.SetIsAddingFilings(down);
            if (down) {
                FBench.SetHasIronFilings(true);
            }
            break;
        default:
            FBench.SetMovementON(down);
            break;
        }
        Queue(std::make_unique<TUpdateSetter>(false));
        return "display switch";
    }

    // A press on an object (chosen by the input), a long move to the bin's corner with the bin's
    // delay passing on the clock, a frame, and the release over the bin.
    const char* DropIntoBin(TFuzzReader& in)
    {
        const auto& objects = FBench.Objects();
        if (objects.empty()) {
            return "drop into the bin (nothing to drop)";
        }
        const TExperimentalObject& object = *objects[static_cast<size_t>(in.Byte()) % objects.size()];
        const int32_t x = static_cast<int32_t>(object.Left() + object.Width() / 2);
        const int32_t y = static_cast<int32_t>(object.Top() + object.Height() / 2);
        Queue(std::make_unique<TMouseDownSetter>(x, y, false, false, false));
        const int32_t binX = FPlatform.Area.Width - 10;
        const int32_t binY = FPlatform.Area.Height - 10;
        Queue(std::make_unique<TMouseMoveSetter>(binX - 40, binY - 40, false, false, false));
        FClock += 600;
        Queue(std::make_unique<TMouseMoveSetter>(binX, binY, false, false, false));
        LoopFrames(false);
        Queue(std::make_unique<TMouseUpSetter>(binX, binY, false, false, false));
        return "drop into the bin";
    }

    uint32_t FClock = 1000;
    TMagnetBench FBench;
    TFastDIB FFrame;
    TSetterList FQueue;
    TFuzzPlatform FPlatform;
    TDrawThread FLoop;
    int FFrames = 0;
};

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // One worker: the runs stay repeatable and the fuzzer shares the machine.
    SetSharedWorkerThreadCount(1);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    TFuzzReader in(data, size);
    TBenchSession session;
    session.Run(in);
    return 0;
}
