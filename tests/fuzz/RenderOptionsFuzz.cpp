// Fuzz target: the renderer's command line. The input is split on NUL bytes into the arguments
// after the program's name and parsed by ParseRenderOptions. When the parse succeeds and the job
// is small (the area, the moves of a drag and the frames capped so that a run stays fast), the
// scene is set up and drawn the way ferrovane-render does it, through the same core calls, with
// the bench invariants checked after each phase. Nothing is written.
#include "FuzzSupport.h"

#include "HeadlessPlatform.h"
#include "RenderOptions.h"

#include "bench/MagnetBench.h"
#include "commands/MouseSetters.h"
#include "fields/FieldKernels.h"
#include "loop/DrawThread.h"
#include "raster/FastDIB.h"
#include "scenes/SceneFile.h"
#include "support/Random.h"
#include "support/WorkerPool.h"

#include <string>
#include <vector>

namespace {

// A job is rendered only when it is this small; larger ones are parsed only.
constexpr long long MaxArea = 256 * 256;
constexpr int MaxDragMoves = 40;
constexpr int MaxSteps = 8;
constexpr int MaxFrames = 3;
// The longest command line tried: more arguments add nothing the parser has not seen.
constexpr size_t MaxArguments = 64;

TInstructionSet DefaultIsa = TInstructionSet::Scalar;

uint32_t ReadDragClock(void* context) { return *static_cast<const uint32_t*>(context); }

// As the renderer: the position of move `k` of `moves`, equal steps, truncated.
int32_t DragCoordinate(int32_t from, int32_t to, int k, int moves)
{
    return static_cast<int32_t>(from + (static_cast<int64_t>(to) - from) * k / moves);
}

bool SmallJob(const TRenderOptions& options)
{
    return static_cast<long long>(options.Width) * options.Height <= MaxArea &&
           (!options.HasDrag || options.DragMoves <= MaxDragMoves) && options.Steps <= MaxSteps &&
           options.Frames <= MaxFrames;
}

// The renderer's phases after parsing, in its order.
void Render(TRenderOptions& options)
{
    ProgramRandom().Seed(options.Seed);
    SelectInstructionSet(options.HasIsa ? options.Isa : DefaultIsa);

    long phase = 0;
    TMagnetBench bench;
    bench.SetGarbageIcon(BinIcon(false));
    bench.SetGarbageIconOpen(BinIcon(true));
    TFastDIB frame;
    frame.SetSize(options.Width, options.Height, 24);
    if (options.HasOpen) {
        ApplyScene(options.OpenScene, bench, options.Width, options.Height);
    } else if (!options.Empty) {
        bench.PlaceStartScene(options.Width, options.Height);
    }
    RequireBenchInvariants(bench, "start scene", ++phase);

    THeadlessPlatform platform(options.Width, options.Height);
    TSetterList queue;
    TDrawThread loop(frame, bench, queue, platform);
    // As the renderer: an opened scene that moves starts moving with the batch.
    const bool openedMoving = options.HasOpen && bench.MovementON();
    bench.SetMovementON(bench.MovementON() && !openedMoving);
    loop.RunPass();
    RequireBenchInvariants(bench, "first frame", ++phase);

    queue = std::move(options.Batch);
    if (openedMoving) {
        bench.SetMovementON(true);
    }
    loop.RunPass();
    RequireBenchInvariants(bench, "scene batch", ++phase);

    if (options.HasLayers) {
        bench.SetHasGrid(options.LayerGrid);
        bench.SetHasFieldMap(options.LayerMap);
        bench.SetHasFieldLines(options.LayerLines);
        bench.SetHasIronFilings(options.LayerFilings);
    }

    if (options.HasDrag) {
        uint32_t dragClock = 0;
        bench.SetTickSource(TTickSource{ReadDragClock, &dragClock});
        const int events = options.DragMoves + (options.DragHold ? 1 : 2);
        for (int event = 0; event < events; ++event) {
            dragClock += 20;
            if (event == 0) {
                queue.push_back(std::make_unique<TMouseDownSetter>(options.DragX0, options.DragY0, false, false, false));
            } else if (event <= options.DragMoves) {
                queue.push_back(std::make_unique<TMouseMoveSetter>(
                    DragCoordinate(options.DragX0, options.DragX1, event, options.DragMoves),
                    DragCoordinate(options.DragY0, options.DragY1, event, options.DragMoves), false, false, false));
            } else {
                queue.push_back(std::make_unique<TMouseUpSetter>(options.DragX1, options.DragY1, false, false, false));
            }
            bool needRedraw = false;
            bool needDoubleBuffer = false;
            bool needClipboard = false;
            bool compassOnly = false;
            loop.CheckSync(needRedraw, needDoubleBuffer, needClipboard, compassOnly);
            RequireBenchInvariants(bench, "drag event", ++phase);
            if (needRedraw) {
                bench.DrawBitmap(frame, 20.0 * options.Ticks, false);
                if (TDrawThread::NeedsFullCacheRebuild(bench)) {
                    bench.BuildFullCacheFieldLUT();
                }
                RequireBenchInvariants(bench, "drag frame", ++phase);
            }
        }
        bench.SetTickSource(TTickSource{});
    }

    const bool sceneMovement = bench.MovementON();
    bench.SetMovementON(true);
    for (int i = 0; i < options.Steps; ++i) {
        bench.DrawBitmap(frame, 20.0 * options.Ticks, false);
        RequireBenchInvariants(bench, "motion frame", ++phase);
    }
    bench.SetMovementON(false);
    for (int i = 0; i < options.Frames; ++i) {
        bench.DrawBitmap(frame, loop.LastTickCount(), false);
        if (TDrawThread::NeedsFullCacheRebuild(bench)) {
            bench.BuildFullCacheFieldLUT();
        }
        RequireBenchInvariants(bench, "still frame", ++phase);
    }
    bench.SetMovementON(sceneMovement);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // One worker, whatever --threads says: the pool's size is fixed at its first use, and one
    // thread keeps the runs repeatable while the fuzzer shares the machine.
    SetSharedWorkerThreadCount(1);
    DefaultIsa = ActiveFieldKernels().Isa;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // argv[0] is the program's name; every NUL ends an argument, and so does the input's end.
    std::vector<std::string> arguments{"ferrovane-render"};
    std::string current;
    for (size_t i = 0; i < size && arguments.size() <= MaxArguments; ++i) {
        if (data[i] == 0) {
            arguments.push_back(current);
            current.clear();
        } else {
            current.push_back(static_cast<char>(data[i]));
        }
    }
    if (!current.empty() && arguments.size() <= MaxArguments) {
        arguments.push_back(current);
    }
    std::vector<const char*> argv;
    for (const std::string& argument : arguments) {
        argv.push_back(argument.c_str());
    }
    argv.push_back(nullptr);

    TRenderOptions options;
    std::string error;
    const bool parsed = ParseRenderOptions(static_cast<int>(arguments.size()), argv.data(), options, error);
    if (!parsed) {
        // A refusal names the argument in one line.
        if (error.empty() || error.find('\n') != std::string::npos) {
            std::fprintf(stderr, "a refused command line must give a one-line message, got \"%s\"\n", error.c_str());
            std::abort();
        }
        return 0;
    }
    if (!options.Help && SmallJob(options)) {
        Render(options);
    }
    return 0;
}
