#pragma once

#include "raster/Color.h"
#include "raster/FastDIB.h"

#include <cstdint>
#include <vector>

// Laying a thin drawing over a picture thick and in colour: the drawing is made black, anti-
// aliased, on a white "ink" surface of the picture's size, and each ink pixel's darkness becomes
// its coverage (0 white to 255 black). The coverage is widened by a maximum over a square
// around each pixel, once for the core and once, wider, for a contrasting edge, and the picture
// is blended with the edge colour by the edge coverage and then with the core colour by the core
// coverage: a one-pixel line becomes a band of the core colour with a rim of the edge colour, and
// keeps its soft sides.
//
// The core square spans offsets CoreFrom..CoreTo on both axes (y from the top), so its width is
// CoreTo - CoreFrom + 1 pixels; the edge square reaches EdgeWidth pixels further on every side (0:
// no edge). A CoreAlpha below 255 lets the picture show through the core. Blending is integer: (p (255 - a) + c a + 127) / 255 per channel.
//
// Every pixel's result depends on its neighbourhood of the ink only, so the rows are done on all
// cores with the same result for every thread count. `core` and `edge` are scratch buffers, kept
// by the caller from picture to picture; they grow to one byte per pixel each.
struct TInkStyle {
    TFColor Core{};
    int CoreFrom = 0; // -8 to 0
    int CoreTo = 0;   // 0 to 8
    TFColor Edge{};
    int EdgeWidth = 0; // 0 to 8
    int CoreAlpha = 255; // 0 to 255: the core's coverage is scaled by CoreAlpha / 255 (rounded)
};

void CompositeInk(TFastDIB& picture, const TFastDIB& ink, const TInkStyle& style, std::vector<uint8_t>& core,
                  std::vector<uint8_t>& edge);
