// Field lines: every source proposes seeds, and from each seed a line is traced in small steps
// along the exact total field and drawn in black.
//
// A line's path depends on nothing but the scene and its seed. Lines affect one another only
// through what each leaves behind: the seeds of other loop sources it passes near (their lines are
// then not traced), the ends it records on magnets, its seed's final direction and the pixels it
// draws, where overlapping anti-aliased lines blend in drawing order. So the lines of a pass are
// traced on every thread of the worker pool, each into a record of those effects, and the records
// are committed strictly in seed order: the bench ends up exactly as if the lines had been traced
// and drawn one after another. A record whose seed an earlier committed line cancelled is thrown
// away unseen, as the one-after-another tracer would have skipped that seed.
#include "bench/MagnetBench.h"

#include "fields/FieldKernels.h"
#include "objects/MagneticObject.h"
#include "raster/FastDraw.h"
#include "support/Rounding.h"
#include "support/WorkerPool.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cassert>
#include <climits>
#include <cmath>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>

namespace {

constexpr int MaxLinePoints = 40000;         // points of one half-line, without a loop's closing point
constexpr double LineStep = 1.0;             // pixels per step of an ordinary seed
constexpr double LoopStep = 0.1;             // pixels per step of a loop seed
constexpr int StepsBeforeZone = 100;         // a zone ends a line only after more steps than this
constexpr int StepsBeforeClosing = 1000;     // a loop may close only after more steps than this
constexpr double ClosingDistanceSquared = 10.0;
constexpr double CancelDistanceSquared = 8.0;
constexpr double CancelBoxMargin = 3.0;         // pixels; 3 squared exceeds the cancelling distance
constexpr double MatchStartDistanceSquared = 10000000.0;
constexpr int LinePolylineStep = 12;         // the polyline joins every 12th point
constexpr TFColor LineColour{0, 0, 0};
// A trace that runs ahead of the committed lines asks every 64 steps whether an earlier line is
// known to cancel its seed by now, and then gives up.
constexpr int SpeculationCheckMask = 63;
constexpr int NoCanceller = INT_MAX;
// Lines one thread traces side by side: enough independent steps to hide the latency of each
// step's square root and division, few enough that little speculative work is thrown away.
constexpr int LinesPerThread = 8;
// A round's field sums and steps go to the batch kernels as a whole number of vector registers
// (8 lanes of AVX-512): the kernels' vector loops then take every line, and the lanes beyond the
// lines in flight repeat the first one and are not read.
constexpr int RoundLanes = 8;

// One line to trace: the source it belongs to and its seed. The seed lives in the source's seed
// array (or, for the backward traces, in an array of the caller) and stays put during a run.
struct TLineJob {
    TMagneticObject* Owner = nullptr;
    TSeedPoint* Seed = nullptr;
};

// A seed that a line may cancel: a seed with finite coordinates of a loop source, needed when the
// run started. Job is its index among the run's jobs, or -1 when its line is not part of the run.
struct TCancelCandidate {
    double X = 0.0;
    double Y = 0.0;
    TSeedPoint* Seed = nullptr;
    TMagneticObject* Owner = nullptr;
    int Job = -1;
};

// The run's candidates bucketed by position, so that a step tests only the seeds within a few
// pixels of it instead of all of them. Cell (column, row) holds the candidates whose coordinates
// GridCell maps to it; both axes start at the smallest coordinate of the pool.
struct TCancelGrid {
    double MinX = 0.0;
    double MinY = 0.0;
    double CellWidth = 1.0;
    double CellHeight = 1.0;
    int Columns = 1;
    int Rows = 1;
    std::vector<int> CellStart; // Columns * Rows + 1 offsets into Entries; cell = column * Rows + row
    std::vector<int> Entries;   // pool indices, cell after cell
};

constexpr double MinGridCell = 6.0; // pixels; the 6-pixel window of a step spans at most 2 cells
constexpr double MaxGridCells = 128.0; // per axis

// The cell index of coordinate v on one axis, clamped to [0, count - 1]. It never decreases as v
// grows: a subtraction and a division by a positive number round monotonically.
int GridCell(double v, double minimum, double size, int count)
{
    const double cell = (v - minimum) / size;
    if (!(cell >= 0.0)) {
        return 0;
    }
    if (cell >= static_cast<double>(count - 1)) {
        return count - 1;
    }
    return static_cast<int>(cell);
}

void BuildCancelGrid(const std::vector<TCancelCandidate>& pool, TCancelGrid& grid)
{
    grid = TCancelGrid{};
    if (pool.empty()) {
        return;
    }
    double maxX = pool[0].X;
    double maxY = pool[0].Y;
    grid.MinX = pool[0].X;
    grid.MinY = pool[0].Y;
    for (const TCancelCandidate& candidate : pool) {
        grid.MinX = std::min(grid.MinX, candidate.X);
        grid.MinY = std::min(grid.MinY, candidate.Y);
        maxX = std::max(maxX, candidate.X);
        maxY = std::max(maxY, candidate.Y);
    }
    // A span that overflows leaves a single cell on that axis.
    auto axis = [](double span, double& size, int& count) {
        if (std::isfinite(span)) {
            size = std::max(MinGridCell, span / MaxGridCells);
            count = static_cast<int>(std::min(span / size, MaxGridCells)) + 1;
        }
    };
    axis(maxX - grid.MinX, grid.CellWidth, grid.Columns);
    axis(maxY - grid.MinY, grid.CellHeight, grid.Rows);

    const size_t cellCount = static_cast<size_t>(grid.Columns) * static_cast<size_t>(grid.Rows);
    std::vector<int> cellOf(pool.size());
    grid.CellStart.assign(cellCount + 1, 0);
    for (size_t i = 0; i < pool.size(); ++i) {
        const int column = GridCell(pool[i].X, grid.MinX, grid.CellWidth, grid.Columns);
        const int row = GridCell(pool[i].Y, grid.MinY, grid.CellHeight, grid.Rows);
        cellOf[i] = column * grid.Rows + row;
        ++grid.CellStart[static_cast<size_t>(cellOf[i]) + 1];
    }
    for (size_t cell = 0; cell < cellCount; ++cell) {
        grid.CellStart[cell + 1] += grid.CellStart[cell];
    }
    grid.Entries.resize(pool.size());
    std::vector<int> fill(grid.CellStart.begin(), grid.CellStart.end() - 1);
    for (size_t i = 0; i < pool.size(); ++i) {
        grid.Entries[static_cast<size_t>(fill[static_cast<size_t>(cellOf[i])]++)] = static_cast<int>(i);
    }
}

// The seeds one line may cancel, as flags over the run's pool, with their bounding box widened by
// CancelBoxMargin pixels (more than the cancelling distance of sqrt 8), which lets most steps skip
// the distance tests altogether. A cancelled seed leaves the line's list.
struct TLineCancels {
    const std::vector<TCancelCandidate>* Pool = nullptr;
    const TCancelGrid* Grid = nullptr;
    std::vector<uint8_t> Active;
    int Remaining = 0;
    double MinX = 0.0;
    double MaxX = 0.0;
    double MinY = 0.0;
    double MaxY = 0.0;
};

// A line that ran long enough into the zone of another source: the owner records the line's seed
// as ending elsewhere, Other records this point (bench pixels) as a line ending here.
struct TZoneEnd {
    TMagneticObject* Other = nullptr;
    double X = 0.0;
    double Y = 0.0;
};

// Everything tracing one line does to the bench, to be committed later in seed order.
// Vertices holds the drawn polylines back to back, PolylineSizes their vertex counts. A half-line
// of n points that SmoothPolyline would join at every 12th point is stored as only the points it
// would join: points 0, 12, 24, ... and the last one when a short piece reaches it. Joined at every
// point, these give the very same SmoothLine calls in the same order.
struct TLineRecord {
    std::vector<TPoint> Vertices;
    std::vector<int> PolylineSizes;
    std::vector<TZoneEnd> ZoneEnds;
    std::vector<TSeedPoint*> Cancelled;
    // The traced seed, with the direction it ended in. The trace works on this copy in memory: the
    // zone tests take the seed by value, and a copy of a struct in memory is a few wide moves.
    TSeedPoint Seed;
    // The trace gave up because an earlier line was expected to cancel its seed; nothing else in
    // the record is meaningful.
    bool Abandoned = false;
    // Steps taken, both halves.
    int Steps = 0;
};

// The field-line work of one frame: steps of committed lines times the sources each step sums.
// Once the lines committed so far reach Limit, the remaining lines of the frame are not traced.
// Lines are committed in seed order, so where that happens does not depend on the thread count.
struct TLineBudget {
    int64_t Used = 0;
    int64_t Limit = 0;
    bool Cut = false;
};

// What every trace of a run reads and nobody writes while it lasts.
struct TLineScene {
    const std::vector<TMagneticObject*>* Sources = nullptr;
    // The same sources as plain numbers, and the exact batch kernel, which gives each step's sum
    // with the same operations in the same order as the sources' GetCurrentFieldVector, without a
    // call per source. Null when some source is of a kind the kernels do not describe: the
    // sources' own routines then serve.
    const TFieldKernelSource* Described = nullptr;
    int DescribedCount = 0;
    TFieldBatchKernel AddExact = nullptr;
    // Sources a step sums, at least 1: the unit of the frame's line budget.
    int64_t SourceCount = 1;
    // The sources whose zone may end a line, in list order: every source whose IsInTheZone can be
    // true. When all are described that is the magnets only (the coil's, the motor's, the wire's
    // and the uniform field's zones are empty), otherwise every source.
    std::vector<TMagneticObject*> ZoneSources;
    // A line may run half the larger side of the surface beyond every edge (bench pixels).
    double MinX = 0.0;
    double MaxX = 0.0;
    double MinY = 0.0;
    double MaxY = 0.0;
    bool HasUniformField = false;
    // Where committed lines also put their drawn polylines (for arrowheads), or null.
    TDrawnLines* Drawn = nullptr;
};

// `described` receives the sources' numbers and must outlive the scene.
TLineScene MakeLineScene(const TFastDIB& BMP, const std::vector<TMagneticObject*>& sources, bool hasUniformField,
                         std::vector<TFieldKernelSource>& described)
{
    const bool allDescribed = DescribeForKernels(sources, described);
    const int width = BMP.Width();
    const int height = BMP.AbsHeight();
    const int margin = std::max(width, height) / 2;
    TLineScene scene;
    scene.Sources = &sources;
    scene.SourceCount = std::max<int64_t>(1, static_cast<int64_t>(sources.size()));
    scene.MinX = -static_cast<double>(margin);
    scene.MaxX = static_cast<double>(width) + margin;
    scene.MinY = -static_cast<double>(margin);
    scene.MaxY = static_cast<double>(height) + margin;
    scene.HasUniformField = hasUniformField;
    if (allDescribed) {
        scene.Described = described.data();
        scene.DescribedCount = static_cast<int>(described.size());
        scene.AddExact = ActiveFieldKernels().AddExact;
        for (size_t i = 0; i < sources.size(); ++i) {
            if (described[i].Kind == TFieldKernelKind::Magnet) {
                scene.ZoneSources.push_back(sources[i]);
            }
        }
    } else {
        scene.ZoneSources = sources;
    }
    return scene;
}

// Appends the seeds a line may cancel: the needed seeds with finite coordinates of the loop
// sources, in list order. A seed with a coordinate that is not finite can never be within reach.
void GatherCancelPool(const std::vector<TMagneticObject*>& sources, std::vector<TCancelCandidate>& pool)
{
    for (TMagneticObject* source : sources) {
        if (!source->LinesAreLoops()) {
            continue;
        }
        for (TSeedPoint& seed : source->Seeds) {
            if (seed.Needed && std::isfinite(seed.X) && std::isfinite(seed.Y)) {
                pool.push_back(TCancelCandidate{seed.X, seed.Y, &seed, source, -1});
            }
        }
    }
}

// The candidates of one line out of the run's pool: seeds of the other sources that are still
// needed now. A seed that is already not needed would only be cleared again, so it is left out.
// The list may hold seeds that lines committed later cancel before this one's turn: clearing them
// again changes nothing, and the box grows only by what they add.
void SelectCancels(const std::vector<TCancelCandidate>& pool, const TCancelGrid& grid, const TLineJob& job,
                   TLineCancels& cancels)
{
    cancels.Pool = &pool;
    cancels.Grid = &grid;
    cancels.Active.assign(pool.size(), 0);
    cancels.Remaining = 0;
    for (size_t i = 0; i < pool.size(); ++i) {
        const TCancelCandidate& candidate = pool[i];
        if (candidate.Owner == job.Owner || candidate.Seed == job.Seed || !candidate.Seed->Needed) {
            continue;
        }
        if (cancels.Remaining == 0) {
            cancels.MinX = cancels.MaxX = candidate.X;
            cancels.MinY = cancels.MaxY = candidate.Y;
        } else {
            cancels.MinX = std::min(cancels.MinX, candidate.X);
            cancels.MaxX = std::max(cancels.MaxX, candidate.X);
            cancels.MinY = std::min(cancels.MinY, candidate.Y);
            cancels.MaxY = std::max(cancels.MaxY, candidate.Y);
        }
        cancels.Active[i] = 1;
        ++cancels.Remaining;
    }
    cancels.MinX -= CancelBoxMargin;
    cancels.MaxX += CancelBoxMargin;
    cancels.MinY -= CancelBoxMargin;
    cancels.MaxY += CancelBoxMargin;
}

// Lowers value to at most `candidate`.
void StoreMinimum(std::atomic<int>& value, int candidate)
{
    int current = value.load(std::memory_order_relaxed);
    while (candidate < current && !value.compare_exchange_weak(current, candidate, std::memory_order_relaxed)) {
    }
}

// The line of `start` belonging to `owner`, traced into `record` one step at a time, so that a
// thread can advance several lines together and give their field sums and steps to one batch
// call each: a step is NeedsField, the field at (X, Y) and the step of signed length StepLength()
// along it from the caller (StepAlongField), then Advance with the point reached. `cancels` are
// the seeds the line may cancel.
//
// The steps are those of the one-after-another tracer, operation for operation. A cancelled
// candidate of a later job `j` of the run lowers firstCanceller[j] to `job`; a `speculative`
// trace gives up once firstCanceller[job] is below `job`, because an earlier line is then expected
// to cancel this one's seed.
//
// Threads: any thread; reads the scene and the candidates' copied coordinates only.
class TLineTrace {
public:
    void Start(const TLineScene& scene, TMagneticObject* owner, const TSeedPoint& start, TLineCancels& cancels,
               std::atomic<int>* firstCanceller, int job, bool speculative, TLineRecord& record)
    {
        FScene = &scene;
        FOwner = owner;
        FCancels = &cancels;
        FFirstCanceller = firstCanceller;
        FJob = job;
        FSpeculative = speculative;
        FRecord = &record;
        record.Seed = start;
        FStep = record.Seed.IsLoop ? LoopStep : LineStep;
        // With a uniform field on the bench, loop halves that leave the area are not drawn.
        FDrawLeavingHalves = !(scene.HasUniformField && record.Seed.IsLoop);
        FOwnerIsUniform = owner->IsUniformField();
        FRunning = true;
        FSecondHalf = record.Seed.flip; // a seed that starts flipped gets a single, backward half
        FCount = 0;
        X = record.Seed.X;
        Y = record.Seed.Y;
        FHalfStart = record.Vertices.size();
        FUntilJoined = 0;
        FLastX = 0.0;
        FLastY = 0.0;
        FSteps = 0;
        FDone = false;
    }

