// The field grid: through every node of a 10-pixel grid, jittered by the bench's fixed random
// offsets, a short streak is traced 19 unit steps along the field and 19 against it.
#include "bench/MagnetBench.h"

#include "bench/FieldBatch.h"

#include "fields/FieldKernels.h"
#include "raster/FastDraw.h"
#include "support/WorkerPool.h"

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

namespace {

constexpr int GridSpacing = 10;       // pixels between nodes
constexpr int GridStreakLength = 20;  // N: each half stores N - 1 points
constexpr int GridPolylineStep = 4;   // the polyline joins every 4th point
constexpr int TracingBlockRows = 6;  // node rows traced together across a band
constexpr int GridBands = 8;          // bands of columns traced while the previous band is drawn
constexpr TFColor GridColour{0, 0, 0};

// SmoothPolyline(BMP, points, c, count, GridPolylineStep) for one half of a streak, with the
// segments that lie well inside the surface drawn by SmoothLineOnSurface (no clipping work) and the others (near or
// beyond an edge) by SmoothLine itself.
void DrawStreakHalf(TFastDIB& BMP, const TPoint* points, TFColor c, int count)
{
    const int width = BMP.Width();
    const int height = BMP.AbsHeight();
    auto inside = [&](const TPoint& p) { return p.X >= 1 && p.X <= width - 2 && p.Y >= 1 && p.Y <= height - 2; };
    auto segment = [&](const TPoint& a, const TPoint& b) {
        if (inside(a) && inside(b)) {
            SmoothLineOnSurface(BMP, a.X, a.Y, b.X, b.Y, c);
        } else {
            SmoothLine(BMP, a.X, a.Y, b.X, b.Y, c);
        }
    };
    if (count < 2) {
        return;
    }
    const int segments = (count - 1) / GridPolylineStep;
    int f = 0;
    for (int g = 0; g < segments; ++g) {
        f = g * GridPolylineStep;
        segment(points[f], points[f + GridPolylineStep]);
    }
    if (f + GridPolylineStep < count - 1) {
        segment(points[f + GridPolylineStep], points[count - 1]);
    }
}

// Traces both halves of `nodeCount` streaks in lock-step: step i of every half is one batch of
// field sums. Each half takes `count` unit steps along the field (against it backwards), each
// stored rounded, the node itself not stored; a step where the field is zero or its magnitude not
// finite leaves the point where it is. Half 2h is node h forwards into slots[h][0..count), half
// 2h + 1 backwards into slots[h][count..2 count). Reads the scene only, so it may run on any
// thread while the scene is still.
void TraceStreaksTogether(const TFieldBatch& field, bool Quick, const int32_t* nodeX, const int32_t* nodeY,
                          TPoint* const* slots, int nodeCount, int count)
{
    double px[TFieldBatch::MaxPoints];
    double py[TFieldBatch::MaxPoints];
    double fx[TFieldBatch::MaxPoints];
    double fy[TFieldBatch::MaxPoints];
    double signs[TFieldBatch::MaxPoints];
    int32_t roundedX[TFieldBatch::MaxPoints];
    int32_t roundedY[TFieldBatch::MaxPoints];
    const TFieldKernels& kernels = ActiveFieldKernels();
    const int halves = 2 * nodeCount;
    for (int h = 0; h < halves; ++h) {
        signs[h] = (h & 1) != 0 ? -1.0 : 1.0;
        px[h] = nodeX[h / 2];
        py[h] = nodeY[h / 2];
    }
    for (int i = 0; i < count; ++i) {
        if (Quick) {
            field.Quick(px, py, fx, fy, halves);
        } else {
            field.Exact(px, py, fx, fy, halves);
        }
        kernels.StepAlongField(px, py, fx, fy, signs, halves);
        kernels.RoundHalfEven(px, roundedX, halves);
        kernels.RoundHalfEven(py, roundedY, halves);
        for (int h = 0; h < halves; ++h) {
            TPoint& point = slots[h / 2][((h & 1) != 0 ? count : 0) + i];
            point.X = roundedX[h];
            point.Y = roundedY[h];
        }
    }
}

} // namespace

void TMagnetBench::DrawGridStreak(TFastDIB& BMP, int32_t X, int32_t Y, int32_t N, bool Quick)
{
    // A streak of N holds N - 1 points per half; below 2 there is nothing to trace.
    if (N < 2) {
        return;
    }
    const int count = N - 1;
    std::vector<TPoint> points(2 * static_cast<size_t>(count));
    TPoint* slot = points.data();
    TraceStreaksTogether(TFieldBatch(*this), Quick, &X, &Y, &slot, 1, count);
    SmoothPolyline(BMP, slot, GridColour, count, GridPolylineStep);
    SmoothPolyline(BMP, slot + count, GridColour, count, GridPolylineStep);
}

