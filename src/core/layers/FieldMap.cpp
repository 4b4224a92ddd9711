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

    // Two phases. First the samples, column by column (the field caches are stored column by
    // column, so a column's samples read them in order), in runs of up to MaxPoints; their colours
    // go into FMapColours, one row of samples after another. Then the pixels, in bands of whole
    // rows, so that each thread writes its own rows of the frame from start to end. Column
    // c < blockColumns is block column c (two picture columns, plus the bottom row when the height
    // is odd); column blockColumns, present only for an odd width, is the right edge column. Every
    // pixel depends only on its own sample, so both phases may run on any thread in any order.
    // With both sizes odd the bottom-right pixel belongs to no sample and keeps its content.
    const int columns = blockColumns + (oddWidth ? 1 : 0);
    const int sampleRows = blockRows + (oddHeight ? 1 : 0);
    FMapColours.resize(static_cast<size_t>(columns) * static_cast<size_t>(sampleRows));
    TFColor* colours = FMapColours.data();
    ParallelFor(columns, [&](int begin, int end) {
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
                    colours[static_cast<size_t>(first + k) * static_cast<size_t>(columns) + static_cast<size_t>(c)] =
                        MapColour(IntensityIndex(fx[k] * fx[k] + fy[k] * fy[k]));
                }
            }
        }
    });
    ParallelFor(sampleRows, [&](int begin, int end) {
        for (int r = begin; r < end; ++r) {
            const TFColor* row = colours + static_cast<size_t>(r) * static_cast<size_t>(columns);
            if (r < blockRows) {
                TFColor* upper = BMP.Pixels24(MemoryRow(BMP, 2 * r));
                TFColor* lower = BMP.Pixels24(MemoryRow(BMP, 2 * r + 1));
                // The upper row block by block, then the lower row as a copy of it. A block's two
                // pixels are six bytes, written as one eight-byte store whose last two bytes the
                // next block overwrites; the last blocks, where eight bytes would reach past the
                // row's pixels (into its padding or the next row), are written as six.
                const int wideBlocks = 3 * width < 8 ? 0 : std::min(blockColumns, (3 * width - 8) / 6 + 1);
                uint8_t* bytes = reinterpret_cast<uint8_t*>(upper);
                int c = 0;
                for (; c < wideBlocks; ++c) {
                    const TFColor colour = row[c];
                    const uint8_t pair[8] = {colour.b, colour.g, colour.r, colour.b, colour.g, colour.r, 0, 0};
                    std::memcpy(bytes + 6 * static_cast<size_t>(c), pair, sizeof pair);
                }
                for (; c < blockColumns; ++c) {
                    const TFColor pair[2] = {row[c], row[c]};
                    std::memcpy(upper + 2 * c, pair, sizeof pair);
                }
                if (oddWidth) {
                    upper[width - 1] = row[blockColumns];
                }
                std::memcpy(lower, upper, 3 * static_cast<size_t>(width));
            } else {
                TFColor* bottom = BMP.Pixels24(MemoryRow(BMP, height - 1));
                for (int c = 0; c < blockColumns; ++c) {
                    bottom[2 * c] = row[c];
                    bottom[2 * c + 1] = row[c];
                }
            }
        }
    });
}