    bool Done() const { return FDone; }

    // Whether the line takes another step, which needs the field at (X, Y). When it does not, the
    // trace is over: the record is complete, or marked abandoned.
    bool NeedsField()
    {
        if (FDone) {
            return false;
        }
        if (!(FRunning && FCount < MaxLinePoints)) {
            // A loop that used every point without closing is not drawn; an ordinary line is.
            EndHalf(FCount < MaxLinePoints || !FRecord->Seed.IsLoop);
            FDone = true;
            return false;
        }
        if (FSpeculative && (FSteps & SpeculationCheckMask) == 0 &&
            FFirstCanceller[FJob].load(std::memory_order_relaxed) < FJob) {
            FRecord->Abandoned = true;
            FDone = true;
            return false;
        }
        ++FSteps;
        ++FRecord->Steps;
        return true;
    }

    // The signed length of the next step: h along the field, -h against it when the seed is
    // flipped. The caller moves (X, Y) by it along the field (F) at (X, Y): (X, Y) + F * (length /
    // |F|), and not at all where |F|^2 is zero or not finite (a sum that overflowed leaves the
    // point in place rather than turning it into NaN). As -(h / s) and (-h) / s are the same
    // double, that is the one-after-another tracer's step, k = h / |F| negated when flipped.
    double StepLength() const { return FRecord->Seed.flip ? -FStep : FStep; }

