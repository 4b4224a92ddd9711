// ferrovane-render: runs the core of the program without a window and writes what it drew.
//
// Order, as the app does it: the bench with its start-up tables; the scene of --open, the start
// scene (one magnet at the centre, grid on) or an empty bench; one still frame through the frame
// loop's pass, with the cache rebuild that follows; the scene options as one batch of commands in a
// synchronized step; --layers; --resize; the click of --select and the --drag; the motion frames;
// the still frames; the outputs.
//
// Exit status: 0 on success, 2 for a bad argument (nothing is created or written), 1 when an output
// cannot be written.
#include "HeadlessPlatform.h"
#include "RenderOptions.h"
#include "SceneOutput.h"

#include "bench/MagnetBench.h"
#include "commands/FrameSetters.h"
#include "commands/MouseSetters.h"
#include "loop/DrawThread.h"
#include "objects/BinIcons.h"
#include "raster/FastDIB.h"
#include "raster/SurfaceScaling.h"
#include "scenes/SceneFile.h"
#include "support/AtomicFile.h"
#include "support/Random.h"
#include "support/WorkerPool.h"

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <iomanip>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

using TClock = std::chrono::steady_clock;

// Wall-clock durations of one phase, in milliseconds.
struct TPhase {
    const char* Name;
    std::vector<double> Times;
};

// The bench's clock during --drag: pointer events 20 ms apart, so that the bin's delay and the
// pictures do not depend on how fast this machine draws.
constexpr uint32_t DragEventIntervalMs = 20;

uint32_t ReadDragClock(void* context)
{
    return *static_cast<const uint32_t*>(context);
}

// The pointer position of move `k` of `moves` from (x0, y0) to (x1, y1): equal steps, truncated.
int32_t DragCoordinate(int32_t from, int32_t to, int k, int moves)
{
    return static_cast<int32_t>(from + (static_cast<int64_t>(to) - from) * k / moves);
}

double MillisecondsSince(TClock::time_point start)
{
    return std::chrono::duration<double, std::milli>(TClock::now() - start).count();
}

void PrintPhase(const TPhase& phase)
{
    std::vector<double> t = phase.Times;
    std::sort(t.begin(), t.end());
    double median = 0.0;
    if (!t.empty()) {
        const size_t n = t.size();
        median = n % 2 == 1 ? t[n / 2] : (t[n / 2 - 1] + t[n / 2]) / 2.0;
    }
    std::printf("%s: n=%zu min=%.3f median=%.3f max=%.3f\n", phase.Name, t.size(), t.empty() ? 0.0 : t.front(),
                median, t.empty() ? 0.0 : t.back());
}

} // namespace

