/*
 * Adds the same horizontal vector, +B0 or -B0 by flip state, to whatever the caller has already
 * put in Fx, and leaves Fy alone. It has no inside area and always reports zero force and torque,
 * so it never pushes or moves. A double-click flips the sign and raises the change notification.
 */
#include "objects/UniformMagneticField.h"

TUniformMagneticField::TUniformMagneticField(double aFieldStrength)
    : TMagneticObject(TObjectKind::UniformField)
    , FUniformFieldStrength(aFieldStrength)
{
    FIsUniformField = true;
}

void TUniformMagneticField::GetCurrentFieldVector(double, double, double& Fx, double&)
{
    if (FIsFlipped) {
        Fx = Fx - FUniformFieldStrength;
    } else {
        Fx = Fx + FUniformFieldStrength;
    }
}

void TUniformMagneticField::GetDipoleFieldVector(double X, double Y, double& Fx, double& Fy)
{
    double gx = 0.0;
    double gy = 0.0;
    GetCurrentFieldVector(X, Y, gx, gy);
    // The dipole-scale field is 400 times the current-scale one, built from zero. With the
    // standard 0.1 unflipped, it adds 40 to Fx and nothing to Fy.
    Fx = Fx + 400.0 * gx;
    Fy = Fy + 400.0 * gy;
}

TFieldKernelSource TUniformMagneticField::DescribeForKernels() const
{
    // Its own strength B0, not the inherited one; no frame (the field is the same everywhere).
    TFieldKernelSource source;
    source.Kind = TFieldKernelKind::Uniform;
    source.Strength = FUniformFieldStrength;
    source.Flipped = FIsFlipped;
    return source;
}

bool TUniformMagneticField::CheckIsInside(double, double)
{
    return false;
}

bool TUniformMagneticField::CheckIsInsideFuture(double, double)
{
    return false;
}

void TUniformMagneticField::CalculateForce(double& Fx, double& Fy, double& Torque)
{
    Fx = 0.0;
    Fy = 0.0;
    Torque = 0.0;
}

void TUniformMagneticField::DblClick()
{
    FIsFlipped = !FIsFlipped;
    RaiseOnChanged();
}