    // The rest of the step, given the point (newX, newY) that the step reached.
    void Advance(double newX, double newY)
    {
        const TLineScene& scene = *FScene;
        TSeedPoint& seed = FRecord->Seed;
        X = newX;
        Y = newY;
        const double px = X;
        const double py = Y;
        AddPoint(px, py);

        // Leaving the area ends the half: it is drawn, and the first half restarts from the seed
        // in the other direction.
        if (px < scene.MinX || px > scene.MaxX || py < scene.MinY || py > scene.MaxY) {
            EndHalf(FDrawLeavingHalves);
            if (FSecondHalf) {
                FRunning = false;
            } else {
                FSecondHalf = true;
            }
            seed.flip = !seed.flip;
            FCount = 0;
            X = seed.X;
            Y = seed.Y;
        }

        // Zones: a line that has run long enough ends in any source's zone, its own included.
        if (FCount > StepsBeforeZone) {
            for (TMagneticObject* other : scene.ZoneSources) {
                if (!other->IsInTheZone(seed, X, Y)) {
                    continue;
                }
                FRunning = false;
                if (FSecondHalf || seed.IsLoop || FOwnerIsUniform) {
                    EndHalf(false); // dropped: the current half is not drawn
                    FDone = true;
                    return;
                }
                if (other != FOwner) {
                    FRecord->ZoneEnds.push_back(TZoneEnd{other, X, Y});
                }
            }
        }

        // A loop closes when it comes back near its seed; the seed's rounded position is its last
        // point.
        if (seed.IsLoop && FCount > StepsBeforeClosing) {
            const double dx = X - seed.X;
            const double dy = Y - seed.Y;
            if (dx * dx + dy * dy < ClosingDistanceSquared) {
                AddPoint(seed.X, seed.Y);
                FRunning = false;
            }
        }

        TestCancels();
    }

