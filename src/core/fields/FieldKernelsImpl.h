// The batch kernels' bodies. Included by one translation unit per instruction set, each compiled
// with its own target flags and defining FERROVANE_KERNEL_NAMESPACE; nothing else includes it.
//
// Written as plain loops over the points with one source's numbers held fixed, so the compiler
// can vectorise across points. Every branch of the per-point routines is a selection between
// values computed unconditionally (a division by zero in an unselected lane is harmless), and
// each expression keeps the operand order of the per-point routine it mirrors.
#include "fields/FieldKernels.h"
#include "objects/FieldTables.h"

#include <cmath>
#include <cstddef>

namespace FERROVANE_KERNEL_NAMESPACE {

namespace {

constexpr double Shift = 4503599627370496.0; // 2^52: adding and subtracting it rounds halves to even

// |v| rounded (halves to even) and capped at 1000; NaN reads the edge. As TableIndex.
inline int Index(double v)
{
    double c = std::fabs(v);
    c = c < 1000.0 ? c : 1000.0;
    return static_cast<int>((c + Shift) - Shift);
}

void AddQuickMagnet(const TFieldKernelSource& s, const double* __restrict X, const double* __restrict Y, double* __restrict Fx,
                    double* __restrict Fy, int n)
{
    // The table as pairs of doubles (x, y): plain double loads vectorise as gathers.
    const double* __restrict table = &FieldTableData::Magnet->x;
    const double cx = s.CentreX;
    const double cy = s.CentreY;
    const double c = s.Cos;
    const double sn = s.Sin;
    for (int k = 0; k < n; ++k) {
        const double x0 = X[k] - cx;
        const double y0 = Y[k] - cy;
        const double x = x0 * c + y0 * sn;
        const double y = -x0 * sn + y0 * c;
        const double gx = c * Fx[k] + sn * Fy[k];
        const double gy = Fy[k] * c - Fx[k] * sn;
        const int i = Index(x);
        const int j = Index(y);
        const size_t cell = 2 * (static_cast<size_t>(i) * FieldLUTSide + static_cast<size_t>(j));
        const double ex = table[cell];
        const double ey = table[cell + 1];
        const bool same = (x >= 0.0 && y >= 0.0) || (x < 0.0 && y < 0.0);
        const double hx = same ? gx + ex : gx - ex;
        const double hy = gy + ey;
        Fx[k] = hx * c - hy * sn;
        Fy[k] = hx * sn + hy * c;
    }
}

// One conductor of the wire table at local (sx, 0), sign +1 or -1 for the flip.
void AddQuickConductor(const TFieldKernelSource& s, double sx, double sign, const double* __restrict X,
                       const double* __restrict Y, double* __restrict Fx, double* __restrict Fy, int n)
{
    const double* __restrict table = &FieldTableData::Wire->x;
    const double cx = s.CentreX;
    const double cy = s.CentreY;
    const double c = s.Cos;
    const double sn = s.Sin;
    for (int k = 0; k < n; ++k) {
        const double x0 = X[k] - cx;
        const double y0 = Y[k] - cy;
        const double x = x0 * c + y0 * sn;
        const double y = -x0 * sn + y0 * c;
        const double gx = c * Fx[k] + sn * Fy[k];
        const double gy = Fy[k] * c - Fx[k] * sn;
        const double dx = x - sx;
        const double dy = y - 0.0;
        const int i = Index(dx);
        const int j = Index(dy);
        const size_t cell = 2 * (static_cast<size_t>(i) * FieldLUTSide + static_cast<size_t>(j));
        const double ex = sign * table[cell];
        const double ey = sign * table[cell + 1];
        const double hx = dy >= 0.0 ? gx + ex : gx - ex;
        const double hy = dx >= 0.0 ? gy + ey : gy - ey;
        Fx[k] = hx * c - hy * sn;
        Fy[k] = hx * sn + hy * c;
    }
}

void AddUniform(const TFieldKernelSource& s, double* __restrict Fx, int n)
{
    const double b0 = s.Strength;
    if (s.Flipped) {
        for (int k = 0; k < n; ++k) {
            Fx[k] = Fx[k] - b0;
        }
    } else {
        for (int k = 0; k < n; ++k) {
            Fx[k] = Fx[k] + b0;
        }
    }
}

void AddExactMagnet(const TFieldKernelSource& s, const double* __restrict X, const double* __restrict Y, double* __restrict Fx,
                    double* __restrict Fy, int n)
{
    const double cx = s.CentreX;
    const double cy = s.CentreY;
    const double c = s.Cos;
    const double sn = s.Sin;
    const double a = s.A;
    const double b = s.B;
    const double north = s.Strength;
    const double south = -s.Strength;
    // The corners in the model's order: (-a, -b) north, (+a, -b) south, (-a, +b) south, (+a, +b)
    // north.
    const double px[4] = {-a, +a, -a, +a};
    const double py[4] = {-b, -b, +b, +b};
    const double strength[4] = {north, south, south, north};
    for (int k = 0; k < n; ++k) {
        const double x0 = X[k] - cx;
        const double y0 = Y[k] - cy;
        const double x = x0 * c + y0 * sn;
        const double y = -x0 * sn + y0 * c;
        double gx = c * Fx[k] + sn * Fy[k];
        double gy = Fy[k] * c - Fx[k] * sn;
        for (int corner = 0; corner < 4; ++corner) {
            const double dx = x - px[corner];
            const double dy = y - py[corner];
            const double r = std::sqrt(dx * dx + dy * dy);
            const double q = strength[corner] / r;
            const double f = r == 0.0 ? 1.0 : q;
            gx = gx - f;
            const double t = f * dy / dx;
            gy = dx != 0.0 ? gy - t : gy;
        }
        Fx[k] = gx * c - gy * sn;
        Fy[k] = gx * sn + gy * c;
    }
}

// One conductor's exact part at the local offset already in (x, y); direction +-1 as a double.
inline void LineCurrent(double& gx, double& gy, double sx, double x, double y, double direction, double strength,
                        double current)
{
    const double f = (y - 0.0) * direction;
    const double g = -(x - sx) * direction;
    const double r = std::sqrt(f * f + g * g);
    const double k = strength * current / (r * r * r);
    const bool near = !(r >= 7.0);
    gx = near ? gx : gx + k * f;
    gy = near ? gy : gy + k * g;
}

void AddExactWire(const TFieldKernelSource& s, const double* __restrict X, const double* __restrict Y, double* __restrict Fx,
                    double* __restrict Fy, int n)
{
    const double cx = s.CentreX;
    const double cy = s.CentreY;
    const double d = s.Flipped ? -1.0 : 1.0;
    const double strength = s.Strength;
    const double current = s.Current;
    for (int k = 0; k < n; ++k) {
        double gx = Fx[k];
        double gy = Fy[k];
        LineCurrent(gx, gy, 0.0, X[k] - cx, Y[k] - cy, d, strength, current);
        Fx[k] = gx;
        Fy[k] = gy;
    }
}

void AddExactCoil(const TFieldKernelSource& s, const double* __restrict X, const double* __restrict Y, double* __restrict Fx,
                    double* __restrict Fy, int n)
{
    const double cx = s.CentreX;
    const double cy = s.CentreY;
    const double c = s.Cos;
    const double sn = s.Sin;
    const double a = s.A;
    const double d = s.Flipped ? -1.0 : 1.0;
    const double strength = s.Strength;
    const double current = s.Current;
    for (int k = 0; k < n; ++k) {
        const double x0 = X[k] - cx;
        const double y0 = Y[k] - cy;
        const double x = x0 * c + y0 * sn;
        const double y = -x0 * sn + y0 * c;
        double gx = c * Fx[k] + sn * Fy[k];
        double gy = Fy[k] * c - Fx[k] * sn;
        LineCurrent(gx, gy, +a, x, y, d, strength, current);
        LineCurrent(gx, gy, -a, x, y, -d, strength, current);
        Fx[k] = gx * c - gy * sn;
        Fy[k] = gx * sn + gy * c;
    }
}

void AddQuick(const TFieldKernelSource* sources, int sourceCount, const double* X, const double* Y, double* Fx,
              double* Fy, int n)
{
    for (int i = 0; i < sourceCount; ++i) {
        const TFieldKernelSource& s = sources[i];
        switch (s.Kind) {
        case TFieldKernelKind::Magnet:
            AddQuickMagnet(s, X, Y, Fx, Fy, n);
            break;
        case TFieldKernelKind::Wire:
            AddQuickConductor(s, 0.0, s.Flipped ? -1.0 : 1.0, X, Y, Fx, Fy, n);
            break;
        case TFieldKernelKind::Coil:
            // The end at -A carries the opposite current: its table sign is that of "not flipped".
            AddQuickConductor(s, -s.A, s.Flipped ? 1.0 : -1.0, X, Y, Fx, Fy, n);
            AddQuickConductor(s, +s.A, s.Flipped ? -1.0 : 1.0, X, Y, Fx, Fy, n);
            break;
        case TFieldKernelKind::Uniform:
            AddUniform(s, Fx, n);
            break;
        case TFieldKernelKind::None:
            break;
        }
    }
}

void AddExact(const TFieldKernelSource* sources, int sourceCount, const double* X, const double* Y, double* Fx,
              double* Fy, int n)
{
    for (int i = 0; i < sourceCount; ++i) {
        const TFieldKernelSource& s = sources[i];
        switch (s.Kind) {
        case TFieldKernelKind::Magnet:
            AddExactMagnet(s, X, Y, Fx, Fy, n);
            break;
        case TFieldKernelKind::Wire:
            AddExactWire(s, X, Y, Fx, Fy, n);
            break;
        case TFieldKernelKind::Coil:
            AddExactCoil(s, X, Y, Fx, Fy, n);
            break;
        case TFieldKernelKind::Uniform:
            AddUniform(s, Fx, n);
            break;
        case TFieldKernelKind::None:
            break;
        }
    }
}

} // namespace

extern const TFieldKernels Kernels;
const TFieldKernels Kernels{FERROVANE_KERNEL_ISA, AddQuick, AddExact};

} // namespace FERROVANE_KERNEL_NAMESPACE
