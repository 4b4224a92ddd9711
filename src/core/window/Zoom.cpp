#include "window/Zoom.h"

bool ZoomFromPercent(int percent, TZoom& zoom)
{
    for (const TZoom level : ZoomLevels) {
        if (level.Percent() == percent) {
            zoom = level;
            return true;
        }
    }
    return false;
}

int BenchLength(int shown, TZoom zoom)
{
    if (shown <= 0) {
        return 0;
    }
    return static_cast<int>(static_cast<int64_t>(shown) * zoom.Denominator / zoom.Numerator);
}

int32_t BenchCoordinate(int32_t shown, TZoom zoom)
{
    // Floor of a signed quotient: C++ division truncates toward zero, so step down for negative
    // values that do not divide evenly.
    const int64_t product = static_cast<int64_t>(shown) * zoom.Denominator;
    int64_t quotient = product / zoom.Numerator;
    if (product % zoom.Numerator != 0 && product < 0) {
        --quotient;
    }
    return static_cast<int32_t>(quotient);
}