    // The point where the next step needs the field (bench pixels).
    double X = 0.0;
    double Y = 0.0;

private:
    // Only the joined points are rounded here; the last point of a half is rounded when the half
    // ends.
    void AddPoint(double x, double y)
    {
        FLastX = x;
        FLastY = y;
        if (FUntilJoined == 0) {
            FRecord->Vertices.push_back(TPoint{RoundHalfEven(x), RoundHalfEven(y)});
            FUntilJoined = LinePolylineStep;
        }
        --FUntilJoined;
        ++FCount;
    }

    // Ends the current half: kept as SmoothPolyline(points, count, 12) would draw it, or dropped.
    void EndHalf(bool draw)
    {
        std::vector<TPoint>& vertices = FRecord->Vertices;
        const int segments = FCount >= 2 ? (FCount - 1) / LinePolylineStep : 0;
        if (draw && segments >= 1) {
            assert(vertices.size() - FHalfStart == static_cast<size_t>(segments) + 1);
            if (segments * LinePolylineStep < FCount - 1) {
                vertices.push_back(TPoint{RoundHalfEven(FLastX), RoundHalfEven(FLastY)});
            }
            FRecord->PolylineSizes.push_back(static_cast<int>(vertices.size() - FHalfStart));
        } else {
            vertices.resize(FHalfStart);
        }
        FHalfStart = vertices.size();
        FUntilJoined = 0;
    }

