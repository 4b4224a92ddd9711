// What the bench does with inputs at the edge of what it accepts: the filings' cap, a selection
// dragged far outside the window, compasses in fields too weak or too strong to square.
#include "BenchTestAccess.h"

#include "bench/Invariants.h"
#include "bench/MagnetBench.h"
#include "objects/Compass.h"
#include "objects/ExperimentalObject.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

namespace {

using Access = TMagnetBenchTestAccess;

void ExpectInvariants(const TMagnetBench& bench, const char* where)
{
    std::string failure;
    EXPECT_TRUE(CheckBenchInvariants(bench, &failure)) << where << ": " << failure;
}

} // namespace

TEST(ExtremeInputs, FilingsStopAtTheCapHoweverLongThePointerPaints)
{
    TMagnetBench bench;
    bench.AddFilings(100, 100, 7);
    EXPECT_EQ(bench.FilingPoints().size(), 7u);
    bench.AddFilings(100, 100, static_cast<int32_t>(TMagnetBench::MaxFilings));
    EXPECT_EQ(bench.FilingPoints().size(), TMagnetBench::MaxFilings);
    bench.AddFilings(100, 100, 5);
    EXPECT_EQ(bench.FilingPoints().size(), TMagnetBench::MaxFilings);
    ExpectInvariants(bench, "after painting past the cap");

    // The shaker's stroke near the cap fills it exactly, then adds nothing; the eraser still works.
    TMagnetBench painted;
    while (painted.FilingPoints().size() < TMagnetBench::MaxFilings - 3) {
        Access::PutFiling(painted, 1000, 1000);
    }
    painted.SetIsAddingFilings(true);
    painted.PaintBox1MouseDown(50, 50, false, false);
    EXPECT_EQ(painted.FilingPoints().size(), TMagnetBench::MaxFilings);
    painted.PaintBox1MouseMove(90, 90, false);
    EXPECT_EQ(painted.FilingPoints().size(), TMagnetBench::MaxFilings);
    painted.PaintBox1MouseUp(90, 90, false);
    painted.PaintBox1MouseDown(1000, 1000, true, false);
    EXPECT_EQ(painted.FilingPoints().size(), 3u);
}

TEST(ExtremeInputs, SelectionDraggedFarOutsideMovesAsOnePieceAndStopsAtTheRange)
{
    TMagnetBench bench;
    bench.AddMagnet(100, 100, 0.0);
    bench.AddMagnet(300, 140, 0.0);
    bench.AddCompass(200, 300);
    // A rubber band round all three, then a press on the first magnet.
    bench.PaintBox1MouseDown(0, 0, false, false);
    bench.PaintBox1MouseMove(500, 500, false);
    bench.PaintBox1MouseUp(500, 500, false);
    bench.PaintBox1MouseDown(100, 100, false, false);

    const auto& objects = bench.Objects();
    const int32_t dx1 = objects[1]->Left() - objects[0]->Left();
    const int32_t dy1 = objects[1]->Top() - objects[0]->Top();
    const int32_t dx2 = objects[2]->Left() - objects[0]->Left();
    const int32_t dy2 = objects[2]->Top() - objects[0]->Top();

    // An ordinary move shifts every selected box by exactly the pointer's shift.
    const int32_t left0 = objects[0]->Left();
    const int32_t top0 = objects[0]->Top();
    bench.PaintBox1MouseMove(107, 96, false);
    EXPECT_EQ(objects[0]->Left(), left0 + 7);
    EXPECT_EQ(objects[0]->Top(), top0 - 4);

    constexpr int32_t Limit = TExperimentalObject::MaxCoordinate;
    const struct {
        int32_t x;
        int32_t y;
    } pointer[] = {{INT32_MAX, INT32_MIN}, {INT32_MIN, INT32_MAX}, {INT32_MAX, INT32_MAX}, {-5, 7}, {INT32_MIN, 0}};
    for (const auto& p : pointer) {
        bench.PaintBox1MouseMove(p.x, p.y, false);
        EXPECT_EQ(objects[1]->Left() - objects[0]->Left(), dx1) << p.x << "," << p.y;
        EXPECT_EQ(objects[1]->Top() - objects[0]->Top(), dy1) << p.x << "," << p.y;
        EXPECT_EQ(objects[2]->Left() - objects[0]->Left(), dx2) << p.x << "," << p.y;
        EXPECT_EQ(objects[2]->Top() - objects[0]->Top(), dy2) << p.x << "," << p.y;
        ExpectInvariants(bench, "during the far drag");
    }
    // The last move went as far left as the range allows: the leftmost box touches its end.
    EXPECT_EQ(objects[0]->Left(), -Limit);
    bench.PaintBox1MouseUp(INT32_MIN, 0, false);
    ExpectInvariants(bench, "after the release");
}