int main(int argc, char** argv)
{
    // A write past the file-size limit or into a closed pipe fails with an error the outputs
    // report, instead of killing the process half-way through with its temporary file left behind.
    std::signal(SIGXFSZ, SIG_IGN);
    std::signal(SIGPIPE, SIG_IGN);

    TRenderOptions options;
    std::string error;
    if (!ParseRenderOptions(argc, argv, options, error)) {
        std::cerr << error << '\n';
        return 2;
    }
    if (options.Help) {
        std::cout << RenderUsage();
        return 0;
    }
    if (options.Version) {
        std::cout << "ferrovane-render " FERROVANE_VERSION "\n";
        return 0;
    }

    // The pool's size is fixed at its first use, so before anything is created.
    if (options.Threads > 0) {
        SetSharedWorkerThreadCount(options.Threads);
    }
    ProgramRandom().Seed(options.Seed);
    if (options.HasIsa) {
        SelectInstructionSet(options.Isa);
    }

    TPhase startup{"startup", {}};
    TPhase firstFrame{"first-frame", {}};
    TPhase motionFrame{"motion-frame", {}};
    TPhase stillFrame{"still-frame", {}};
    TPhase dragFrame{"drag-frame", {}};

    auto start = TClock::now();
    TMagnetBench bench;
    bench.SetGarbageIcon(MakeBinIcon(false));
    bench.SetGarbageIconOpen(MakeBinIcon(true));
    TFastDIB frame;
    frame.SetSize(options.Width, options.Height, 24);
    if (options.HasOpen) {
        ApplyScene(options.OpenScene, bench, options.Width, options.Height);
    } else if (!options.Empty) {
        bench.PlaceStartScene(options.Width, options.Height);
    }
    startup.Times.push_back(MillisecondsSince(start));

    THeadlessPlatform platform(options.Width, options.Height);
    TSetterList queue;
    TDrawThread loop(frame, bench, queue, platform);

    // An opened scene that moves starts moving with the batch of the scene options, as a preset
    // that moves does: the first frame is drawn at rest, so that no motion step lasts as long as
    // this machine took to draw it.
    const bool openedMoving = options.HasOpen && bench.MovementON();
    bench.SetMovementON(bench.MovementON() && !openedMoving);
    start = TClock::now();
    loop.RunPass();
    firstFrame.Times.push_back(MillisecondsSince(start));

    // The whole scene in one synchronized step, with no frame in between: the loop has nothing to
    // draw after the still first frame, so this pass only runs the batch.
    queue = std::move(options.Batch);
    if (openedMoving) {
        bench.SetMovementON(true);
    }
    loop.RunPass();

    if (options.HasLayers) {
        bench.SetHasGrid(options.LayerGrid);
        bench.SetHasFieldMap(options.LayerMap);
        bench.SetHasFieldLines(options.LayerLines);
        bench.SetHasIronFilings(options.LayerFilings);
    }

    // The window's resize: the work area takes its new size, and the frame the window then asks
    // for (double-buffered, as a resize's is) is drawn at that size and shown in `frame`.
    if (options.HasResize) {
        platform.SetArea(options.ResizeWidth, options.ResizeHeight);
        queue.push_back(std::make_unique<TUpdateSetter>(true));
        loop.RunPass();
        loop.RunPass();
    }
    bench.SetShowLabels(options.Labels);
    bench.SetProjectorColours(options.Projector);
    bench.SetTimeScaleDivisor(options.TimeScaleDivisor);
    if (options.HasProbe) {
        bench.SetProbeOn(true);
        bench.SetProbePoint(options.ProbeX, options.ProbeY, true);
    }

    // Pointer events (the click of --select, then the drag): each is one command run as the
    // window's synchronized step runs it, followed by the frame the window would then draw (and,
    // at rest, the cache rebuild after it).
    uint32_t dragClock = 0;
    auto pointerEvent = [&](std::unique_ptr<TBasePropertySetter> command) {
        dragClock += DragEventIntervalMs;
        queue.push_back(std::move(command));
        bool needRedraw = false;
        bool needDoubleBuffer = false;
        bool needClipboard = false;
        bool compassOnly = false;
        loop.CheckSync(needRedraw, needDoubleBuffer, needClipboard, compassOnly);
        if (needRedraw) {
            start = TClock::now();
            bench.DrawBitmap(frame, 20.0 * options.Ticks, false);
            if (TDrawThread::NeedsFullCacheRebuild(bench)) {
                bench.BuildFullCacheFieldLUT();
            }
            dragFrame.Times.push_back(MillisecondsSince(start));
        }
    };
    bench.SetTickSource(TTickSource{ReadDragClock, &dragClock});
    if (options.HasSelect) {
        pointerEvent(std::make_unique<TMouseDownSetter>(options.SelectX, options.SelectY, false, false, false));
        pointerEvent(std::make_unique<TMouseUpSetter>(options.SelectX, options.SelectY, false, false, false));
    }
    if (options.HasDrag) {
        const int events = options.DragMoves + (options.DragHold ? 1 : 2);
        for (int event = 0; event < events; ++event) {
            if (event == 0) {
                pointerEvent(std::make_unique<TMouseDownSetter>(options.DragX0, options.DragY0, false, false, false));
            } else if (event <= options.DragMoves) {
                pointerEvent(std::make_unique<TMouseMoveSetter>(
                    DragCoordinate(options.DragX0, options.DragX1, event, options.DragMoves),
                    DragCoordinate(options.DragY0, options.DragY1, event, options.DragMoves), false, false, false));
            } else {
                pointerEvent(std::make_unique<TMouseUpSetter>(options.DragX1, options.DragY1, false, false, false));
            }
        }
    }
    bench.SetTickSource(TTickSource{});

    // Motion frames, and then still frames, each with the scene's own motion switch restored.
    const bool sceneMovement = bench.MovementON();
    bench.SetMovementON(true);
    for (int i = 0; i < options.Steps; ++i) {
        start = TClock::now();
        bench.DrawBitmap(frame, 20.0 * options.Ticks, false);
        motionFrame.Times.push_back(MillisecondsSince(start));
    }
    bench.SetMovementON(false);
    for (int i = 0; i < options.Frames; ++i) {
        start = TClock::now();
        bench.DrawBitmap(frame, loop.LastTickCount(), false);
        if (TDrawThread::NeedsFullCacheRebuild(bench)) {
            bench.BuildFullCacheFieldLUT();
        }
        stillFrame.Times.push_back(MillisecondsSince(start));
    }
    bench.SetMovementON(sceneMovement);

    // The probe's reading after the last frame, by the routine the window's probe and the compasses
    // read: 17 significant digits, so that the doubles can be compared bit for bit.
    if (options.HasProbe) {
        const TFieldReading reading = bench.ReadField(options.ProbeX, options.ProbeY);
        std::ostringstream line;
        line << std::setprecision(17) << "probe " << options.ProbeX << ' ' << options.ProbeY << ": " << reading.Bx
             << ' ' << reading.By << ' ' << reading.Strength << '\n';
        std::cout << line.str() << std::flush;
    }

    if (bench.LinesCutCount > 0) {
        std::cerr << "ferrovane-render: note: the field lines of " << bench.LinesCutCount
                  << " frame(s) were cut short: the scene needs more than a frame's budget\n";
    }

    int status = 0;
    std::string why;
    // --out is the picture as the window shows it: at a zoom, the bench's frame scaled up to the
    // shown size by the window's own scaling.
    TFastDIB shown;
    if (!options.Zoom.IsOne() && !options.OutPath.empty()) {
        const bool benchSized = frame.Width() == BenchLength(options.ShownWidth, options.Zoom) &&
                                frame.Height() == BenchLength(options.ShownHeight, options.Zoom);
        ScaleSurfaceUp(frame, shown,
                       benchSized ? options.ShownWidth : frame.Width() * options.Zoom.Numerator / options.Zoom.Denominator,
                       benchSized ? options.ShownHeight : frame.Height() * options.Zoom.Numerator / options.Zoom.Denominator,
                       options.Zoom.Numerator, options.Zoom.Denominator);
    }
    if (!options.OutPath.empty() && !WriteBmpFile(options.OutPath, options.Zoom.IsOne() ? frame : shown, &why)) {
        std::cerr << "ferrovane-render: cannot write " << options.OutPath << ": " << why << '\n';
        status = 1;
    }
    if (!options.StatePath.empty() &&
        !WriteTextFileAtomically(options.StatePath,
                                 WriteSceneJson(CaptureScene(bench, frame.Width(), frame.Height()),
                                                TSceneJsonForm::StateReport),
                                 &why)) {
        std::cerr << "ferrovane-render: cannot write " << options.StatePath << ": " << why << '\n';
        status = 1;
    }
    if (!options.SavePath.empty() &&
        !WriteSceneFile(options.SavePath, CaptureScene(bench, frame.Width(), frame.Height()), why)) {
        std::cerr << "ferrovane-render: cannot write " << why << '\n';
        status = 1;
    }
    if (options.Timing) {
        for (const TPhase* phase : {&startup, &firstFrame, &motionFrame, &stillFrame}) {
            PrintPhase(*phase);
        }
        if (options.HasDrag) {
            PrintPhase(dragFrame);
        }
    }
    return status;
}
