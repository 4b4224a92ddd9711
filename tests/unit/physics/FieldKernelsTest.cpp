// The batch field kernels against the per-point sums they replace, bit for bit, on every
// instruction set this processor runs: a scene with every kind of source, points chosen where the
// models branch (conductor centres, the magnet's corners and pole lines, rounding halves, beyond
// the tables' edge), every cell of the start-up tables, and the move cache during a press.
#include "bench/FieldBatch.h"
#include "bench/MagnetBench.h"
#include "fields/FieldKernels.h"
#include "objects/MagneticObject.h"
#include "raster/FastDIB.h"
#include "support/Random.h"
#include "support/Rounding.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

namespace {

constexpr TInstructionSet AllSets[] = {TInstructionSet::Scalar, TInstructionSet::SSE2, TInstructionSet::AVX2,
                                       TInstructionSet::AVX512};

bool SameBits(double a, double b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

struct TPoints {
    std::vector<double> X;
    std::vector<double> Y;
    void Add(double x, double y)
    {
        X.push_back(x);
        Y.push_back(y);
    }
};

// Compares the batch with the per-point sum at every point, in runs of at most MaxPoints, on
// every supported instruction set. Returns the number of points that differ.
int CountDifferences(TMagnetBench& bench, const TPoints& points, bool quick)
{
    int differences = 0;
    for (const TInstructionSet isa : AllSets) {
        if (!InstructionSetSupported(isa)) {
            continue;
        }
        EXPECT_TRUE(SelectInstructionSet(isa));
        const TFieldBatch batch(bench);
        const int total = static_cast<int>(points.X.size());
        std::vector<double> fx(TFieldBatch::MaxPoints);
        std::vector<double> fy(TFieldBatch::MaxPoints);
        for (int first = 0; first < total; first += TFieldBatch::MaxPoints) {
            const int n = std::min(TFieldBatch::MaxPoints, total - first);
            if (quick) {
                batch.Quick(&points.X[first], &points.Y[first], fx.data(), fy.data(), n);
            } else {
                batch.Exact(&points.X[first], &points.Y[first], fx.data(), fy.data(), n);
            }
            for (int k = 0; k < n; ++k) {
                double ex = 0.0;
                double ey = 0.0;
                if (quick) {
                    bench.GetOverallCurrentFieldVectorQuick(points.X[first + k], points.Y[first + k], ex, ey);
                } else {
                    bench.GetOverallCurrentFieldVector(points.X[first + k], points.Y[first + k], ex, ey);
                }
                if (!SameBits(fx[k], ex) || !SameBits(fy[k], ey)) {
                    if (++differences <= 5) {
                        ADD_FAILURE() << InstructionSetName(isa) << (quick ? " quick" : " exact") << " at ("
                                      << points.X[first + k] << ", " << points.Y[first + k] << "): " << fx[k] << ", "
                                      << fy[k] << " instead of " << ex << ", " << ey;
                    }
                }
            }
        }
    }
    return differences;
}

// Every kind of source, turned, flipped and overlapping, and a compass that adds nothing.
void BuildBusyScene(TMagnetBench& bench)
{
    bench.AddMagnet(200, 150, 0.0);
    bench.AddMagnet(420, 260, 2.1);
    bench.AddWire(300, 300, false);
    bench.AddWire(310, 305, true);
    bench.AddSolonoid(500, 120, 0.7);
    bench.AddMotor(150, 400);
    bench.AddCompass(250, 250);
    bench.ToggleUniformField(0.1);
    bench.FlipUniformField();
}

TPoints AwkwardPoints(TMagnetBench& bench)
{
    TPoints points;
    for (const auto& object : bench.Objects()) {
        const TMagneticObject* source = object->AsMagnetic();
        if (source == nullptr) {
            continue;
        }
        const double cx = source->CentreX();
        const double cy = source->CentreY();
        // The centre, half-pixel offsets around it, the 7-pixel cut-off of a conductor, points
        // along the source's own axes (its conductors, corners and pole lines) and far away.
        for (const double dx : {0.0, 0.5, -0.5, 1.5, 7.0, -6.5, 13.5, -13.5, 45.0, 92.5, -92.5, 100.0, 1000.5, -2500.0}) {
            for (const double dy : {0.0, 0.5, -1.5, 7.0, 45.0, -45.0, 60.0, 1200.0}) {
                const double lx = dx * source->Cos() - dy * source->Sin();
                const double ly = dx * source->Sin() + dy * source->Cos();
                points.Add(cx + lx, cy + ly);
                points.Add(cx + dx, cy + dy);
            }
        }
    }
    ProgramRandom().Seed(11);
    for (int k = 0; k < 3000; ++k) {
        points.Add(RandomInt(-200, 900) + RandomInt(0, 8) * 0.125, RandomInt(-200, 700) + RandomInt(0, 8) * 0.125);
    }
    points.Add(0.0, -0.0);
    points.Add(1e300, -1e300);
    return points;
}

} // namespace

TEST(FieldKernels, ExactAndQuickBatchesMatchThePerPointSumsOnEveryInstructionSet)
{
    TMagnetBench bench;
    BuildBusyScene(bench);
    const TPoints points = AwkwardPoints(bench);
    EXPECT_EQ(CountDifferences(bench, points, false), 0);
    EXPECT_EQ(CountDifferences(bench, points, true), 0);
}

TEST(FieldKernels, EveryStartupTableCellIsReadAsTheTableHoldsIt)
{
    // One magnet and one wire at the origin, unturned: at the integer point (i, j) the quick sums
    // read cell [i][j] of each table, so every cell of both tables is compared.
    TMagnetBench bench;
    bench.AddMagnet(0, 0, 0.0);
    bench.AddWire(0, 0, false);
    for (const auto& object : bench.Objects()) {
        object->AsMagnetic()->SetCentreX(0.0);
        object->AsMagnetic()->SetCentreY(0.0);
    }
    TPoints points;
    for (int i = 0; i <= 1000; ++i) {
        for (int j = 0; j <= 1000; ++j) {
            points.Add(i, j);
        }
    }
    EXPECT_EQ(CountDifferences(bench, points, true), 0);
}

TEST(FieldKernels, QuickBatchReadsTheMoveCacheWhilePressHoldsASource)
{
    TMagnetBench bench;
    BuildBusyScene(bench);
    TFastDIB frame;
    frame.SetSize(640, 480, 24);
    bench.DrawBitmap(frame, 20.0, false); // builds the full cache
    bench.PaintBox1MouseDown(200, 150, false, false);
    ASSERT_TRUE(bench.OMouseDown());
    bench.PaintBox1MouseMove(230, 170, false);
    TPoints points = AwkwardPoints(bench);
    // Around the cache's last column and row, which are never read.
    for (const double x : {-0.5, 0.0, 638.0, 638.5, 639.0, 640.0}) {
        for (const double y : {-0.6, 0.0, 478.0, 478.5, 479.0}) {
            points.Add(x, y);
        }
    }
    EXPECT_EQ(CountDifferences(bench, points, true), 0);
}

TEST(FieldKernels, StepAndRoundingKernelsMatchTheScalarRulesOnEveryInstructionSet)
{
    // Fields where a step must not move (zero, overflowed, NaN), tiny and huge ones, both
    // directions, the grid's unit steps and the loop lines' tenth-pixel steps; values to round at
    // halves, at the 32-bit limits, beyond them and NaN.
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const std::vector<double> fields = {0.0, -0.0, 1.0, -3.5, 1e-170, 1e200, inf, -inf, nan, 0.3, 7.25, -1e-5};
    const double lengths[] = {1.0, -1.0, 0.1, -0.1};
    std::vector<double> fx, fy, length, px, py;
    for (size_t a = 0; a < fields.size(); ++a) {
        for (size_t b = 0; b < fields.size(); ++b) {
            fx.push_back(fields[a]);
            fy.push_back(fields[b]);
            length.push_back(lengths[(a + 3 * b) % 4]);
            px.push_back(10.5 + static_cast<double>(a));
            py.push_back(-3.25 * static_cast<double>(b));
        }
    }
    const std::vector<double> values = {0.5, 1.5, 2.5, -0.5, -1.5, -2.5, 2147483647.4, 2147483647.6, -2147483648.6,
                                        1e300, -1e300, nan, inf, -inf, -0.0, 1234.4999999999999};
    for (const TInstructionSet isa : AllSets) {
        if (!InstructionSetSupported(isa)) {
            continue;
        }
        const TFieldKernels& kernels = FieldKernelsFor(isa);
        std::vector<double> qx = px;
        std::vector<double> qy = py;
        kernels.StepAlongField(qx.data(), qy.data(), fx.data(), fy.data(), length.data(), static_cast<int>(qx.size()));
        for (size_t k = 0; k < qx.size(); ++k) {
            double ex = px[k];
            double ey = py[k];
            const double m = fx[k] * fx[k] + fy[k] * fy[k];
            if (m != 0.0 && std::isfinite(m)) {
                // The scalar rules: the grid's (1 / |F|) * sign and the field lines' h / |F|,
                // negated against the field.
                const double h = std::fabs(length[k]);
                const double step = h == 1.0 ? 1.0 / std::sqrt(m) * (length[k] > 0.0 ? 1.0 : -1.0)
                                   : (length[k] > 0.0 ? h / std::sqrt(m) : -(h / std::sqrt(m)));
                ex = ex + fx[k] * step;
                ey = ey + fy[k] * step;
            }
            EXPECT_TRUE(SameBits(qx[k], ex) && SameBits(qy[k], ey)) << InstructionSetName(isa) << " " << k;
        }
        std::vector<int32_t> rounded(values.size());
        kernels.RoundHalfEven(values.data(), rounded.data(), static_cast<int>(values.size()));
        for (size_t k = 0; k < values.size(); ++k) {
            EXPECT_EQ(rounded[k], RoundHalfEven(values[k])) << InstructionSetName(isa) << " " << values[k];
        }
    }
}
