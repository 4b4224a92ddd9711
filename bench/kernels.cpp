// The batch field kernels on their own, one entry per instruction set this processor runs: the
// quick and the exact sum of a magnet, a wire and a coil over runs of 1024 points (a 32 x 32 patch
// of a 753 x 606 raster, patch after patch), one thread. Items are point-source evaluations.
#include "fields/FieldKernels.h"
#include "objects/FieldTables.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

constexpr int Side = 32;
constexpr int Points = Side * Side;

std::vector<TFieldKernelSource> Sources()
{
    TFieldKernelSource magnet;
    magnet.Kind = TFieldKernelKind::Magnet;
    magnet.CentreX = 300.0;
    magnet.CentreY = 250.0;
    magnet.Cos = 0.9553364891256060;
    magnet.Sin = 0.2955202066613396;
    magnet.A = 13.5;
    magnet.B = 45.0;
    magnet.Strength = 100.0;
    TFieldKernelSource wire;
    wire.Kind = TFieldKernelKind::Wire;
    wire.CentreX = 500.5;
    wire.CentreY = 300.5;
    wire.Strength = 100.0;
    wire.Current = 10.0;
    TFieldKernelSource coil = wire;
    coil.Kind = TFieldKernelKind::Coil;
    coil.CentreX = 400.5;
    coil.Cos = 0.0;
    coil.Sin = -1.0;
    coil.A = 92.5;
    return {magnet, wire, coil};
}

void RunKernel(benchmark::State& state, TInstructionSet isa, bool quick)
{
    if (!InstructionSetSupported(isa)) {
        state.SkipWithError("this processor cannot run it");
        return;
    }
    EnsureStartupTables();
    const TFieldKernels& kernels = FieldKernelsFor(isa);
    const std::vector<TFieldKernelSource> sources = Sources();
    std::vector<double> xs(Points), ys(Points), fx(Points), fy(Points);
    int64_t evaluations = 0;
    for (auto _ : state) {
        for (int py = 0; py + Side <= 606; py += Side) {
            for (int px = 0; px + Side <= 753; px += Side) {
                for (int k = 0; k < Points; ++k) {
                    xs[k] = px + k % Side + 0.25;
                    ys[k] = py + k / Side + 0.5;
                    fx[k] = 0.0;
                    fy[k] = 0.0;
                }
                (quick ? kernels.AddQuick : kernels.AddExact)(sources.data(), static_cast<int>(sources.size()),
                                                               xs.data(), ys.data(), fx.data(), fy.data(), Points);
                benchmark::DoNotOptimize(fx.data());
                evaluations += Points * static_cast<int64_t>(sources.size());
            }
        }
    }
    state.SetItemsProcessed(evaluations);
}

void BM_QuickKernel(benchmark::State& state) { RunKernel(state, static_cast<TInstructionSet>(state.range(0)), true); }
void BM_ExactKernel(benchmark::State& state) { RunKernel(state, static_cast<TInstructionSet>(state.range(0)), false); }

void PerInstructionSet(benchmark::internal::Benchmark* b)
{
    b->ArgName("isa");
    for (const TInstructionSet isa :
         {TInstructionSet::Scalar, TInstructionSet::SSE2, TInstructionSet::AVX2, TInstructionSet::AVX512}) {
        b->Arg(static_cast<int>(isa));
    }
}

} // namespace

// isa: 0 scalar, 1 SSE2, 2 AVX2, 3 AVX-512.
BENCHMARK(BM_QuickKernel)->Apply(PerInstructionSet);
BENCHMARK(BM_ExactKernel)->Apply(PerInstructionSet);