    // A line passing near a seed of another loop source makes that seed's own line redundant.
    // Only the cells within 3 pixels are searched: a seed farther away on either axis has a
    // squared distance of at least 9 whatever the rounding, so it could not be cancelled.
    void TestCancels()
    {
        TLineCancels& cancels = *FCancels;
        const double px = X;
        const double py = Y;
        if (cancels.Remaining <= 0 || px < cancels.MinX || px > cancels.MaxX || py < cancels.MinY ||
            py > cancels.MaxY) {
            return;
        }
        const TCancelGrid& grid = *cancels.Grid;
        const std::vector<TCancelCandidate>& pool = *cancels.Pool;
        const int firstColumn = GridCell(px - CancelBoxMargin, grid.MinX, grid.CellWidth, grid.Columns);
        const int lastColumn = GridCell(px + CancelBoxMargin, grid.MinX, grid.CellWidth, grid.Columns);
        const int firstRow = GridCell(py - CancelBoxMargin, grid.MinY, grid.CellHeight, grid.Rows);
        const int lastRow = GridCell(py + CancelBoxMargin, grid.MinY, grid.CellHeight, grid.Rows);
        for (int column = firstColumn; column <= lastColumn; ++column) {
            const int* cellStart = grid.CellStart.data() + column * grid.Rows;
            for (int e = cellStart[firstRow]; e < cellStart[lastRow + 1]; ++e) {
                const int i = grid.Entries[static_cast<size_t>(e)];
                if (cancels.Active[static_cast<size_t>(i)] == 0) {
                    continue;
                }
                const TCancelCandidate& other = pool[static_cast<size_t>(i)];
                const double dx = other.X - px;
                const double dy = other.Y - py;
                if (dx * dx + dy * dy < CancelDistanceSquared) {
                    FRecord->Cancelled.push_back(other.Seed);
                    if (other.Job > FJob) {
                        StoreMinimum(FFirstCanceller[other.Job], FJob);
                    }
                    cancels.Active[static_cast<size_t>(i)] = 0;
                    --cancels.Remaining;
                }
            }
        }
    }