void TMagnetBench::DrawGrid(TFastDIB& BMP, bool Quick)
{
    const int width = BMP.Width();
    const int height = BMP.AbsHeight();
    if (width <= 0 || height <= 0) {
        return;
    }
    // Nodes on and inside the surface's edges, columns outer and rows inner: that order is the
    // drawing order, and the overlapping streaks make it visible in the anti-aliased pixels.
    const int columns = width / GridSpacing + 1;
    const int rows = height / GridSpacing + 1;
    const int nodes = columns * rows;
    const int half = GridStreakLength - 1;
    const size_t pointsPerNode = 2 * static_cast<size_t>(half);

    // The tracing is the costly part and reads the scene only: it runs on all cores into one
    // buffer, a fixed slot per node. The drawing runs in node order, one streak after another, so
    // the frame is the same for every thread count. To keep the cores busy while streaks are
    // drawn, the nodes go in bands of whole columns: while the pool traces band b, the thread that
    // takes the first task draws band b - 1, whose slots are complete. The buffer only grows, and
    // every slot used is written before it is read.
    const size_t needed = static_cast<size_t>(nodes) * pointsPerNode;
    if (FGridPoints.size() < needed) {
        FGridPoints.resize(needed);
    }
    TPoint* buffer = FGridPoints.data();
    const int bands = std::min(columns, GridBands);
    auto bandStart = [&](int band) {
        return static_cast<int>(static_cast<int64_t>(columns) * band / bands) * rows;
    };
    auto drawNodes = [&](int first, int last) {
        for (int node = first; node < last; ++node) {
            const TPoint* slot = buffer + static_cast<size_t>(node) * pointsPerNode;
            DrawStreakHalf(BMP, slot, GridColour, half);
            DrawStreakHalf(BMP, slot + half, GridColour, half);
        }
    };
    // Tracing goes in blocks of a few node rows across the band's columns, each block's streaks
    // traced together in lock-step: neighbouring streaks read the same parts of the start-up tables
    // while those parts are still in the processor's cache. Which node is traced when does not
    // change any slot.
    const TFieldBatch field(*this);
    auto traceBlock = [&](int first, int last, int block) {
        const int bandColumns = (last - first) / rows;
        const int row0 = block * TracingBlockRows;
        const int blockRows = std::min(TracingBlockRows, rows - row0);
        int32_t nodeX[TFieldBatch::MaxPoints / 2];
        int32_t nodeY[TFieldBatch::MaxPoints / 2];
        TPoint* slots[TFieldBatch::MaxPoints / 2];
        int count = 0;
        auto flush = [&] {
            TraceStreaksTogether(field, Quick, nodeX, nodeY, slots, count, half);
            count = 0;
        };
        for (int column = 0; column < bandColumns; ++column) {
            for (int row = row0; row < row0 + blockRows; ++row) {
                const int node = first + column * rows + row;
                const int gx = (node / rows) * GridSpacing;
                const int gy = (node % rows) * GridSpacing;
                nodeX[count] = gx + FRandonGridOFFSet[static_cast<size_t>((2 * gy + gx) % 1000)];
                nodeY[count] = gy + FRandonGridOFFSet[static_cast<size_t>((2 * gx + gy) % 1000)];
                slots[count] = buffer + static_cast<size_t>(node) * pointsPerNode;
                if (++count == TFieldBatch::MaxPoints / 2) {
                    flush();
                }
            }
        }
        if (count > 0) {
            flush();
        }
    };
    const int blocksPerBand = (rows + TracingBlockRows - 1) / TracingBlockRows;
    // Round `band` traces band `band` (none after the last) and draws band `band` - 1 (none
    // before the first). Task 0 of a round with drawing is the drawing; the others trace a node.
    for (int band = 0; band <= bands; ++band) {
        const int first = band < bands ? bandStart(band) : nodes;
        const int last = band < bands ? bandStart(band + 1) : nodes;
        const int drawTasks = band > 0 ? 1 : 0;
        const int previous = band > 0 ? bandStart(band - 1) : 0;
        const int traceTasks = band < bands ? blocksPerBand : 0;
        ParallelFor(drawTasks + traceTasks, [&](int begin, int end) {
            for (int task = begin; task < end; ++task) {
                if (task < drawTasks) {
                    drawNodes(previous, first);
                } else {
                    traceBlock(first, last, task - drawTasks);
                }
            }
        });
    }
}
