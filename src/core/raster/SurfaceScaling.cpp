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
    const int scale = 2 * numerator;
    const int total = scale * scale;
    for (int y = 0; y < th; ++y) {
        // Rows counted from the top; the surfaces keep their bottom row first in memory.
        const TSample& r = rows[static_cast<size_t>(y)];
        TFColor* out = target.Pixels24(th - 1 - y);
        const TFColor* upper = source.Pixels24(sh - 1 - r.First);
        if (nearest) {
            for (int x = 0; x < tw; ++x) {
                out[x] = upper[columns[static_cast<size_t>(x)].First];
            }
            continue;
        }
        const TFColor* lower = source.Pixels24(sh - 1 - r.Second);
        const int wy1 = r.Weight;
        const int wy0 = scale - wy1;
        for (int x = 0; x < tw; ++x) {
            const TSample& c = columns[static_cast<size_t>(x)];
            const int wx1 = c.Weight;
            const int wx0 = scale - wx1;
            const TFColor& p00 = upper[c.First];
            const TFColor& p01 = upper[c.Second];
            const TFColor& p10 = lower[c.First];
            const TFColor& p11 = lower[c.Second];
            auto blend = [&](uint8_t a, uint8_t b, uint8_t cc, uint8_t d) {
                const int sum = (a * wx0 + b * wx1) * wy0 + (cc * wx0 + d * wx1) * wy1;
                return static_cast<uint8_t>(DivideRounded(sum, total));
            };
            out[x] = TFColor{blend(p00.b, p01.b, p10.b, p11.b), blend(p00.g, p01.g, p10.g, p11.g),
                             blend(p00.r, p01.r, p10.r, p11.r)};
        }
    }
}
