/*
 * Widens a thin anti-aliased drawing into a coloured band with a rim and blends it into the
 * picture, in two passes over rows, each split by ParallelFor. The first pass turns each ink row
 * into coverage and stores that row's maxima over the core and edge spans in the caller's core and
 * edge buffers. The second pass takes the maxima of those buffers down each column and does the
 * blends. The second pass reads rows other than its own, so every row of the first pass must be
 * written before it starts.
 */
#include "raster/InkComposite.h"

#include "support/WorkerPool.h"

#include <algorithm>

namespace {

// The memory row of the row `y` counted from the top.
int RowFromTop(const TFastDIB& bmp, int y) { return bmp.Height() > 0 ? bmp.AbsHeight() - 1 - y : y; }

// The darkest channel decides: a pixel (200, 100, 50) has coverage 255 - 50 = 205, white has 0 and
// black has 255.
uint8_t Coverage(TFColor c) { return static_cast<uint8_t>(255 - std::min({c.r, c.g, c.b})); }

uint8_t Blend(uint8_t p, uint8_t c, unsigned a)
{
    // A rounded mix by a out of 255: with p 0, c 255 and a 128, this gives (32640 + 127) / 255 =
    // 128.
    return static_cast<uint8_t>((p * (255u - a) + c * a + 127u) / 255u);
}

TFColor Blend(TFColor p, TFColor c, unsigned a)
{
    return TFColor{Blend(p.b, c.b, a), Blend(p.g, c.g, a), Blend(p.r, c.r, a)};
}

} // namespace

void CompositeInk(TFastDIB& picture, const TFastDIB& ink, const TInkStyle& style, std::vector<uint8_t>& core,
                  std::vector<uint8_t>& edge)
{
    // Only the overlap of the two surfaces is processed, and this width is the row stride of both
    // buffers.
    const int width = std::min(picture.Width(), ink.Width());
    const int height = std::min(picture.AbsHeight(), ink.AbsHeight());
    if (width <= 0 || height <= 0) {
        return;
    }
    const int coreFrom = std::clamp(style.CoreFrom, -8, 0);
    const int coreTo = std::clamp(style.CoreTo, 0, 8);
    const int edgeWidth = std::clamp(style.EdgeWidth, 0, 8);
    const unsigned alpha = static_cast<unsigned>(std::clamp(style.CoreAlpha, 0, 255));
    const int edgeFrom = coreFrom - edgeWidth;
    const int edgeTo = coreTo + edgeWidth;
    const size_t pixels = static_cast<size_t>(width) * static_cast<size_t>(height);
    // The buffers only grow, so a smaller later picture reuses the memory; bytes beyond width x
    // height are neither read nor written.
    if (core.size() < pixels) {
        core.resize(pixels);
    }
    if (edge.size() < pixels) {
        edge.resize(pixels);
    }

    // Across: the largest coverage over each pixel's span of the row, for the core and the edge.
    ParallelFor(height, [&](int begin, int end) {
        // One coverage row per worker chunk, reused for every row in that chunk.
        std::vector<uint8_t> row(static_cast<size_t>(width));
        for (int y = begin; y < end; ++y) {
            const TFColor* source = ink.Pixels24(RowFromTop(ink, y));
            for (int x = 0; x < width; ++x) {
                row[static_cast<size_t>(x)] = Coverage(source[x]);
            }
            uint8_t* coreRow = core.data() + static_cast<size_t>(y) * static_cast<size_t>(width);
            uint8_t* edgeRow = edge.data() + static_cast<size_t>(y) * static_cast<size_t>(width);
            for (int x = 0; x < width; ++x) {
                uint8_t c = 0;
                for (int k = std::max(0, x + coreFrom); k <= std::min(width - 1, x + coreTo); ++k) {
                    c = std::max(c, row[static_cast<size_t>(k)]);
                }
                // Starting from the core maximum keeps the edge at least as strong as the core,
                // even when EdgeWidth is 0 and both spans are the same.
                uint8_t e = c;
                for (int k = std::max(0, x + edgeFrom); k <= std::min(width - 1, x + edgeTo); ++k) {
                    e = std::max(e, row[static_cast<size_t>(k)]);
                }
                coreRow[x] = c;
                edgeRow[x] = e;
            }
        }
    });
    // Down: the largest over each pixel's span of the column, then the two blends.
    ParallelFor(height, [&](int begin, int end) {
        for (int y = begin; y < end; ++y) {
            TFColor* target = picture.Pixels24(RowFromTop(picture, y));
            for (int x = 0; x < width; ++x) {
                unsigned e = 0;
                for (int k = std::max(0, y + edgeFrom); k <= std::min(height - 1, y + edgeTo); ++k) {
                    e = std::max<unsigned>(e, edge[static_cast<size_t>(k) * static_cast<size_t>(width) +
                                                   static_cast<size_t>(x)]);
                }
                // The edge square contains the core square, so a zero edge means a zero core too,
                // and the pixel is left unchanged.
                if (e == 0) {
                    continue;
                }
                unsigned c = 0;
                for (int k = std::max(0, y + coreFrom); k <= std::min(height - 1, y + coreTo); ++k) {
                    c = std::max<unsigned>(c, core[static_cast<size_t>(k) * static_cast<size_t>(width) +
                                                   static_cast<size_t>(x)]);
                }
                TFColor p = target[x];
                if (edgeWidth > 0) {
                    p = Blend(p, style.Edge, e);
                }
                // The core coverage is first scaled by CoreAlpha: coverage 255 with alpha 128
                // gives (32640 + 127) / 255 = 128.
                target[x] = Blend(p, style.Core, (c * alpha + 127u) / 255u);
            }
        }
    });
}
