#include "raster/SurfaceScaling.h"

#include "raster/FastDIB.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

namespace {

// One target column's (or row's) two source samples and the second one's weight, out of `scale`.
struct TSample {
    int First = 0;
    int Second = 0;
    int Weight = 0;
};

// The samples of target positions 0..targetLength-1 over a source of sourceLength pixels.
std::vector<TSample> Samples(int targetLength, int sourceLength, int numerator, int denominator, bool nearest)
{
    std::vector<TSample> samples(static_cast<size_t>(std::max(0, targetLength)));
    const int64_t scale = 2 * static_cast<int64_t>(numerator);
    for (int t = 0; t < targetLength; ++t) {
        TSample& s = samples[static_cast<size_t>(t)];
        if (nearest) {
            s.First = std::min(static_cast<int>(static_cast<int64_t>(t) * denominator / numerator), sourceLength - 1);
            s.Second = s.First;
            continue;
        }
        // The sample's position in units of 1 / scale source pixels: (2t + 1) * den - num.
        const int64_t position = (2 * static_cast<int64_t>(t) + 1) * denominator - numerator;
        if (position < 0) {
            s.First = 0;
        } else {
            const int64_t whole = position / scale;
            if (whole >= sourceLength - 1) {
                s.First = sourceLength - 1;
            } else {
                s.First = static_cast<int>(whole);
                s.Weight = static_cast<int>(position - whole * scale);
            }
        }
        s.Second = std::min(s.First + 1, sourceLength - 1);
    }
    return samples;
}

// value / divisor for value >= 0, rounded to the nearest integer, halves to the even one.
int DivideRounded(int value, int divisor)
{
    int quotient = value / divisor;
    const int twice = 2 * (value - quotient * divisor);
    if (twice > divisor || (twice == divisor && (quotient & 1) != 0)) {
        ++quotient;
    }
    return quotient;
}

} // namespace

void ScaleSurfaceUp(const TFastDIB& source, TFastDIB& target, int targetWidth, int targetHeight, int numerator,
                    int denominator)
{
    target.SetSize(targetWidth, targetHeight, 24);
    const int tw = target.Width();
    const int th = target.Height();
    if (tw <= 0 || th <= 0) {
        return;
    }
    const int sw = source.Width();
    const int sh = source.Height();
    if (sw <= 0 || sh <= 0 || numerator <= 0 || denominator <= 0) {
        for (int row = 0; row < th; ++row) {
            std::memset(target.Scanline(row), 0xFF, static_cast<size_t>(tw) * 3);
        }
        return;
    }
    const bool nearest = numerator % denominator == 0;
    const std::vector<TSample> columns = Samples(tw, sw, numerator, denominator, nearest);
    const std::vector<TSample> rows = Samples(th, sh, numerator, denominator, nearest);
    if (nearest) {
        for (int y = 0; y < th; ++y) {
            // Rows counted from the top; the surfaces keep their bottom row first in memory.
            const TFColor* in = source.Pixels24(sh - 1 - rows[static_cast<size_t>(y)].First);
            TFColor* out = target.Pixels24(th - 1 - y);
            for (int x = 0; x < tw; ++x) {
                out[x] = in[columns[static_cast<size_t>(x)].First];
            }
        }
        return;
    }
    // Bilinear: each source row is blended across once into its weighted column sums (a * wx0 +
    // b * wx1 per channel, not yet divided), kept while consecutive target rows use it; each
    // target pixel then combines two such rows and divides once, through a table of the rounded
    // quotients.
    const int scale = 2 * numerator;
    const int total = scale * scale;
    std::vector<uint8_t> rounded(static_cast<size_t>(255 * total + 1));
    for (int value = 0; value <= 255 * total; ++value) {
        rounded[static_cast<size_t>(value)] = static_cast<uint8_t>(DivideRounded(value, total));
    }
    const size_t sums = static_cast<size_t>(tw) * 3;
    std::vector<int> rowSums[2] = {std::vector<int>(sums), std::vector<int>(sums)};
    int rowOf[2] = {-1, -1};
    const auto sumsOf = [&](int sourceRow) -> const std::vector<int>& {
        for (int k = 0; k < 2; ++k) {
            if (rowOf[k] == sourceRow) {
                return rowSums[k];
            }
        }
        // Replace the row that is not the other one in use: rows only move downwards.
        const int k = rowOf[0] < rowOf[1] ? 0 : 1;
        rowOf[k] = sourceRow;
        const TFColor* in = source.Pixels24(sh - 1 - sourceRow);
        int* sum = rowSums[k].data();
        for (int x = 0; x < tw; ++x) {
            const TSample& c = columns[static_cast<size_t>(x)];
            const int w1 = c.Weight;
            const int w0 = scale - w1;
            const TFColor& a = in[c.First];
            const TFColor& b = in[c.Second];
            sum[3 * x] = a.b * w0 + b.b * w1;
            sum[3 * x + 1] = a.g * w0 + b.g * w1;
            sum[3 * x + 2] = a.r * w0 + b.r * w1;
        }
        return rowSums[k];
    };
    for (int y = 0; y < th; ++y) {
        const TSample& r = rows[static_cast<size_t>(y)];
        const int* upper = sumsOf(r.First).data();
        const int* lower = sumsOf(r.Second).data();
        const int wy1 = r.Weight;
        const int wy0 = scale - wy1;
        uint8_t* out = reinterpret_cast<uint8_t*>(target.Pixels24(th - 1 - y));
        for (size_t i = 0; i < sums; ++i) {
            out[i] = rounded[static_cast<size_t>(upper[i] * wy0 + lower[i] * wy1)];
        }
    }
}
