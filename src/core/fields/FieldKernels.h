#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Batch field kernels: the quick and the exact field of a list of sources at a run of points, in
// structure-of-arrays form. Each point's sum visits the sources in list order and each source does
// exactly the operations of its own per-point routine (the running sum turned into the source's
// axes, its part added, turned back), so a batch gives the same bits as the per-point calls. Only
// + - * / and square root are used per point, never a fused multiply-add: every lane of a vector
// register rounds as the scalar unit does.
//
// The kernels are compiled once per instruction set (scalar, SSE2, AVX2, AVX-512); one is chosen at
// start from what the processor has, and may be forced for tests and timing.

// What a source is, for the kernels. None means "not describable": the caller then falls back to
// the source's own virtual routines.
enum class TFieldKernelKind : uint8_t {
    None,
    Magnet,  // bar magnet: four corner terms (exact), MagnetFieldLUT (quick)
    Wire,    // one conductor at the centre: offset only (exact), WireFieldLUT in its frame (quick)
    Coil,    // two conductors at local x = +-A with opposite currents (coil and motor)
    Uniform, // +-B0 along x
};

// One source as plain numbers, copied from the object when a batch starts.
struct TFieldKernelSource {
    TFieldKernelKind Kind = TFieldKernelKind::None;
    double CentreX = 0.0;
    double CentreY = 0.0;
    double Cos = 1.0;
    double Sin = 0.0;
    // Magnet: pole offsets a (A) and b (B) and strength S. Coil: conductor offset A. Wire and coil:
    // Strength = S, Current = I (the exact model divides S * I by r^3). Uniform: Strength = B0.
    double A = 0.0;
    double B = 0.0;
    double Strength = 0.0;
    double Current = 0.0;
    bool Flipped = false;
};

// Whether two lists describe the same sources bit for bit (so their fields are the same bits).
bool SameFieldKernelSources(const std::vector<TFieldKernelSource>& a, const std::vector<TFieldKernelSource>& b);

enum class TInstructionSet : uint8_t { Scalar, SSE2, AVX2, AVX512 };

// Sets (Fx, Fy) of points 0..n-1 by ADDING each source's part, in list order, to the values the
// caller put there (zero for a plain sum, a cached background for a drag).
using TFieldBatchKernel = void (*)(const TFieldKernelSource* sources, int sourceCount, const double* X,
                                   const double* Y, double* Fx, double* Fy, int n);

// One step along the field for each of n points: (px, py) += (fx, fy) * (length[k] / |F|), where
// length[k] is the step's signed length (negative against the field); a point where |F|^2 is zero
// or not finite stays put. Since division rounds the same whatever the signs, (-h) / s is -(h / s),
// and for h = 1 that is (1 / s) * -1 as well. The grid's streaks (unit steps) and the field lines
// take their steps this way.
using TStepKernel = void (*)(double* px, double* py, const double* fx, const double* fy, const double* length,
                             int n);

// RoundHalfEven of n values (to the nearest integer, halves to even, clamped to the 32-bit range,
// NaN to 0).
using TRoundKernel = void (*)(const double* values, int32_t* rounded, int n);

struct TFieldKernels {
    TInstructionSet Isa;
    TFieldBatchKernel AddQuick;
    TFieldBatchKernel AddExact;
    TStepKernel StepAlongField;
    TRoundKernel RoundHalfEven;
};

// The kernels in use. Any thread; chosen once, before the first frame.
const TFieldKernels& ActiveFieldKernels();

// Whether this processor (and this build) can run the instruction set.
bool InstructionSetSupported(TInstructionSet isa);
// Forces one instruction set; false (and no change) when it is not supported. Call before frames
// are drawn (the renderer's --isa, tests).
bool SelectInstructionSet(TInstructionSet isa);
// "scalar", "sse2", "avx2", "avx512"; ParseInstructionSet returns false for anything else.
const char* InstructionSetName(TInstructionSet isa);
bool ParseInstructionSet(const std::string& name, TInstructionSet& isa);

// The kernels of each instruction set, for benchmarks and tests (only call a supported one).
const TFieldKernels& FieldKernelsFor(TInstructionSet isa);
