// Field lines traced on several threads: the layer must leave exactly what tracing the seeds one
// after another leaves, pixels and records alike, however many threads trace ahead.
#include "BenchTestAccess.h"
#include "LayerTestSurface.h"

#include "bench/MagnetBench.h"
#include "objects/MagneticObject.h"
#include "support/WorkerPool.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

using Access = TMagnetBenchTestAccess;

std::vector<TMagneticObject*> Sources(const TMagnetBench& bench)
{
    std::vector<TMagneticObject*> sources;
    for (const auto& object : bench.Objects()) {
        if (TMagneticObject* source = object->AsMagnetic()) {
            sources.push_back(source);
        }
    }
    return sources;
}

// The layer's three passes written out with one TraceFieldLine call per line, in seed order.
void DrawOneAfterAnother(TMagnetBench& bench, TFastDIB& bmp)
{
    const std::vector<TMagneticObject*> sources = Sources(bench);
    for (TMagneticObject* source : sources) {
        source->ResetCulledLinesList();
        source->getSeedPoints(bmp);
    }
    for (TMagneticObject* source : sources) {
        for (TSeedPoint& seed : source->Seeds) {
            Access::TraceFieldLine(bench, bmp, source, seed);
        }
    }
    for (TMagneticObject* source : sources) {
        std::vector<TCulledPoint>& outgoing = source->LinesEndingExternally;
        if (outgoing.size() <= source->LinesEndingHere.size()) {
            continue;
        }
        for (const TCulledPoint& incoming : source->LinesEndingHere) {
            double best = 10000000.0;
            TCulledPoint* nearest = nullptr;
            for (TCulledPoint& candidate : outgoing) {
                const double dx = candidate.X - incoming.X;
                const double dy = candidate.Y - incoming.Y;
                if (candidate.Needed && dx * dx + dy * dy < best) {
                    best = dx * dx + dy * dy;
                    nearest = &candidate;
                }
            }
            if (nearest != nullptr) {
                nearest->Needed = false;
            }
        }
        for (const TCulledPoint& leftOver : outgoing) {
            if (leftOver.Needed) {
                TSeedPoint seed;
                seed.X = leftOver.X;
                seed.Y = leftOver.Y;
                seed.flip = true;
                seed.Needed = true;
                Access::TraceFieldLine(bench, bmp, source, seed);
            }
        }
    }
}

// Everything the layer leaves: the picture's hash, then every source's seeds and end records.
std::vector<double> Outcome(const TMagnetBench& bench, const TFastDIB& bmp)
{
    std::vector<double> outcome{static_cast<double>(SurfaceHash(bmp) >> 11)};
    for (TMagneticObject* source : Sources(bench)) {
        for (const TSeedPoint& seed : source->Seeds) {
            outcome.insert(outcome.end(), {seed.X, seed.Y, seed.flip ? 1.0 : 0.0, seed.Needed ? 1.0 : 0.0});
        }
        outcome.push_back(-1.0);
        for (const auto* records : {&source->LinesEndingExternally, &source->LinesEndingHere}) {
            for (const TCulledPoint& end : *records) {
                outcome.insert(outcome.end(), {end.X, end.Y, end.Needed ? 1.0 : 0.0});
            }
            outcome.push_back(-2.0);
        }
    }
    return outcome;
}

} // namespace

TEST(FieldLinesOrder, EveryThreadCountLeavesWhatTracingOneAfterAnotherLeaves)
{
    const double pi = 3.141592653589793;
    const std::vector<std::function<void(TMagnetBench&)>> scenes = {
        // A row of coils: most seeds are cancelled by lines of the coils before them.
        [&](TMagnetBench& bench) {
            for (int k = 0; k < 10; ++k) {
                bench.AddSolonoid(150 + 25 * k, 200, pi / 2.0);
            }
        },
        // Magnets that send lines to each other (end records, backward traces) next to wires whose
        // seeds the magnets' lines cancel.
        [&](TMagnetBench& bench) {
            bench.AddMagnet(150, 120, 0.0);
            bench.AddMagnet(150, 270, 0.0);
            bench.AddMagnet(330, 200, 2.0);
            bench.AddWire(240, 200, false);
            bench.AddWire(60, 330, true);
        },
        // The motor in a uniform field: loop halves leaving the area are not drawn.
        [&](TMagnetBench& bench) {
            bench.AddMotor(200, 200);
            bench.ToggleUniformField(0.1);
        },
    };
    for (size_t s = 0; s < scenes.size(); ++s) {
        TMagnetBench bench;
        scenes[s](bench);
        SetSharedWorkerThreadCount(1);
        auto expectedSurface = MakeSurface(420, 400);
        DrawOneAfterAnother(bench, *expectedSurface);
        const std::vector<double> expected = Outcome(bench, *expectedSurface);
        EXPECT_GT(CountMarked(*expectedSurface), 2000) << "scene " << s;

        for (const int threads : {1, 2, 5}) {
            SetSharedWorkerThreadCount(threads);
            auto bmp = MakeSurface(420, 400);
            Access::DrawFieldLines(bench, *bmp);
            EXPECT_EQ(Outcome(bench, *bmp), expected) << "scene " << s << ", " << threads << " threads";
        }
    }
    SetSharedWorkerThreadCount(0);
}

TEST(FieldLinesOrder, TheBudgetCutsAtTheSameLineOnEveryThreadCount)
{
    // Magnets stacked on one point, each turned a little: their lines wander long and far.
    TMagnetBench bench;
    for (int k = 0; k < 4; ++k) {
        bench.AddMagnet(150, 120, 0.1 * k);
    }
    SetSharedWorkerThreadCount(1);
    auto whole = MakeSurface(300, 240);
    Access::DrawFieldLines(bench, *whole);
    const int64_t wholeWork = bench.LastLineWork;
    ASSERT_EQ(bench.LinesCutCount, 0);

    bench.LineWorkLimit = wholeWork / 4;
    std::vector<double> expected;
    int64_t expectedWork = 0;
    for (const int threads : {1, 2, 5}) {
        SetSharedWorkerThreadCount(threads);
        auto bmp = MakeSurface(300, 240);
        const int32_t cutsBefore = bench.LinesCutCount;
        Access::DrawFieldLines(bench, *bmp);
        EXPECT_EQ(bench.LinesCutCount, cutsBefore + 1) << threads << " threads";
        // The line that crossed the limit is drawn whole; none after it. A line takes at most
        // 2 x 40000 steps of 4 sources.
        EXPECT_GE(bench.LastLineWork, bench.LineWorkLimit);
        EXPECT_LT(bench.LastLineWork, bench.LineWorkLimit + 2 * 40000 * 4);
        EXPECT_LT(CountMarked(*bmp), CountMarked(*whole));
        if (expected.empty()) {
            expected = Outcome(bench, *bmp);
            expectedWork = bench.LastLineWork;
        } else {
            EXPECT_EQ(Outcome(bench, *bmp), expected) << threads << " threads";
            EXPECT_EQ(bench.LastLineWork, expectedWork) << threads << " threads";
        }
    }
    SetSharedWorkerThreadCount(0);
}