    const TLineScene* FScene = nullptr;
    TMagneticObject* FOwner = nullptr;
    TLineCancels* FCancels = nullptr;
    std::atomic<int>* FFirstCanceller = nullptr;
    TLineRecord* FRecord = nullptr;
    int FJob = 0;
    bool FSpeculative = false;
    double FStep = LineStep;
    bool FDrawLeavingHalves = true;
    bool FOwnerIsUniform = false;
    bool FRunning = false;
    bool FSecondHalf = false;
    bool FDone = true;
    int FCount = 0;  // points of the current half
    int FSteps = 0;  // steps taken, both halves
    // The points of the current half that a polyline joining every 12th point would use.
    size_t FHalfStart = 0;
    int FUntilJoined = 0; // points until the next joined one
    double FLastX = 0.0;  // the last point added, unrounded
    double FLastY = 0.0;
};

// Applies a traced line to the bench: its seed is done, the seeds it passed near are cancelled,
// its zone ends are recorded, its seed keeps its final direction and its polylines are drawn.
void CommitLine(TFastDIB& BMP, const TLineJob& job, const TLineRecord& record, TDrawnLines* drawn)
{
    TSeedPoint& seed = *job.Seed;
    seed.Needed = false;
    for (TSeedPoint* other : record.Cancelled) {
        other->Needed = false;
    }
    for (const TZoneEnd& end : record.ZoneEnds) {
        job.Owner->LinesEndingExternally.push_back(TCulledPoint{seed.X, seed.Y, true});
        end.Other->LinesEndingHere.push_back(TCulledPoint{end.X, end.Y, false});
    }
    seed.flip = record.Seed.flip;
    const TPoint* vertices = record.Vertices.data();
    for (const int size : record.PolylineSizes) {
        SmoothPolyline(BMP, vertices, LineColour, size, 1);
        vertices += size;
    }
    if (drawn != nullptr) {
        drawn->Vertices.insert(drawn->Vertices.end(), record.Vertices.begin(), record.Vertices.end());
        drawn->Sizes.insert(drawn->Sizes.end(), record.PolylineSizes.begin(), record.PolylineSizes.end());
    }
}

// Traces the lines of `jobs` and commits them in job order, with the result of tracing them one
// after another: a job whose seed is no longer needed when its turn comes is skipped. `pool` holds
// every seed a line of the run may cancel.
//
// Each pool thread repeatedly takes the next jobs whose seeds are still needed, a few at a time,
// and traces them side by side without the lock; the records are committed under the lock, by
// whichever thread completes the next one in order. A job taken while earlier ones are still being
// traced is speculative: an earlier line may yet cancel its seed. Such a trace gives up once an
// earlier line has cancelled its seed, and a job is not even started when an earlier line already
// did; if that earlier line turns out to be skipped itself, the job is traced again when its turn
// comes, with nothing left uncertain. Whatever was traced speculatively, only records of seeds
// still needed at their turn are committed, so the bench is the same for every thread count.
//
// Threads: the caller (the thread that draws the frame) and the pool; returns when every job is
// committed.
void RunLineJobs(TFastDIB& BMP, const TLineScene& scene, const std::vector<TLineJob>& jobs,
                 const std::vector<TCancelCandidate>& pool, TLineBudget& budget)
{
    const int jobCount = static_cast<int>(jobs.size());
    if (jobCount == 0 || budget.Cut) {
        return;
    }
    enum class TJobState { Waiting, Tracing, Traced };

    // Guarded by `mutex`: the seeds' Needed flags, the sources' end records, the surface and the
    // fields below. firstCanceller[j] is the lowest job known to cancel seed j so far, read and
    // lowered without the lock; it only steers which work is worth doing.
    std::mutex mutex;
    std::condition_variable wake;
    std::vector<TLineRecord> records(static_cast<size_t>(jobCount));
    std::vector<TJobState> states(static_cast<size_t>(jobCount), TJobState::Waiting);
    TCancelGrid grid;
    BuildCancelGrid(pool, grid);
    std::unique_ptr<std::atomic<int>[]> firstCanceller(new std::atomic<int>[static_cast<size_t>(jobCount)]);
    for (int j = 0; j < jobCount; ++j) {
        firstCanceller[j].store(NoCanceller, std::memory_order_relaxed);
    }
    int nextToCommit = 0;
    int nextToClaim = 0;
    int retrace = -1; // a job at its turn whose speculative trace was given up or never started

    // The next job worth tracing, or -1; called with the lock held.
    auto claim = [&]() -> int {
        if (budget.Cut) {
            return -1;
        }
        if (retrace >= 0) {
            const int job = retrace;
            retrace = -1;
            return job;
        }
        while (nextToClaim < jobCount) {
            const int job = nextToClaim++;
            if (job < nextToCommit || !jobs[job].Seed->Needed) {
                continue; // cancelled by a committed line: skipped at its turn
            }
            // A job at its turn is always traced: nothing before it can change any more.
            if (job > nextToCommit && firstCanceller[job].load(std::memory_order_relaxed) < job) {
                records[job].Abandoned = true;
                states[job] = TJobState::Traced;
                continue;
            }
            return job;
        }
        return -1;
    };

    // Commits every record that is next in order; called with the lock held.
    auto commitReady = [&]() {
        while (nextToCommit < jobCount) {
            const int job = nextToCommit;
            if (!jobs[job].Seed->Needed) {
                records[job] = TLineRecord{}; // an earlier line cancelled this seed
                ++nextToCommit;
                continue;
            }
            if (states[job] != TJobState::Traced) {
                return;
            }
            if (records[job].Abandoned) {
                records[job] = TLineRecord{};
                states[job] = TJobState::Waiting;
                retrace = job;
                return;
            }
            if (budget.Used >= budget.Limit) {
                // Out of budget: this line and every later one stay untraced.
                budget.Cut = true;
                nextToCommit = jobCount;
                return;
            }
            budget.Used += static_cast<int64_t>(records[job].Steps) * scene.SourceCount;
            CommitLine(BMP, jobs[job], records[job], scene.Drawn);
            records[job] = TLineRecord{};
            ++nextToCommit;
        }
    };

    // Each thread advances up to LinesPerThread lines together, one step of each per round, so
    // that their field sums go to the batch kernel in one call: the steps of one line depend on one
    // another, those of different lines do not. Between rounds in which a line ended, the thread
    // hands in what ended and takes new jobs.
    struct TSlot {
        int Job = -1;
        TLineCancels Cancels;
        TLineRecord Record;
        TLineTrace Trace;
    };
    auto work = [&](int, int) {
        std::array<TSlot, LinesPerThread> slots;
        int active = 0;
        static_assert(LinesPerThread <= RoundLanes);
        double px[RoundLanes];
        double py[RoundLanes];
        double fx[RoundLanes];
        double fy[RoundLanes];
        double length[RoundLanes];
        TLineTrace* stepping[LinesPerThread];
        const TFieldKernels& kernels = ActiveFieldKernels();
        std::unique_lock<std::mutex> lock(mutex);
        while (nextToCommit < jobCount) {
            // Hand in the lines that ended, then fill the free slots.
            bool handedIn = false;
            for (TSlot& slot : slots) {
                if (slot.Job < 0 || !slot.Trace.Done()) {
                    continue;
                }
                if (slot.Job >= nextToCommit) {
                    records[slot.Job] = std::move(slot.Record);
                    states[slot.Job] = TJobState::Traced;
                    handedIn = true;
                }
                slot.Record = TLineRecord{};
                slot.Job = -1;
                --active;
            }
            if (handedIn) {
                commitReady();
            }
            if (handedIn && (retrace >= 0 || nextToCommit == jobCount)) {
                wake.notify_all();
            }
            for (TSlot& slot : slots) {
                if (slot.Job >= 0) {
                    continue;
                }
                const int job = claim();
                if (job < 0) {
                    break;
                }
                const bool speculative = job != nextToCommit;
                SelectCancels(pool, grid, jobs[job], slot.Cancels);
                states[job] = TJobState::Tracing;
                slot.Job = job;
                slot.Trace.Start(scene, jobs[job].Owner, *jobs[job].Seed, slot.Cancels, firstCanceller.get(), job,
                                 speculative, slot.Record);
                ++active;
            }
            if (active == 0) {
                if (nextToCommit < jobCount) {
                    // Every job is taken; wait for a retrace or for the last commit.
                    wake.wait(lock);
                }
                continue;
            }
            lock.unlock();

            // Rounds of one step of every slot's line, until one of them ends.
            for (bool anyEnded = false; !anyEnded;) {
                int n = 0;
                for (TSlot& slot : slots) {
                    if (slot.Job < 0) {
                        continue;
                    }
                    if (slot.Trace.NeedsField()) {
                        stepping[n] = &slot.Trace;
                        px[n] = slot.Trace.X;
                        py[n] = slot.Trace.Y;
                        fx[n] = 0.0;
                        fy[n] = 0.0;
                        length[n] = slot.Trace.StepLength();
                        ++n;
                    } else {
                        anyEnded = true;
                    }
                }
                if (n == 0) {
                    continue;
                }
                int lanes = n;
                if (scene.AddExact != nullptr) {
                    for (; lanes < RoundLanes; ++lanes) {
                        px[lanes] = px[0];
                        py[lanes] = py[0];
                        fx[lanes] = 0.0;
                        fy[lanes] = 0.0;
                        length[lanes] = length[0];
                    }
                    scene.AddExact(scene.Described, scene.DescribedCount, px, py, fx, fy, lanes);
                } else {
                    for (int k = 0; k < n; ++k) {
                        for (TMagneticObject* source : *scene.Sources) {
                            source->GetCurrentFieldVector(px[k], py[k], fx[k], fy[k]);
                        }
                    }
                }
                kernels.StepAlongField(px, py, fx, fy, length, lanes);
                for (int k = 0; k < n; ++k) {
                    stepping[k]->Advance(px[k], py[k]);
                    anyEnded = anyEnded || stepping[k]->Done();
                }
            }
            lock.lock();
        }
    };
    ParallelFor(std::min(jobCount, SharedWorkerPool().ThreadCount()), work);
}

} // namespace

