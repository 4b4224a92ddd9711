// The bench invariants that the fuzzers check after every step: they hold on ordinary and extreme
// scenes, and each hostile value is reported by name.
#include "BenchTestAccess.h"

#include "bench/Invariants.h"
#include "bench/MagnetBench.h"
#include "objects/BaseWire.h"
#include "objects/Compass.h"
#include "objects/MagneticObject.h"
#include "objects/UniformMagneticField.h"
#include "raster/FastDIB.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>

namespace {

using Access = TMagnetBenchTestAccess;

// Used below as hostile values for motion-step lengths and as the spoiled velocities, positions,
// currents and field strengths.
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
constexpr double Inf = std::numeric_limits<double>::infinity();

// A bench with one of each kind, drawn once so that the field lines have seeds.
void FillWithEveryKind(TMagnetBench& bench)
{
    // The order of these calls fixes the indices the spoilers use: 0 magnet, 1 wire, 2 coil, 3
    // motor, 4 uniform field, 5 compass.
    bench.AddMagnet(60, 60, 0.5);
    bench.AddWire(150, 50, true);
    bench.AddSolonoid(60, 150, 1.0);
    bench.AddMotor(160, 150);
    bench.ToggleUniformField(0.1);
    bench.AddCompass(110, 110);
    bench.SetHasFieldLines(true);
    bench.SetHasGrid(true);
    bench.AddFilings(100, 100, 10);
    TFastDIB frame;
    frame.SetSize(220, 200, 24);
    bench.DrawBitmap(frame, 20.0, false);
}

// Callers pass only indices 0 to 4, the sources placed by FillWithEveryKind; the AsMagnetic result
// is dereferenced without a null check.
TMagneticObject& Source(TMagnetBench& bench, size_t index) { return *bench.Objects()[index]->AsMagnetic(); }

} // namespace

// Each case builds a fresh bench, so no scene's state reaches the next.
TEST(BenchInvariants, HoldOnOrdinaryAndExtremeScenes)
{
    struct TCase {
        const char* name;
        std::function<void(TMagnetBench&)> setUp;
    };
    const TCase cases[] = {
        {"empty bench", [](TMagnetBench&) {}},
        {"one of each kind, drawn", FillWithEveryKind},
        {"objects placed at the ends of 32 bits",
         [](TMagnetBench& bench) {
             // Placement accepts any 32-bit point and a rotation of 1e300, and the invariants must
             // still hold right after it.
             bench.AddMagnet(INT32_MIN, INT32_MAX, 1e300);
             bench.AddWire(INT32_MAX, INT32_MIN, false);
             bench.AddCompass(INT32_MAX, INT32_MAX);
             bench.AddFilings(INT32_MIN, INT32_MAX, 5);
         }},
        {"motion steps of any length",
         [](TMagnetBench& bench) {
             bench.AddMagnet(100, 100, 0.0);
             bench.AddMagnet(160, 100, 0.0);
             // Zero, negative, NaN, infinite and huge step lengths come before an ordinary one,
             // and only the state after the whole sequence is checked.
             for (double ticks : {0.0, -1.0, NaN, Inf, 1e300, 6.0}) {
                 bench.DoMotionStep(ticks);
             }
         }},
    };
    for (const TCase& c : cases) {
        TMagnetBench bench;
        c.setUp(bench);
        std::string failure;
        EXPECT_TRUE(CheckBenchInvariants(bench, &failure)) << c.name << ": " << failure;
        // A passing check must also leave the report text untouched and empty.
        EXPECT_TRUE(failure.empty()) << c.name;
    }
}

