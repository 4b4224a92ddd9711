#pragma once

#include <cstdint>

// How much larger the work area shows the bench: 100 %, 150 % or 200 %. The bench is computed at
// the work area's size divided by the zoom (rounded down to whole pixels), with every rule and
// picture as at that size, and shown scaled up; pointer positions are divided back.
struct TZoom {
    int Numerator = 1;
    int Denominator = 1;

    int Percent() const { return 100 * Numerator / Denominator; }
    bool IsOne() const { return Numerator == Denominator; }
    friend bool operator==(const TZoom&, const TZoom&) = default;
};

constexpr TZoom Zoom100{1, 1};
constexpr TZoom Zoom150{3, 2};
constexpr TZoom Zoom200{2, 1};
// The levels, smallest first.
constexpr TZoom ZoomLevels[] = {Zoom100, Zoom150, Zoom200};

// The level of `percent` (100, 150 or 200); false for any other value.
bool ZoomFromPercent(int percent, TZoom& zoom);

// The bench's length for a shown length of `shown` window pixels: shown / zoom, rounded down
// (0 for a length of 0 or below).
int BenchLength(int shown, TZoom zoom);

// The bench pixel that contains shown pixel `shown` (any value, negative ones too): the floor of
// shown / zoom. The inverse of how the picture is scaled up, so a click lands on the bench pixel
// drawn under the pointer.
int32_t BenchCoordinate(int32_t shown, TZoom zoom);
