// The field-strength map: every 2 x 2 block of pixels shaded pure green by the logarithm of the
// total field's strength at its top-left pixel.
#include "bench/MagnetBench.h"

#include "bench/FieldBatch.h"

#include "raster/FastDIB.h"
#include "support/WorkerPool.h"

#include <algorithm>
#include <cstring>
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
    // The search starts at the entry of v's range of the bucket table and moves up while the next
    // entry is still at most v; the answer is decided by the same comparisons with the stored
    // entries as a bisection would make.
    int i = FIntensityBuckets[static_cast<size_t>(IntensityKey(v) - FIntensityKeyBase)];
    while (i < 254 && FIntensityLUT[static_cast<size_t>(i) + 1] <= v) {
        ++i;
    }
    return i;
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

    // Samples are taken column by column (the field caches are stored column by column, so a
    // column's samples read them in order), in groups of GroupColumns columns whose colours are
    // kept and then written row by row. Column c < blockColumns is block column c (two picture
    // columns, plus the bottom row when the height is odd); column blockColumns, present only for
    // an odd width, is the right edge column. Every pixel depends only on its own sample, so the
    // groups may run on any thread in any order. With both sizes odd the bottom-right pixel belongs
    // to no column and keeps its content. A column's samples are summed in runs of up to
    // MaxPoints.
    constexpr int GroupColumns = 16;
    const int columns = blockColumns + (oddWidth ? 1 : 0);
    const int groups = (columns + GroupColumns - 1) / GroupColumns;
    const int sampleRows = blockRows + (oddHeight ? 1 : 0);
    std::vector<TFColor*> rowPointers(static_cast<size_t>(height));
    for (int y = 0; y < height; ++y) {
        rowPointers[static_cast<size_t>(y)] = BMP.Pixels24(MemoryRow(BMP, y));
    }
    ParallelFor(groups, [&](int begin, int end) {
        double xs[TFieldBatch::MaxPoints];
        double ys[TFieldBatch::MaxPoints];
        double fx[TFieldBatch::MaxPoints];
        double fy[TFieldBatch::MaxPoints];
        std::vector<TFColor> colours(static_cast<size_t>(GroupColumns) * static_cast<size_t>(sampleRows));
        for (int group = begin; group < end; ++group) {
            const int c0 = group * GroupColumns;
            const int c1 = std::min(columns, c0 + GroupColumns);
            for (int c = c0; c < c1; ++c) {
                const bool blockColumn = c < blockColumns;
                const int x = blockColumn ? 2 * c : width - 1;
                // Samples: y = 0, 2, 4, ... for every block row, then the odd bottom row of a block
                // column.
                const int samples = blockRows + (blockColumn && oddHeight ? 1 : 0);
                TFColor* column = colours.data() + static_cast<size_t>(c - c0) * static_cast<size_t>(sampleRows);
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
                        column[first + k] = MapColour(IntensityIndex(fx[k] * fx[k] + fy[k] * fy[k]));
                    }
                }
            }
            // The group's pixels, row after row.
            for (int r = 0; r < blockRows; ++r) {
                TFColor* upper = rowPointers[static_cast<size_t>(2 * r)];
                TFColor* lower = rowPointers[static_cast<size_t>(2 * r + 1)];
                for (int c = c0; c < c1; ++c) {
                    const TFColor colour = colours[static_cast<size_t>(c - c0) * static_cast<size_t>(sampleRows) + r];
                    if (c < blockColumns) {
                        // Two pixels of one colour as one six-byte copy per row.
                        const TFColor pair[2] = {colour, colour};
                        std::memcpy(upper + 2 * c, pair, sizeof pair);
                        std::memcpy(lower + 2 * c, pair, sizeof pair);
                    } else {
                        upper[width - 1] = colour;
                        lower[width - 1] = colour;
                    }
                }
            }
            if (oddHeight) {
                TFColor* bottom = rowPointers[static_cast<size_t>(height - 1)];
                for (int c = c0; c < std::min(c1, blockColumns); ++c) {
                    const TFColor colour =
                        colours[static_cast<size_t>(c - c0) * static_cast<size_t>(sampleRows) + blockRows];
                    bottom[2 * c] = colour;
                    bottom[2 * c + 1] = colour;
                }
            }
        }
    });
}
