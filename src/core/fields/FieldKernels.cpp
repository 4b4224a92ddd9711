/*
 * Keeps one table of batch field kernels in use among the per-instruction-set builds, and offers
 * name and parse helpers and a bitwise comparison of source lists. The table sits in an atomic
 * pointer that ActiveFieldKernels fills on first use with the widest supported set, unless
 * SelectInstructionSet has already forced one.
 */
#include "fields/FieldKernels.h"

#include <atomic>
#include <cstring>

// One set of kernels per instruction set, each from its own translation unit. On processors other
// than x86-64 only the scalar build exists.
namespace FieldKernelsScalar {
extern const TFieldKernels Kernels;
}
#if FERROVANE_X86_KERNELS
namespace FieldKernelsSse2 {
extern const TFieldKernels Kernels;
}
namespace FieldKernelsAvx2 {
extern const TFieldKernels Kernels;
}
namespace FieldKernelsAvx512 {
extern const TFieldKernels Kernels;
}
#endif

namespace {

// Tries the widest set first. On builds without the x86 kernels every vector set reports
// unsupported, so the answer there is Scalar.
TInstructionSet BestSupported()
{
    for (const TInstructionSet isa : {TInstructionSet::AVX512, TInstructionSet::AVX2, TInstructionSet::SSE2}) {
        if (InstructionSetSupported(isa)) {
            return isa;
        }
    }
    return TInstructionSet::Scalar;
}

// Null until the first ActiveFieldKernels call or a successful SelectInstructionSet; release
// stores pair with the acquire load.
std::atomic<const TFieldKernels*> Active{nullptr};

} // namespace

bool SameFieldKernelSources(const std::vector<TFieldKernelSource>& a, const std::vector<TFieldKernelSource>& b)
{
    if (a.size() != b.size()) {
        return false;
    }
    // Compares bit patterns, not values: 0.0 and -0.0 differ, and a NaN matches an identical NaN,
    // which == would not allow.
    auto same = [](double x, double y) { return std::memcmp(&x, &y, sizeof x) == 0; };
    for (size_t i = 0; i < a.size(); ++i) {
        const TFieldKernelSource& p = a[i];
        const TFieldKernelSource& q = b[i];
        if (p.Kind != q.Kind || p.Flipped != q.Flipped || !same(p.CentreX, q.CentreX) || !same(p.CentreY, q.CentreY) ||
            !same(p.Cos, q.Cos) || !same(p.Sin, q.Sin) || !same(p.A, q.A) || !same(p.B, q.B) ||
            !same(p.Strength, q.Strength) || !same(p.Current, q.Current)) {
            return false;
        }
    }
    return true;
}

// Returns a table even for a set the processor lacks, so callers check InstructionSetSupported
// first; without the x86 kernels every request gets the scalar table.
const TFieldKernels& FieldKernelsFor(TInstructionSet isa)
{
#if FERROVANE_X86_KERNELS
    switch (isa) {
    case TInstructionSet::SSE2:
        return FieldKernelsSse2::Kernels;
    case TInstructionSet::AVX2:
        return FieldKernelsAvx2::Kernels;
    case TInstructionSet::AVX512:
        return FieldKernelsAvx512::Kernels;
    case TInstructionSet::Scalar:
        break;
    }
#else
    (void)isa;
#endif
    return FieldKernelsScalar::Kernels;
}

bool InstructionSetSupported(TInstructionSet isa)
{
    switch (isa) {
    case TInstructionSet::Scalar:
        return true;
#if FERROVANE_X86_KERNELS
    case TInstructionSet::SSE2:
        return true; // the x86-64 baseline
    case TInstructionSet::AVX2:
        // Runtime checks of the processor's features via the GCC/Clang builtin.
        return __builtin_cpu_supports("avx2");
    case TInstructionSet::AVX512:
        return __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512dq") &&
               __builtin_cpu_supports("avx512vl") && __builtin_cpu_supports("avx512bw");
#else
    default:
        return false;
#endif
    }
    // Reached only for a value outside the enumerators.
    return false;
}

const TFieldKernels& ActiveFieldKernels()
{
    const TFieldKernels* kernels = Active.load(std::memory_order_acquire);
    if (kernels == nullptr) {
        // First callers racing here each compute and store the same pointer.
        kernels = &FieldKernelsFor(BestSupported());
        Active.store(kernels, std::memory_order_release);
    }
    return *kernels;
}

bool SelectInstructionSet(TInstructionSet isa)
{
    if (!InstructionSetSupported(isa)) {
        return false;
    }
    Active.store(&FieldKernelsFor(isa), std::memory_order_release);
    return true;
}

const char* InstructionSetName(TInstructionSet isa)
{
    switch (isa) {
    case TInstructionSet::Scalar:
        return "scalar";
    case TInstructionSet::SSE2:
        return "sse2";
    case TInstructionSet::AVX2:
        return "avx2";
    case TInstructionSet::AVX512:
        return "avx512";
    }
    return "scalar";
}

// The match is exact and case-sensitive; on false, isa is left untouched.
bool ParseInstructionSet(const std::string& name, TInstructionSet& isa)
{
    for (const TInstructionSet candidate :
         {TInstructionSet::Scalar, TInstructionSet::SSE2, TInstructionSet::AVX2, TInstructionSet::AVX512}) {
        if (name == InstructionSetName(candidate)) {
            isa = candidate;
            return true;
        }
    }
    return false;
}
