// The field-strength map: every 2 x 2 block of pixels shaded pure green by the logarithm of the
// total field's strength at its top-left pixel.
#include "bench/MagnetBench.h"

#include "bench/FieldBatch.h"

#include "raster/FastDIB.h"
#include "support/WorkerPool.h"

#include <algorithm>
#include <vector>

namespace {

// The memory row of the picture row y (0 = top) of a surface of absHeight rows.
inline int MemoryRow(const TFastDIB& BMP, int y)
{
    return BMP.Height() > 0 ? BMP.AbsHeight() - 1 - y : y;
}

inline TFColor MapColour(int intensity)
{
    return TFColor{0, static_cast<uint8_t>(intensity), 0};
}

} // namespace

double TMagnetBench::FieldMagnitudeSquared(double x, double y)
{
    double fx = 0.0;
    double fy = 0.0;
    GetOverallCurrentFieldVector(x, y, fx, fy);
    return fx * fx + fy * fy;
}

double TMagnetBench::FieldMagnitudeSquaredQuick(double x, double y)
{
    double fx = 0.0;
    double fy = 0.0;
    GetOverallCurrentFieldVectorQuick(x, y, fx, fy);
    return fx * fx + fy * fy;
}

int TMagnetBench::IntensityIndex(double v) const
{
    // v is a squared magnitude. The table holds 25 thresholds per factor of 10; the result is the
    // largest i with FIntensityLUT[i] <= v, found by comparisons only, so the colour of a pixel
    // never depends on how a logarithm rounds. Only entries 1 to 254 are compared with. The
    // negated test sends NaN (a sum that overflowed) to black instead of letting it fall through
    // the search.
    if (!(v >= FIntensityLUT[1])) {
        return 0;
    }
    if (v > FIntensityLUT[254]) {
        return 255;
    }
    int lo = 0;
    int mid = 127;
    int hi = 255;
    for (;;) {
        if (v < FIntensityLUT[static_cast<size_t>(mid)]) {
            if (mid - lo < 2) {
                return lo;
            }
            hi = mid;
        } else {
            if (hi - mid < 2) {
                return mid;
            }
            lo = mid;
        }
        mid = lo + (hi - lo) / 2;
    }
}

void TMagnetBench::DrawFieldMap(TFastDIB& BMP, bool Quick)
{
    const int width = BMP.Width();
    const int height = BMP.AbsHeight();
    if (width <= 0 || height <= 0) {
        return;
    }
    const int blockColumns = width / 2;
    const int blockRows = height / 2;
    const bool oddWidth = (width & 1) != 0;
    const bool oddHeight = (height & 1) != 0;
    const TFieldBatch field(*this);

    // Task c < blockColumns paints block column c (two picture columns, plus the bottom row when
    // the height is odd); task blockColumns, present only for an odd width, paints the right edge
    // column. Every pixel depends only on its own sample, so the tasks may run on any thread in any
    // order. With both sizes odd the bottom-right pixel belongs to no task and keeps its content.
    // Columns rather than rows: the field caches are stored column by column, so the samples of a
    // task read them in order. A column's samples are summed in runs of up to MaxPoints.
    const int tasks = blockColumns + (oddWidth ? 1 : 0);
    std::vector<TFColor*> rowPointers(static_cast<size_t>(height));
    for (int y = 0; y < height; ++y) {
        rowPointers[static_cast<size_t>(y)] = BMP.Pixels24(MemoryRow(BMP, y));
    }
    ParallelFor(tasks, [&](int begin, int end) {
        double xs[TFieldBatch::MaxPoints];
        double ys[TFieldBatch::MaxPoints];
        double fx[TFieldBatch::MaxPoints];
        double fy[TFieldBatch::MaxPoints];
        for (int c = begin; c < end; ++c) {
            const bool blockColumn = c < blockColumns;
            const int x = blockColumn ? 2 * c : width - 1;
            // Samples: y = 0, 2, 4, ... for every block row, then the odd bottom row of a block
            // column.
            const int samples = blockRows + (blockColumn && oddHeight ? 1 : 0);
            for (int first = 0; first < samples; first += TFieldBatch::MaxPoints) {
                const int count = std::min(TFieldBatch::MaxPoints, samples - first);
                for (int k = 0; k < count; ++k) {
                    const int r = first + k;
                    xs[k] = x;
                    ys[k] = r < blockRows ? 2 * r : height - 1;
                }
                if (Quick) {
                    field.Quick(xs, ys, fx, fy, count);
                } else {
                    field.Exact(xs, ys, fx, fy, count);
                }
                for (int k = 0; k < count; ++k) {
                    const int r = first + k;
                    const TFColor colour = MapColour(IntensityIndex(fx[k] * fx[k] + fy[k] * fy[k]));
                    if (r < blockRows) {
                        TFColor* upper = rowPointers[static_cast<size_t>(2 * r)];
                        TFColor* lower = rowPointers[static_cast<size_t>(2 * r + 1)];
                        upper[x] = colour;
                        lower[x] = colour;
                        if (blockColumn) {
                            upper[x + 1] = colour;
                            lower[x + 1] = colour;
                        }
                    } else {
                        TFColor* bottom = rowPointers[static_cast<size_t>(height - 1)];
                        bottom[x] = colour;
                        bottom[x + 1] = colour;
                    }
                }
            }
        }
    });
}