TEST(ExtremeInputs, PointerDistancesAcrossTheWhole32BitRangeAreNeverShort)
{
    // The eraser at one end of 32 bits must not reach a filing at the other end of the bench's
    // range, nor at the other end in both directions.
    struct TCase {
        int32_t filingX, filingY, pointerX, pointerY;
    };
    constexpr int32_t Limit = TExperimentalObject::MaxCoordinate;
    const TCase cases[] = {
        {-Limit, 0, INT32_MAX, 0},
        {Limit, 0, INT32_MIN, 0},
        {-Limit, -Limit, INT32_MAX, INT32_MAX},
        {Limit, -Limit, INT32_MIN, INT32_MAX},
    };
    for (const TCase& c : cases) {
        TMagnetBench bench;
        Access::PutFiling(bench, c.filingX, c.filingY);
        Access::PutFiling(bench, c.pointerX / 2, c.pointerY / 2);
        bench.SetIsRemovingFilings(true);
        bench.PaintBox1MouseDown(c.pointerX, c.pointerY, false, false);
        EXPECT_EQ(bench.FilingPoints().size(), 2u) << c.pointerX << "," << c.pointerY;
        bench.PaintBox1MouseUp(c.pointerX, c.pointerY, false);
    }

    // A drag from one corner of the range to the other is a big move, and a shift-release there
    // is no click: the selection stays.
    TMagnetBench bench;
    bench.AddMagnet(-Limit + 100, -Limit + 100, 0.0);
    bench.PaintBox1MouseDown(-Limit + 100, -Limit + 100, false, false);
    bench.PaintBox1MouseUp(-Limit + 100, -Limit + 100, false);
    bench.PaintBox1MouseDown(-Limit + 100, -Limit + 100, false, false);
    bench.PaintBox1MouseMove(Limit, Limit, false);
    EXPECT_TRUE(bench.IsOMouseBigMove());
    bench.PaintBox1MouseUp(INT32_MIN, INT32_MIN, true);
    EXPECT_TRUE(bench.Objects().front()->Selected());
    ExpectInvariants(bench, "after the corner-to-corner drag");
}

TEST(ExtremeInputs, CompassNeedleHasUnitLengthInAnyFieldWithADirection)
{
    constexpr double Tiny = std::numeric_limits<double>::denorm_min();
    constexpr double Max = std::numeric_limits<double>::max();
    const struct {
        double x;
        double y;
    } fields[] = {
        {3.0, -4.0},       {1e-160, 1e-160}, {3e-162, 0.0}, {0.0, -Tiny}, {-1e-300, 2e-300},
        {1e200, -1e200},   {Max, Max},       {-Max, 1.0},   {1e-155, 2e-156},
    };
    for (const auto& f : fields) {
        TCompass compass;
        compass.SetVector(f.x, f.y);
        const double length = std::hypot(compass.Vx(), compass.Vy());
        EXPECT_NEAR(length, 1.0, 1e-15) << f.x << "," << f.y;
        // The needle points along the field.
        EXPECT_EQ(compass.Vx() > 0.0, f.x > 0.0) << f.x << "," << f.y;
        EXPECT_EQ(compass.Vy() > 0.0, f.y > 0.0) << f.x << "," << f.y;
        EXPECT_TRUE(std::isfinite(compass.FieldStrength()) && compass.FieldStrength() > 0.0) << f.x << "," << f.y;
    }
    // No field, or none that is a number: a random whole degree and no strength.
    for (double x : {0.0, std::nan(""), std::numeric_limits<double>::infinity()}) {
        TCompass compass;
        compass.SetVector(x, 0.0);
        EXPECT_NEAR(std::hypot(compass.Vx(), compass.Vy()), 1.0, 1e-15) << x;
        EXPECT_EQ(compass.FieldStrength(), 0.0) << x;
    }
}