// Each case starts from the full scene, spoils exactly one value, and expects the report to name
// that value first.
TEST(BenchInvariants, ReportEachHostileValueByName)
{
    struct TCase {
        const char* name;
        std::function<void(TMagnetBench&)> spoil;
        // Compared as a prefix, so any detail after it in the report may vary.
        const char* expected; // the start of the report
    };
    const TCase cases[] = {
        {"NaN velocity", [](TMagnetBench& b) { Source(b, 0).SetVelocityX(NaN); }, "velocity x (object 0): nan"},
        {"infinite spin", [](TMagnetBench& b) { Source(b, 2).SetAngularVelocity(-Inf); }, "angular velocity (object 2)"},
        {"NaN fractional left", [](TMagnetBench& b) { Source(b, 1).SetLeftFloat(NaN); }, "fractional left"},
        {"fractional top past 2^30", [](TMagnetBench& b) { Source(b, 1).SetTopFloat(3e9); }, "fractional top"},
        {"infinite fractional rotation", [](TMagnetBench& b) { Source(b, 3).SetRotationFloat(Inf); },
         "fractional rotation"},
        {"NaN centre", [](TMagnetBench& b) { Source(b, 0).SetCentreY(NaN); }, "centre y"},
        {"NaN field strength", [](TMagnetBench& b) { Source(b, 0).SetFieldStrength(NaN); }, "field strength"},
        {"infinite current",
         [](TMagnetBench& b) { static_cast<TBaseWire&>(Source(b, 1)).SetCurrent(Inf); }, "current (object 1)"},
        {"NaN uniform field",
         [](TMagnetBench& b) { static_cast<TUniformMagneticField&>(Source(b, 4)).SetFieldStrength(NaN); },
         "uniform field strength (object 4)"},
        {"NaN field-line seed",
         [](TMagnetBench& b) { Source(b, 0).Seeds.push_back(TSeedPoint{NaN, 1.0}); }, "field-line seed x"},
        {"filing beyond the coordinate range", [](TMagnetBench& b) { Access::PutFiling(b, 0, INT32_MAX); },
         "filing y out of range"},
        {"one filing over the cap",
         [](TMagnetBench& b) {
             // The scene already holds 10 filings, and the loop runs until the count is MaxFilings
             // + 1; the expected report of 50001 thus matches a cap of 50000.
             while (b.FilingPoints().size() <= TMagnetBench::MaxFilings) {
                 Access::PutFiling(b, 1, 1);
             }
         },
         "more filings than the cap: 50001"},
    };
    // Each case gets a fresh, fully drawn bench, so only its own spoiled value can fail the check.
    for (const TCase& c : cases) {
        TMagnetBench bench;
        FillWithEveryKind(bench);
        c.spoil(bench);
        std::string failure;
        EXPECT_FALSE(CheckBenchInvariants(bench, &failure)) << c.name;
        // rfind with position 0 is a starts-with test: it returns 0 only when the report begins
        // with the expected text.
        EXPECT_EQ(failure.rfind(c.expected, 0), 0u) << c.name << ": " << failure;
        // Passing nullptr must still give the same verdict, with no report written.
        EXPECT_FALSE(CheckBenchInvariants(bench, nullptr)) << c.name;
    }
}

TEST(BenchInvariants, GrabbedObjectMustBeOnTheBench)
{
    TMagnetBench bench;
    bench.AddMagnet(50, 50, 0.0);
    TCompass stray;
    // The compass is never added to the bench, so the press points at an object outside its list.
    Access::SetPress(bench, &stray);
    std::string failure;
    EXPECT_FALSE(CheckBenchInvariants(bench, &failure));
    EXPECT_EQ(failure.rfind("the grabbed object is not on the bench", 0), 0u) << failure;
    Access::SetPress(bench, bench.Objects().front().get());
    // Pointing the press at the bench's own magnet makes the same check pass.
    EXPECT_TRUE(CheckBenchInvariants(bench, &failure)) << failure;
}

TEST(BenchInvariants, CentresLieOnTheBenchOutsideADrag)
{
    // A 200 x 150 bench with a magnet (box side 124) at its centre.
    TMagnetBench bench;
    // With a box side of 124 the magnet's Left is 100 - 62 = 38 and its Top is 75 - 62 = 13, which
    // the later resets restore.
    bench.AddMagnet(100, 75, 0.0);
    TFastDIB frame;
    frame.SetSize(200, 150, 24);
    bench.DrawBitmap(frame, 20.0, false);
    TExperimentalObject& magnet = *bench.Objects().front();
    std::string failure;
    ASSERT_TRUE(CheckBenchInvariants(bench, &failure)) << failure;

    // Moved off by anything but a placement, a drag or the rules of the edges: reported.
    magnet.SetLeft(500);
    // Left 500 puts the centre at 500 + 62 = 562, past the 200-wide bench.
    EXPECT_FALSE(CheckBenchInvariants(bench, &failure));
    EXPECT_EQ(failure, "centre off the bench (x) (object 0): 562");
    magnet.SetLeft(38);
    magnet.SetTop(-200);
    // Top -200 puts the centre at -200 + 62 = -138.
    EXPECT_FALSE(CheckBenchInvariants(bench, &failure));
    EXPECT_EQ(failure, "centre off the bench (y) (object 0): -138");
    magnet.SetTop(13);

    // Placed off the bench: allowed until a rule moves it, and the next motion step does.
    bench.AddWire(900, 75, false);
    EXPECT_TRUE(CheckBenchInvariants(bench, &failure)) << failure;
    // One motion step pulls the wire back so that its Left is 190, and it stops counting as placed
    // off the bench.
    bench.DoMotionStep(1.0);
    EXPECT_EQ(bench.Objects()[1]->Left(), 200 - 10);
    EXPECT_FALSE(bench.Objects()[1]->PlacedOffBench());
    EXPECT_TRUE(CheckBenchInvariants(bench, &failure)) << failure;

    // Carried off by a press: allowed while the press lasts; the release brings it back.
    bench.PaintBox1MouseDown(100, 75, false, false);
    // While the press holds, a centre far above the bench still passes the check.
    bench.PaintBox1MouseMove(100, -300, false);
    EXPECT_TRUE(CheckBenchInvariants(bench, &failure)) << failure;
    bench.PaintBox1MouseUp(100, -300, false);
    // After the release the top is -62, which puts the centre at -62 + 62 = 0, the bench's top
    // edge.
    EXPECT_EQ(magnet.Top(), -62);
    EXPECT_TRUE(CheckBenchInvariants(bench, &failure)) << failure;
}
