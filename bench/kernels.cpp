// The batch field kernels on their own, one entry per instruction set this processor runs: the
// quick and the exact sum of a magnet, a wire and a coil over runs of 1024 points (a 32 x 32 patch
// of a 753 x 606 raster, patch after patch), one thread. Items are point-source evaluations.
// Then the step and rounding kernels: the grid's 1024 streak points a step, and the field lines'
// rounds of 8 lines (the exact sum of a coil and a uniform field, then one step of a tenth of a
// pixel), where items are points stepped or rounded.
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

// The grid's rhythm: 1024 points stepped a unit along a fixed field, then rounded.
void BM_StepAndRoundKernels(benchmark::State& state)
{
    const auto isa = static_cast<TInstructionSet>(state.range(0));
    if (!InstructionSetSupported(isa)) {
        state.SkipWithError("this processor cannot run it");
        return;
    }
    const TFieldKernels& kernels = FieldKernelsFor(isa);
    std::vector<double> px(Points), py(Points), fx(Points), fy(Points), length(Points);
    std::vector<int32_t> rx(Points), ry(Points);
    for (int k = 0; k < Points; ++k) {
        px[k] = k % Side * 10.0;
        py[k] = k / Side * 10.0;
        fx[k] = 0.3 + 0.001 * k;
        fy[k] = -0.7 + 0.002 * k;
        length[k] = (k & 1) != 0 ? -1.0 : 1.0;
    }
    for (auto _ : state) {
        kernels.StepAlongField(px.data(), py.data(), fx.data(), fy.data(), length.data(), Points);
        kernels.RoundHalfEven(px.data(), rx.data(), Points);
        kernels.RoundHalfEven(py.data(), ry.data(), Points);
        benchmark::DoNotOptimize(rx.data());
        benchmark::DoNotOptimize(ry.data());
    }
    state.SetItemsProcessed(state.iterations() * Points);
}

// The field lines' rhythm: 8 lines side by side, each round the exact sum of a coil and a uniform
// field at every line's point and one step of a tenth of a pixel along it (as for the motor).
void BM_LineRoundKernels(benchmark::State& state)
{
    const auto isa = static_cast<TInstructionSet>(state.range(0));
    if (!InstructionSetSupported(isa)) {
        state.SkipWithError("this processor cannot run it");
        return;
    }
    constexpr int Lines = 8;
    const TFieldKernels& kernels = FieldKernelsFor(isa);
    std::vector<TFieldKernelSource> sources{Sources()[2]};
    TFieldKernelSource uniform;
    uniform.Kind = TFieldKernelKind::Uniform;
    uniform.Strength = 0.1;
    sources.push_back(uniform);
    double px[Lines], py[Lines], fx[Lines], fy[Lines], length[Lines];
    for (int k = 0; k < Lines; ++k) {
        px[k] = 400.5 + 10.0 * k;
        py[k] = 250.0 - 7.0 * k;
        length[k] = (k & 1) != 0 ? -0.1 : 0.1;
    }
    for (auto _ : state) {
        for (int k = 0; k < Lines; ++k) {
            fx[k] = 0.0;
            fy[k] = 0.0;
        }
        kernels.AddExact(sources.data(), static_cast<int>(sources.size()), px, py, fx, fy, Lines);
        kernels.StepAlongField(px, py, fx, fy, length, Lines);
        benchmark::DoNotOptimize(px);
        benchmark::DoNotOptimize(py);
    }
    state.SetItemsProcessed(state.iterations() * Lines);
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
BENCHMARK(BM_StepAndRoundKernels)->Apply(PerInstructionSet);
BENCHMARK(BM_LineRoundKernels)->Apply(PerInstructionSet);
