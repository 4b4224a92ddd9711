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
#if defined(__AVX512F__) || defined(__AVX2__)
#include <immintrin.h>
// GCC 12's own intrinsics header leaves the unused parts of a few results undefined on purpose,
// which its flow analysis then reports; nothing of ours is read uninitialised.
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif

namespace FERROVANE_KERNEL_NAMESPACE {

namespace {

constexpr double Shift = 4503599627370496.0; // 2^52: adding and subtracting it rounds halves to even
constexpr double WireTableStrength = 100.0 * 10.0; // S * I of the default wire that fills WireFieldLUT

// |v| rounded (halves to even) and capped at 1000; NaN reads the edge. As TableIndex.
inline int Index(double v)
{
    double c = std::fabs(v);
    c = c < 1000.0 ? c : 1000.0;
    return static_cast<int>((c + Shift) - Shift);
}

// A source's frame as its per-point routines use it (the bench's DoInRotation, DoRotation and
// DoAntiRotation), with the same operations in the same order.
struct TFrame {
    double CentreX;
    double CentreY;
    double Cos;
    double Sin;

    explicit TFrame(const TFieldKernelSource& s) : CentreX(s.CentreX), CentreY(s.CentreY), Cos(s.Cos), Sin(s.Sin) {}

    // Bench point -> local point.
    void PointIn(double X, double Y, double& x, double& y) const
    {
        const double x0 = X - CentreX;
        const double y0 = Y - CentreY;
        x = x0 * Cos + y0 * Sin;
        y = -x0 * Sin + y0 * Cos;
    }
    // Bench vector -> local vector (the running sum before the source adds its part).
    void VectorIn(double fx, double fy, double& gx, double& gy) const
    {
        gx = Cos * fx + Sin * fy;
        gy = fy * Cos - fx * Sin;
    }
    // Local vector -> bench vector.
    void VectorOut(double hx, double hy, double& fx, double& fy) const
    {
        fx = hx * Cos - hy * Sin;
        fy = hx * Sin + hy * Cos;
    }
};

// The table index of Index as a double (an integer from 0 to 1000).
inline double IndexAsDouble(double v)
{
    double c = std::fabs(v);
    c = c < 1000.0 ? c : 1000.0;
    return (c + Shift) - Shift;
}

// WireFieldLUT[i][j], computed instead of read: the very operations that filled the table at
// start-up (one unflipped conductor of strength S * I = 100 * 10 at the origin, seen from the
// integer offset (i, j)), so the value is the stored one bit for bit, and a run of points costs
// arithmetic instead of scattered reads from a 16 MB table.
inline void WireCell(double i, double j, double& cellX, double& cellY)
{
    const double f = (j - 0.0) * 1.0;
    const double g = -(i - 0.0) * 1.0;
    const double r = std::sqrt(f * f + g * g);
    const double k = WireTableStrength / (r * r * r);
    const bool near = !(r >= 7.0);
    cellX = near ? 0.0 : 0.0 + k * f;
    cellY = near ? 0.0 : 0.0 + k * g;
}

void AddQuickMagnet(const TFieldKernelSource& s, const double* __restrict X, const double* __restrict Y, double* __restrict Fx,
                    double* __restrict Fy, int n)
{
    const TFrame frame(s);
    // The table as pairs of doubles (x, y): plain double loads vectorise as gathers.
    const double* __restrict table = &FieldTableData::Magnet->x;
    int k = 0;
#if defined(__AVX512F__)
    // Eight points at a time; the same operations, lane by lane, as the loop below.
    {
        const __m512d vcx = _mm512_set1_pd(frame.CentreX);
        const __m512d vcy = _mm512_set1_pd(frame.CentreY);
        const __m512d vc = _mm512_set1_pd(frame.Cos);
        const __m512d vs = _mm512_set1_pd(frame.Sin);
        const __m512d zero = _mm512_setzero_pd();
        const __m512d edge = _mm512_set1_pd(1000.0);
        const __m512d shift = _mm512_set1_pd(Shift);
        const __m512d signBit = _mm512_set1_pd(-0.0);
        const __m256i side = _mm256_set1_epi32(FieldLUTSide);
        for (; k + 8 <= n; k += 8) {
            const __m512d x0 = _mm512_sub_pd(_mm512_loadu_pd(X + k), vcx);
            const __m512d y0 = _mm512_sub_pd(_mm512_loadu_pd(Y + k), vcy);
            const __m512d x = _mm512_add_pd(_mm512_mul_pd(x0, vc), _mm512_mul_pd(y0, vs));
            const __m512d y = _mm512_add_pd(_mm512_mul_pd(_mm512_xor_pd(x0, signBit), vs), _mm512_mul_pd(y0, vc));
            const __m512d fx = _mm512_loadu_pd(Fx + k);
            const __m512d fy = _mm512_loadu_pd(Fy + k);
            const __m512d gx = _mm512_add_pd(_mm512_mul_pd(vc, fx), _mm512_mul_pd(vs, fy));
            const __m512d gy = _mm512_sub_pd(_mm512_mul_pd(fy, vc), _mm512_mul_pd(fx, vs));
            const __m512d ax = _mm512_min_pd(_mm512_andnot_pd(signBit, x), edge);
            const __m512d ay = _mm512_min_pd(_mm512_andnot_pd(signBit, y), edge);
            const __m256i i = _mm512_cvttpd_epi32(_mm512_sub_pd(_mm512_add_pd(ax, shift), shift));
            const __m256i j = _mm512_cvttpd_epi32(_mm512_sub_pd(_mm512_add_pd(ay, shift), shift));
            const __m256i cell = _mm256_slli_epi32(_mm256_add_epi32(_mm256_mullo_epi32(i, side), j), 1);
            // The eight cells as 16-byte (x, y) loads, paired up lane by lane: cheaper than two
            // gathers of eight scattered doubles each.
            alignas(32) int32_t at[8];
            _mm256_store_si256(reinterpret_cast<__m256i*>(at), cell);
            const __m512d even = _mm512_insertf64x2(
                _mm512_insertf64x2(_mm512_insertf64x2(_mm512_castpd128_pd512(_mm_loadu_pd(table + at[0])),
                                                      _mm_loadu_pd(table + at[2]), 1),
                                   _mm_loadu_pd(table + at[4]), 2),
                _mm_loadu_pd(table + at[6]), 3);
            const __m512d odd = _mm512_insertf64x2(
                _mm512_insertf64x2(_mm512_insertf64x2(_mm512_castpd128_pd512(_mm_loadu_pd(table + at[1])),
                                                      _mm_loadu_pd(table + at[3]), 1),
                                   _mm_loadu_pd(table + at[5]), 2),
                _mm_loadu_pd(table + at[7]), 3);
            const __m512d ex = _mm512_unpacklo_pd(even, odd);
            const __m512d ey = _mm512_unpackhi_pd(even, odd);
            const __mmask8 xPositive = _mm512_cmp_pd_mask(x, zero, _CMP_GE_OQ);
            const __mmask8 yPositive = _mm512_cmp_pd_mask(y, zero, _CMP_GE_OQ);
            const __mmask8 xNegative = _mm512_cmp_pd_mask(x, zero, _CMP_LT_OQ);
            const __mmask8 yNegative = _mm512_cmp_pd_mask(y, zero, _CMP_LT_OQ);
            const __mmask8 same = static_cast<__mmask8>((xPositive & yPositive) | (xNegative & yNegative));
            const __m512d hx = _mm512_mask_blend_pd(same, _mm512_sub_pd(gx, ex), _mm512_add_pd(gx, ex));
            const __m512d hy = _mm512_add_pd(gy, ey);
            _mm512_storeu_pd(Fx + k, _mm512_sub_pd(_mm512_mul_pd(hx, vc), _mm512_mul_pd(hy, vs)));
            _mm512_storeu_pd(Fy + k, _mm512_add_pd(_mm512_mul_pd(hx, vs), _mm512_mul_pd(hy, vc)));
        }
    }
#elif defined(__AVX2__)
    // Four points at a time; the same operations, lane by lane, as the loop below.
    {
        const __m256d vcx = _mm256_set1_pd(frame.CentreX);
        const __m256d vcy = _mm256_set1_pd(frame.CentreY);
        const __m256d vc = _mm256_set1_pd(frame.Cos);
        const __m256d vs = _mm256_set1_pd(frame.Sin);
        const __m256d zero = _mm256_setzero_pd();
        const __m256d edge = _mm256_set1_pd(1000.0);
        const __m256d shift = _mm256_set1_pd(Shift);
        const __m256d signBit = _mm256_set1_pd(-0.0);
        const __m128i side = _mm_set1_epi32(FieldLUTSide);
        for (; k + 4 <= n; k += 4) {
            const __m256d x0 = _mm256_sub_pd(_mm256_loadu_pd(X + k), vcx);
            const __m256d y0 = _mm256_sub_pd(_mm256_loadu_pd(Y + k), vcy);
            const __m256d x = _mm256_add_pd(_mm256_mul_pd(x0, vc), _mm256_mul_pd(y0, vs));
            const __m256d y = _mm256_add_pd(_mm256_mul_pd(_mm256_xor_pd(x0, signBit), vs), _mm256_mul_pd(y0, vc));
            const __m256d fx = _mm256_loadu_pd(Fx + k);
            const __m256d fy = _mm256_loadu_pd(Fy + k);
            const __m256d gx = _mm256_add_pd(_mm256_mul_pd(vc, fx), _mm256_mul_pd(vs, fy));
            const __m256d gy = _mm256_sub_pd(_mm256_mul_pd(fy, vc), _mm256_mul_pd(fx, vs));
            // min(|v|, 1000) as "v < 1000 ? v : 1000": MINPD returns its second operand for NaN.
            const __m256d ax = _mm256_min_pd(_mm256_andnot_pd(signBit, x), edge);
            const __m256d ay = _mm256_min_pd(_mm256_andnot_pd(signBit, y), edge);
            const __m128i i = _mm256_cvttpd_epi32(_mm256_sub_pd(_mm256_add_pd(ax, shift), shift));
            const __m128i j = _mm256_cvttpd_epi32(_mm256_sub_pd(_mm256_add_pd(ay, shift), shift));
            const __m128i cell = _mm_slli_epi32(_mm_add_epi32(_mm_mullo_epi32(i, side), j), 1);
            // The four cells as 16-byte (x, y) loads, paired up lane by lane: cheaper than two
            // gathers of four scattered doubles each.
            alignas(16) int32_t at[4];
            _mm_store_si128(reinterpret_cast<__m128i*>(at), cell);
            const __m256d even = _mm256_insertf128_pd(_mm256_castpd128_pd256(_mm_loadu_pd(table + at[0])),
                                                      _mm_loadu_pd(table + at[2]), 1);
            const __m256d odd = _mm256_insertf128_pd(_mm256_castpd128_pd256(_mm_loadu_pd(table + at[1])),
                                                     _mm_loadu_pd(table + at[3]), 1);
            const __m256d ex = _mm256_unpacklo_pd(even, odd);
            const __m256d ey = _mm256_unpackhi_pd(even, odd);
            const __m256d xPositive = _mm256_cmp_pd(x, zero, _CMP_GE_OQ);
            const __m256d yPositive = _mm256_cmp_pd(y, zero, _CMP_GE_OQ);
            const __m256d xNegative = _mm256_cmp_pd(x, zero, _CMP_LT_OQ);
            const __m256d yNegative = _mm256_cmp_pd(y, zero, _CMP_LT_OQ);
            const __m256d same =
                _mm256_or_pd(_mm256_and_pd(xPositive, yPositive), _mm256_and_pd(xNegative, yNegative));
            const __m256d hx = _mm256_blendv_pd(_mm256_sub_pd(gx, ex), _mm256_add_pd(gx, ex), same);
            const __m256d hy = _mm256_add_pd(gy, ey);
            _mm256_storeu_pd(Fx + k, _mm256_sub_pd(_mm256_mul_pd(hx, vc), _mm256_mul_pd(hy, vs)));
            _mm256_storeu_pd(Fy + k, _mm256_add_pd(_mm256_mul_pd(hx, vs), _mm256_mul_pd(hy, vc)));
        }
    }
#endif
    for (; k < n; ++k) {
        double x;
        double y;
        frame.PointIn(X[k], Y[k], x, y);
        double gx;
        double gy;
        frame.VectorIn(Fx[k], Fy[k], gx, gy);
        const int i = Index(x);
        const int j = Index(y);
        const size_t cell = 2 * (static_cast<size_t>(i) * FieldLUTSide + static_cast<size_t>(j));
        const double ex = table[cell];
        const double ey = table[cell + 1];
        const bool same = (x >= 0.0 && y >= 0.0) || (x < 0.0 && y < 0.0);
        const double hx = same ? gx + ex : gx - ex;
        const double hy = gy + ey;
        frame.VectorOut(hx, hy, Fx[k], Fy[k]);
    }
}

// One conductor of the wire table at local (sx, 0), sign +1 or -1 for the flip.
void AddQuickConductor(const TFieldKernelSource& s, double sx, double sign, const double* __restrict X,
                       const double* __restrict Y, double* __restrict Fx, double* __restrict Fy, int n)
{
    const TFrame frame(s);
    for (int k = 0; k < n; ++k) {
        double x;
        double y;
        frame.PointIn(X[k], Y[k], x, y);
        double gx;
        double gy;
        frame.VectorIn(Fx[k], Fy[k], gx, gy);
        const double dx = x - sx;
        const double dy = y - 0.0;
        const double i = IndexAsDouble(dx);
        const double j = IndexAsDouble(dy);
        double cellX;
        double cellY;
        WireCell(i, j, cellX, cellY);
        const double ex = sign * cellX;
        const double ey = sign * cellY;
        const double hx = dy >= 0.0 ? gx + ex : gx - ex;
        const double hy = dx >= 0.0 ? gy + ey : gy - ey;
        frame.VectorOut(hx, hy, Fx[k], Fy[k]);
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
    const TFrame frame(s);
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
        double x;
        double y;
        frame.PointIn(X[k], Y[k], x, y);
        double gx;
        double gy;
        frame.VectorIn(Fx[k], Fy[k], gx, gy);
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
        frame.VectorOut(gx, gy, Fx[k], Fy[k]);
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
    const TFrame frame(s);
    const double a = s.A;
    const double d = s.Flipped ? -1.0 : 1.0;
    const double strength = s.Strength;
    const double current = s.Current;
    for (int k = 0; k < n; ++k) {
        double x;
        double y;
        frame.PointIn(X[k], Y[k], x, y);
        double gx;
        double gy;
        frame.VectorIn(Fx[k], Fy[k], gx, gy);
        LineCurrent(gx, gy, +a, x, y, d, strength, current);
        LineCurrent(gx, gy, -a, x, y, -d, strength, current);
        frame.VectorOut(gx, gy, Fx[k], Fy[k]);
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

void StepAlongField(double* __restrict px, double* __restrict py, const double* __restrict fx,
                    const double* __restrict fy, const double* __restrict length, int n)
{
    constexpr double Largest = 1.7976931348623157e308;
    for (int k = 0; k < n; ++k) {
        const double magnitudeSquared = fx[k] * fx[k] + fy[k] * fy[k];
        // Not zero, and finite: NaN and infinity both fail the second test.
        const bool moves = magnitudeSquared != 0.0 && magnitudeSquared <= Largest;
        const double step = length[k] / std::sqrt(magnitudeSquared);
        px[k] = moves ? px[k] + fx[k] * step : px[k];
        py[k] = moves ? py[k] + fy[k] * step : py[k];
    }
}

void RoundValues(const double* __restrict values, int32_t* __restrict rounded, int n)
{
    // As RoundHalfEven: clamp in double (NaN counts as 0), then round by adding and subtracting
    // 2^52 on the magnitude.
    constexpr double Lo = -2147483648.0;
    constexpr double Hi = 2147483647.0;
    for (int k = 0; k < n; ++k) {
        double v = values[k];
        v = v != v ? 0.0 : v;
        v = v < Lo ? Lo : v;
        v = v > Hi ? Hi : v;
        const double up = (v + Shift) - Shift;
        const double down = -((-v + Shift) - Shift);
        rounded[k] = static_cast<int32_t>(v >= 0.0 ? up : down);
    }
}

} // namespace

extern const TFieldKernels Kernels;
const TFieldKernels Kernels{FERROVANE_KERNEL_ISA, AddQuick, AddExact, StepAlongField, RoundValues};

} // namespace FERROVANE_KERNEL_NAMESPACE
