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
    // A line may run half the larger side of the surface beyond every edge (bench pixels).
    double MinX = 0.0;
    double MaxX = 0.0;
    double MinY = 0.0;
    double MaxY = 0.0;
    bool HasUniformField = false;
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
    scene.MinX = -static_cast<double>(margin);
    scene.MaxX = static_cast<double>(width) + margin;
    scene.MinY = -static_cast<double>(margin);
    scene.MaxY = static_cast<double>(height) + margin;
    scene.HasUniformField = hasUniformField;
    if (allDescribed) {
        scene.Described = described.data();
        scene.DescribedCount = static_cast<int>(described.size());
        scene.AddExact = ActiveFieldKernels().AddExact;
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

// Traces the line of `start` belonging to `owner` into `record`; `cancels` are the seeds it may
// cancel.
//
// The steps are those of the one-after-another tracer, operation for operation. A cancelled
// candidate of a later job `j` of the run lowers firstCanceller[j] to `job`; a `speculative`
// trace gives up once firstCanceller[job] is below `job`, because an earlier line is then expected
// to cancel this one's seed.
//
// Threads: any thread; reads the scene and the candidates' copied coordinates only.
void TraceLine(const TLineScene& scene, TMagneticObject* owner, const TSeedPoint& start, TLineCancels& cancels,
               std::atomic<int>* firstCanceller, int job, bool speculative, TLineRecord& record)
{
    const std::vector<TMagneticObject*>& sources = *scene.Sources;
    record.Seed = start;
    TSeedPoint& seed = record.Seed;
    const double h = seed.IsLoop ? LoopStep : LineStep;
    // With a uniform field on the bench, loop halves that leave the area are not drawn.
    const bool drawLeavingHalves = !(scene.HasUniformField && seed.IsLoop);
    const bool ownerIsUniform = owner->IsUniformField();

    bool running = true;
    bool secondHalf = seed.flip; // a seed that starts flipped gets a single, backward half
    int count = 0;
    double px = seed.X;
    double py = seed.Y;

    // The points of the current half that a polyline joining every 12th point would use.
    size_t halfStart = record.Vertices.size();
    int untilJoined = 0; // points until the next joined one
    TPoint last{};
    auto addPoint = [&](double x, double y) {
        last.X = RoundHalfEven(x);
        last.Y = RoundHalfEven(y);
        if (untilJoined == 0) {
            record.Vertices.push_back(last);
            untilJoined = LinePolylineStep;
        }
        --untilJoined;
        ++count;
    };
    // Ends the current half: kept as SmoothPolyline(points, count, 12) would draw it, or dropped.
    auto endHalf = [&](bool draw) {
        const int segments = count >= 2 ? (count - 1) / LinePolylineStep : 0;
        if (draw && segments >= 1) {
            assert(record.Vertices.size() - halfStart == static_cast<size_t>(segments) + 1);
            if (segments * LinePolylineStep < count - 1) {
                record.Vertices.push_back(last);
            }
            record.PolylineSizes.push_back(static_cast<int>(record.Vertices.size() - halfStart));
        } else {
            record.Vertices.resize(halfStart);
        }
        halfStart = record.Vertices.size();
        untilJoined = 0;
    };

    int steps = 0;
    while (running && count < MaxLinePoints) {
        if (speculative && (steps & SpeculationCheckMask) == 0 &&
            firstCanceller[job].load(std::memory_order_relaxed) < job) {
            record.Abandoned = true;
            return;
        }
        ++steps;

        // One step of length h along the field (against it when flipped). A zero field leaves the
        // point in place; so does a sum that overflowed, rather than turning the point into NaN.
        double fx = 0.0;
        double fy = 0.0;
        if (scene.AddExact != nullptr) {
            // Copies, so that the point itself stays in registers.
            const double pointX = px;
            const double pointY = py;
            scene.AddExact(scene.Described, scene.DescribedCount, &pointX, &pointY, &fx, &fy, 1);
        } else {
            for (TMagneticObject* source : sources) {
                source->GetCurrentFieldVector(px, py, fx, fy);
            }
        }
        const double magnitudeSquared = fx * fx + fy * fy;
        if (magnitudeSquared != 0.0 && std::isfinite(magnitudeSquared)) {
            double k = h / std::sqrt(magnitudeSquared);
            if (seed.flip) {
                k = -k;
            }
            px = px + fx * k;
            py = py + fy * k;
        }
        addPoint(px, py);

        // Leaving the area ends the half: it is drawn, and the first half restarts from the seed
        // in the other direction.
        if (px < scene.MinX || px > scene.MaxX || py < scene.MinY || py > scene.MaxY) {
            endHalf(drawLeavingHalves);
            if (secondHalf) {
                running = false;
            } else {
                secondHalf = true;
            }
            seed.flip = !seed.flip;
            count = 0;
            px = seed.X;
            py = seed.Y;
        }

        // Zones: a line that has run long enough ends in any source's zone, its own included.
        if (count > StepsBeforeZone) {
            for (TMagneticObject* other : sources) {
                if (!other->IsInTheZone(seed, px, py)) {
                    continue;
                }
                running = false;
                if (secondHalf || seed.IsLoop || ownerIsUniform) {
                    endHalf(false); // dropped: the current half is not drawn
                    return;
                }
                if (other != owner) {
                    record.ZoneEnds.push_back(TZoneEnd{other, px, py});
                }
            }
        }

        // A loop closes when it comes back near its seed; the seed's rounded position is its last
        // point.
        if (seed.IsLoop && count > StepsBeforeClosing) {
            const double dx = px - seed.X;
            const double dy = py - seed.Y;
            if (dx * dx + dy * dy < ClosingDistanceSquared) {
                addPoint(seed.X, seed.Y);
                running = false;
            }
        }

        // A line passing near a seed of another loop source makes that seed's own line redundant.
        // Only the cells within 3 pixels are searched: a seed farther away on either axis has a
        // squared distance of at least 9 whatever the rounding, so it could not be cancelled.
        if (cancels.Remaining > 0 && px >= cancels.MinX && px <= cancels.MaxX && py >= cancels.MinY &&
            py <= cancels.MaxY) {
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
                        record.Cancelled.push_back(other.Seed);
                        if (other.Job > job) {
                            StoreMinimum(firstCanceller[other.Job], job);
                        }
                        cancels.Active[static_cast<size_t>(i)] = 0;
                        --cancels.Remaining;
                    }
                }
            }
        }
    }

    // A loop that used every point without closing is not drawn; an ordinary line is.
    endHalf(count < MaxLinePoints || !seed.IsLoop);
}

