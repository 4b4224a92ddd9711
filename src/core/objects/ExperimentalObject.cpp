/*
 * Clamps each side of the bench box and stores it, calling BoundsChanged only when a stored value
 * really changes, and pulls an object whose centre strays off the bench back onto the nearest
 * edge. SetBounds runs the four setters in turn, so one call can raise BoundsChanged up to four
 * times.
 */
#include "objects/ExperimentalObject.h"

namespace {

int32_t ClampCoordinate(int32_t value)
{
    if (value > TExperimentalObject::MaxCoordinate) {
        return TExperimentalObject::MaxCoordinate;
    }
    if (value < -TExperimentalObject::MaxCoordinate) {
        return -TExperimentalObject::MaxCoordinate;
    }
    return value;
}

} // namespace

void TExperimentalObject::SetLeft(int32_t value)
{
    value = ClampCoordinate(value);
    if (value == FLeft) {
        return;
    }
    FLeft = value;
    BoundsChanged();
}

void TExperimentalObject::SetTop(int32_t value)
{
    value = ClampCoordinate(value);
    if (value == FTop) {
        return;
    }
    FTop = value;
    BoundsChanged();
}

void TExperimentalObject::SetWidth(int32_t value)
{
    value = ClampCoordinate(value);
    if (value == FWidth) {
        return;
    }
    FWidth = value;
    BoundsChanged();
}

void TExperimentalObject::SetHeight(int32_t value)
{
    value = ClampCoordinate(value);
    if (value == FHeight) {
        return;
    }
    FHeight = value;
    BoundsChanged();
}

void TExperimentalObject::SetBounds(int32_t left, int32_t top, int32_t width, int32_t height)
{
    SetLeft(left);
    SetTop(top);
    SetWidth(width);
    SetHeight(height);
}

void TExperimentalObject::CheckWithinBounds(int32_t MaxX, int32_t MaxY)
{
    // In 64 bits: Left lies within +-2^30 and the sides within a few thousand pixels.
    int64_t l = FLeft;
    int64_t t = FTop;
    const int64_t centreX = l + FWidth / 2;
    const int64_t centreY = t + FHeight / 2;
    if (centreX < 0) {
        // Division truncates toward zero, so for Width 33 this gives Left -16 and centre -16 + 16
        // = 0, exactly on the edge.
        l = (-FWidth) / 2;
    } else if (centreX > MaxX) {
        // This puts the centre exactly on MaxX for odd and even widths alike.
        l = static_cast<int64_t>(MaxX) - FWidth / 2;
    }
    if (centreY < 0) {
        t = (-FHeight) / 2;
    } else if (centreY > MaxY) {
        t = static_cast<int64_t>(MaxY) - FHeight / 2;
    }
    if (l != FLeft || t != FTop) {
        SetBounds(static_cast<int32_t>(l), static_cast<int32_t>(t), FWidth, FHeight);
    }
}

bool TExperimentalObject::IsInRotationButton(double, double)
{
    // Objects without a handle never report a hit; TMagnet overrides this.
    return false;
}
