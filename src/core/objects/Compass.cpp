#include "objects/Compass.h"

#include "raster/FastDIB.h"
#include "support/Random.h"

#include <algorithm>
#include <cmath>
#include <limits>

TCompass::TCompass()
    : TExperimentalObject(TObjectKind::Compass)
{
    SetWidth(32);
    SetHeight(32);
}

TCompass::~TCompass() = default;

bool TCompass::CheckIsInside(double X, double Y)
{
    const double dx = X - (FWidth / 2 + FLeft);
    const double dy = Y - (FHeight / 2 + FTop);
    return dx * dx + dy * dy < 256.0;
}

void TCompass::RestoreNeedle(double Vx, double Vy)
{
    FVx = Vx;
    FVy = Vy;
    RebuildNeedleCache();
}

void TCompass::SetVector(double X, double Y)
{
    const double sumOfSquares = X * X + Y * Y;
    FFieldStrength = std::sqrt(sumOfSquares);
    if (sumOfSquares >= std::numeric_limits<double>::min() && std::isfinite(sumOfSquares)) {
        FFieldStrength = 1.0 / FFieldStrength;
        FVx = X * FFieldStrength;
        FVy = Y * FFieldStrength;
    } else if (std::isfinite(X) && std::isfinite(Y) && (X != 0.0 || Y != 0.0)) {
        // A field whose squares underflow (below about 1e-154) or overflow (above about 1e154)
        // still has a direction, but the plain sum of squares loses it: a subnormal sum keeps few
        // significant bits, an infinite one none. Scaled by a power of two (exact) so that the
        // larger component lies in [1, 2), the same normalisation gives a needle of unit length.
        // FFieldStrength stays the reciprocal of the magnitude, within the finite doubles.
        const int exponent = std::ilogb(std::max(std::fabs(X), std::fabs(Y)));
        const double x = std::scalbn(X, -exponent);
        const double y = std::scalbn(Y, -exponent);
        const double reciprocal = 1.0 / std::sqrt(x * x + y * y);
        FVx = x * reciprocal;
        FVy = y * reciprocal;
        FFieldStrength = std::min(std::scalbn(reciprocal, -exponent), std::numeric_limits<double>::max());
    } else {
        // No field, or one that is not a number: no strength, and the needle takes a random
        // whole degree.
        FFieldStrength = 0.0;
        const int n = RandomInt(0, 360);
        const double phi = n * Pi / 180.0;
        FVx = std::sin(phi);
        FVy = std::cos(phi);
    }
    RebuildNeedleCache();
}