void TMagnetBench::DrawFieldLines(TFastDIB& BMP)
{
    // Pass 1: fresh seeds and empty records on every source.
    for (const auto& object : MO) {
        if (TMagneticObject* source = object->AsMagnetic()) {
            source->ResetCulledLinesList();
            source->getSeedPoints(BMP);
        }
    }

    // The sources, once per frame: the field sum of a step visits them in list order exactly as
    // GetOverallCurrentFieldVector does.
    FLineSources.clear();
    for (const auto& object : MO) {
        if (TMagneticObject* source = object->AsMagnetic()) {
            FLineSources.push_back(source);
        }
    }
    std::vector<TFieldKernelSource> described;
    TLineScene scene = MakeLineScene(BMP, FLineSources, FHasUniformField, described);
    FDrawnLines.Clear();
    scene.Drawn = FFrameLabels ? &FDrawnLines : nullptr;
    TLineBudget budget;
    budget.Limit = LineWorkLimit;

    // Pass 2: every needed seed in order; seeds cancelled by earlier lines are skipped. Tracing
    // never resizes a seed array, so the pointers stay valid. Every seed a line may cancel is a
    // needed seed of a loop source, so it is one of the jobs.
    {
        std::vector<TLineJob> jobs;
        std::vector<TCancelCandidate> pool;
        for (TMagneticObject* source : FLineSources) {
            for (TSeedPoint& seed : source->Seeds) {
                if (!seed.Needed) {
                    continue;
                }
                const int job = static_cast<int>(jobs.size());
                jobs.push_back(TLineJob{source, &seed});
                if (source->LinesAreLoops() && std::isfinite(seed.X) && std::isfinite(seed.Y)) {
                    pool.push_back(TCancelCandidate{seed.X, seed.Y, &seed, source, job});
                }
            }
        }
        RunLineJobs(BMP, scene, jobs, pool, budget);
    }

    // Pass 3: a magnet that sent more lines to other magnets than it received pairs every incoming
    // end with its nearest unmatched outgoing seed, and traces each outgoing seed left over once
    // more, backwards only. A backward trace starts as a second half, which a zone ends without a
    // record, and every seed is done by now, so none is cancelled: the traces change no record,
    // every pairing can be made before the first of them, and they are drawn in the order of the
    // magnets and of their outgoing records.
    std::vector<TSeedPoint> backwardSeeds;
    std::vector<TMagneticObject*> backwardOwners;
    for (TMagneticObject* source : FLineSources) {
        if (source->LinesEndingExternally.size() <= source->LinesEndingHere.size()) {
            continue;
        }
        std::vector<TCulledPoint>& outgoing = source->LinesEndingExternally;
        for (const TCulledPoint& incoming : source->LinesEndingHere) {
            double best = MatchStartDistanceSquared;
            TCulledPoint* nearest = nullptr;
            for (TCulledPoint& candidate : outgoing) {
                if (!candidate.Needed) {
                    continue;
                }
                const double dx = candidate.X - incoming.X;
                const double dy = candidate.Y - incoming.Y;
                const double distanceSquared = dx * dx + dy * dy;
                if (distanceSquared < best) {
                    best = distanceSquared;
                    nearest = &candidate;
                }
            }
            if (nearest != nullptr) {
                nearest->Needed = false;
            }
        }
        for (const TCulledPoint& leftOver : outgoing) {
            if (!leftOver.Needed) {
                continue;
            }
            TSeedPoint seed;
            seed.X = leftOver.X;
            seed.Y = leftOver.Y;
            seed.flip = true;
            seed.Needed = true;
            seed.IsLoop = false;
            backwardSeeds.push_back(seed);
            backwardOwners.push_back(source);
        }
    }
    std::vector<TLineJob> backwardJobs(backwardSeeds.size());
    for (size_t i = 0; i < backwardSeeds.size(); ++i) {
        backwardJobs[i] = TLineJob{backwardOwners[i], &backwardSeeds[i]};
    }
    std::vector<TCancelCandidate> pool;
    GatherCancelPool(FLineSources, pool);
    RunLineJobs(BMP, scene, backwardJobs, pool, budget);
    LastLineWork = budget.Used;
    if (budget.Cut) {
        ++LinesCutCount;
    }
    if (FFrameLabels) {
        DrawFieldLineArrowheads(BMP);
    }
}

void TMagnetBench::TraceFieldLine(TFastDIB& BMP, TMagneticObject* Owner, TSeedPoint& Seed)
{
    if (!Seed.Needed) {
        return;
    }
    FLineSources.clear();
    for (const auto& object : MO) {
        if (TMagneticObject* source = object->AsMagnetic()) {
            FLineSources.push_back(source);
        }
    }
    std::vector<TCancelCandidate> pool;
    GatherCancelPool(FLineSources, pool);
    const std::vector<TLineJob> jobs{TLineJob{Owner, &Seed}};
    std::vector<TFieldKernelSource> described;
    TLineBudget unlimited;
    unlimited.Limit = INT64_MAX;
    RunLineJobs(BMP, MakeLineScene(BMP, FLineSources, FHasUniformField, described), jobs, pool, unlimited);
}