// Applies a traced line to the bench: its seed is done, the seeds it passed near are cancelled,
// its zone ends are recorded, its seed keeps its final direction and its polylines are drawn.
void CommitLine(TFastDIB& BMP, const TLineJob& job, const TLineRecord& record)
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
}

// Traces the lines of `jobs` and commits them in job order, with the result of tracing them one
// after another: a job whose seed is no longer needed when its turn comes is skipped. `pool` holds
// every seed a line of the run may cancel.
//
// Each pool thread repeatedly takes the next job whose seed is still needed and traces it without
// the lock; the records are committed under the lock, by whichever thread completes the next one
// in order. A job taken while earlier ones are still being traced is speculative: an earlier line
// may yet cancel its seed. Such a trace gives up once an earlier line has cancelled its seed, and
// a job is not even started when an earlier line already did; if that earlier line turns out to be
// skipped itself, the job is traced again when its turn comes, with nothing left uncertain. With
// one thread every job is taken at its turn, so exactly the lines of the one-after-another order
// are traced.
//
// Threads: the caller (the thread that draws the frame) and the pool; returns when every job is
// committed.
void RunLineJobs(TFastDIB& BMP, const TLineScene& scene, const std::vector<TLineJob>& jobs,
                 const std::vector<TCancelCandidate>& pool)
{
    const int jobCount = static_cast<int>(jobs.size());
    if (jobCount == 0) {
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
            CommitLine(BMP, jobs[job], records[job]);
            records[job] = TLineRecord{};
            ++nextToCommit;
        }
    };

    auto work = [&](int, int) {
        TLineCancels cancels;
        std::unique_lock<std::mutex> lock(mutex);
        while (nextToCommit < jobCount) {
            const int job = claim();
            if (job < 0) {
                // Every job is taken; wait for a retrace or for the last commit.
                wake.wait(lock);
                continue;
            }
            const bool speculative = job != nextToCommit;
            SelectCancels(pool, grid, jobs[job], cancels);
            const TSeedPoint seed = *jobs[job].Seed;
            states[job] = TJobState::Tracing;
            lock.unlock();

            TLineRecord record;
            TraceLine(scene, jobs[job].Owner, seed, cancels, firstCanceller.get(), job, speculative, record);

            lock.lock();
            if (job >= nextToCommit) {
                records[job] = std::move(record);
                states[job] = TJobState::Traced;
                commitReady();
            }
            if (retrace >= 0 || nextToCommit == jobCount) {
                wake.notify_all();
            }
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
    const TLineScene scene = MakeLineScene(BMP, FLineSources, FHasUniformField, described);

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
        RunLineJobs(BMP, scene, jobs, pool);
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
    RunLineJobs(BMP, scene, backwardJobs, pool);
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
    RunLineJobs(BMP, MakeLineScene(BMP, FLineSources, FHasUniformField, described), jobs, pool);
}
