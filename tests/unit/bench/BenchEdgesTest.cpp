// No object is lost off the bench: a frame drawn smaller brings back every object whose centre it
// would leave off, growing moves nothing, and a release brings back what the drag carried off. The
// expected boxes are worked out by hand from the kinds' sizes: a magnet's box is the rounded
// diagonal of 30 x 120 (124), a wire's of 15 x 15 (21), a coil's and the motor's of 200 x 15
// (201), a compass is 32 x 32; an object added at (X, Y) has Left = X - side div 2, and its
// centre, Left + side div 2, is put on an edge at 0 or at the bench's width or height.
#include "bench/Invariants.h"
#include "bench/MagnetBench.h"
#include "objects/Compass.h"
#include "objects/ExperimentalObject.h"
#include "objects/MagneticObject.h"
#include "raster/FastDIB.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace {

enum class TKind { Magnet, Wire, Coil, Motor, Compass };

const char* KindName(TKind kind)
{
    switch (kind) {
    case TKind::Magnet:
        return "magnet";
    case TKind::Wire:
        return "wire";
    case TKind::Coil:
        return "coil";
    case TKind::Motor:
        return "motor";
    default:
        return "compass";
    }
}

void Add(TMagnetBench& bench, TKind kind, int32_t x, int32_t y)
{
    switch (kind) {
    case TKind::Magnet:
        bench.AddMagnet(x, y, 0.0);
        break;
    case TKind::Wire:
        bench.AddWire(x, y, false);
        break;
    case TKind::Coil:
        bench.AddSolonoid(x, y, 0.0);
        break;
    case TKind::Motor:
        bench.AddMotor(x, y);
        break;
    default:
        bench.AddCompass(x, y);
        break;
    }
}

void Draw(TMagnetBench& bench, int width, int height)
{
    TFastDIB frame;
    frame.SetSize(width, height, 24);
    bench.DrawBitmap(frame, 20.0, false);
}

} // namespace

TEST(BenchEdges, ResizeBringsBackWhatTheSmallerBenchWouldLose)
{
    struct TCase {
        TKind kind;
        int32_t x, y;              // where it is added on a 400 x 300 bench
        int newWidth, newHeight;   // the next frame's size
        int32_t left, top;         // its box after that frame
    };
    const TCase cases[] = {
        // Shrinks: off the right, the bottom, both; an odd side (the wire) ends with its box's
        // centre Left + 10 on the edge.
        {TKind::Magnet, 350, 100, 200, 150, 200 - 62, 100 - 62},
        {TKind::Wire, 100, 280, 200, 150, 100 - 10, 150 - 10},
        {TKind::Wire, 390, 20, 200, 150, 200 - 10, 20 - 10},
        {TKind::Coil, 390, 290, 200, 150, 200 - 100, 150 - 100},
        {TKind::Motor, 300, 200, 250, 120, 250 - 100, 120 - 100},
        {TKind::Compass, 300, 50, 200, 150, 200 - 16, 50 - 16},
        {TKind::Compass, 120, 290, 200, 150, 120 - 16, 150 - 16},
        // On the smaller bench already, or exactly on its edge: nothing moves.
        {TKind::Magnet, 200, 150, 200, 150, 200 - 62, 150 - 62},
        {TKind::Coil, 10, 10, 20, 20, 10 - 100, 10 - 100},
        // Grows, and a shrink of one side with growth of the other.
        {TKind::Magnet, 399, 299, 800, 600, 399 - 62, 299 - 62},
        {TKind::Compass, 390, 10, 800, 600, 390 - 16, 10 - 16},
        {TKind::Wire, 380, 290, 800, 100, 380 - 10, 100 - 10},
    };
    for (const TCase& c : cases) {
        TMagnetBench bench;
        Draw(bench, 400, 300);
        Add(bench, c.kind, c.x, c.y);
        Draw(bench, c.newWidth, c.newHeight);
        const TExperimentalObject& object = *bench.Objects().back();
        EXPECT_EQ(object.Left(), c.left) << KindName(c.kind) << " at " << c.x << "," << c.y;
        EXPECT_EQ(object.Top(), c.top) << KindName(c.kind) << " at " << c.x << "," << c.y;
        std::string failure;
        EXPECT_TRUE(CheckBenchInvariants(bench, &failure)) << failure;
    }
}

TEST(BenchEdges, GrowingMovesNothingEvenWhatLiesOff)
{
    // A magnet placed far off the bench stays where it was placed while the bench grows.
    TMagnetBench bench;
    Draw(bench, 200, 150);
    bench.AddMagnet(1000, -500, 0.0);
    Draw(bench, 400, 300);
    EXPECT_EQ(bench.Objects().back()->Left(), 1000 - 62);
    EXPECT_EQ(bench.Objects().back()->Top(), -500 - 62);
    std::string failure;
    EXPECT_TRUE(CheckBenchInvariants(bench, &failure)) << failure;
    // The next shrink brings it back to the top-right corner.
    Draw(bench, 300, 200);
    EXPECT_EQ(bench.Objects().back()->Left(), 300 - 62);
    EXPECT_EQ(bench.Objects().back()->Top(), -62);
}

TEST(BenchEdges, ReleaseBringsBackWhatTheDragCarriedOff)
{
    // Each kind, pressed at its centre on a 200 x 150 bench and released past each edge (away from
    // the bin's corner, whose drop area starts right of x 152 and below y 102).
    struct TEdge {
        const char* name;
        int32_t releaseX, releaseY;
    };
    const TEdge edges[] = {{"left", -300, 75}, {"right", 500, 60}, {"top", 80, -90}, {"bottom", 60, 400}};
    for (const TKind kind : {TKind::Magnet, TKind::Wire, TKind::Coil, TKind::Motor, TKind::Compass}) {
        for (const TEdge& edge : edges) {
            TMagnetBench bench;
            Draw(bench, 200, 150);
            Add(bench, kind, 100, 75);
            const TExperimentalObject& object = *bench.Objects().back();
            const int32_t half = object.Width() / 2; // 62, 10, 100, 100, 16
            bench.PaintBox1MouseDown(100, 75, false, false);
            bench.PaintBox1MouseMove(edge.releaseX, edge.releaseY, false);
            // While the press carries it, it may lie off the bench.
            std::string failure;
            EXPECT_TRUE(CheckBenchInvariants(bench, &failure)) << failure;
            bench.PaintBox1MouseUp(edge.releaseX, edge.releaseY, false);
            // The drag moved the centre to the release point; each axis comes back to the edge it
            // crossed, the other keeps the drag's shift.
            const int32_t centreX = std::clamp(edge.releaseX, 0, 200);
            const int32_t centreY = std::clamp(edge.releaseY, 0, 150);
            EXPECT_EQ(object.Left(), centreX - half) << KindName(kind) << " " << edge.name;
            EXPECT_EQ(object.Top(), centreY - half) << KindName(kind) << " " << edge.name;
            EXPECT_TRUE(CheckBenchInvariants(bench, &failure)) << failure;
        }
    }
}

TEST(BenchEdges, ReleaseLeavesUnselectedObjectsAlone)
{
    // Only what the drag carried comes back: a magnet placed off the bench and never touched stays.
    TMagnetBench bench;
    Draw(bench, 200, 150);
    bench.AddMagnet(-400, 75, 0.0);
    bench.AddWire(100, 75, false);
    bench.PaintBox1MouseDown(100, 75, false, false);
    bench.PaintBox1MouseMove(100, 300, false);
    bench.PaintBox1MouseUp(100, 300, false);
    EXPECT_EQ(bench.Objects()[0]->Left(), -400 - 62);
    EXPECT_EQ(bench.Objects()[1]->Top(), 150 - 10);
}

TEST(BenchEdges, CompassesFollowWhatTheResizeMoved)
{
    // A magnet brought back by the shrink turns a compass that did not move, and a compass brought
    // back reads the field at its new place.
    TMagnetBench bench;
    Draw(bench, 400, 300);
    bench.AddCompass(150, 100);
    bench.AddMagnet(300, 100, 0.0);
    bench.AddCompass(380, 250);
    Draw(bench, 200, 150);
    for (const size_t index : {size_t{0}, size_t{2}}) {
        const auto& compass = static_cast<const TCompass&>(*bench.Objects()[index]);
        double fx = 0.0;
        double fy = 0.0;
        bench.GetOverallCurrentFieldVector(compass.Left() + 15, compass.Top() + 15, fx, fy);
        const double length = std::sqrt(fx * fx + fy * fy);
        ASSERT_GT(length, 0.0);
        EXPECT_NEAR(compass.Vx(), fx / length, 1e-12) << "compass " << index;
        EXPECT_NEAR(compass.Vy(), fy / length, 1e-12) << "compass " << index;
    }
    EXPECT_EQ(bench.Objects()[2]->Left(), 200 - 16);
    EXPECT_EQ(bench.Objects()[2]->Top(), 150 - 16);
}

TEST(BenchEdges, MoveCacheFollowsWhatTheResizeMovedDuringADrag)
{
    // A press holds magnet A with motion off, so the quick field of everything else comes from the
    // move cache; the shrink then brings magnet B back from far off. The quick field near B's new
    // place must be B's, as the direct sum of every source gives it.
    TMagnetBench bench;
    Draw(bench, 400, 300);
    bench.AddMagnet(60, 75, 0.0);
    bench.AddMagnet(380, 75, 0.0);
    // The frame loop rebuilds the full cache at rest; the move cache of the press derives from it.
    bench.BuildFullCacheFieldLUT();
    bench.PaintBox1MouseDown(60, 75, false, false);
    Draw(bench, 200, 150);
    ASSERT_TRUE(bench.OMouseDown());
    ASSERT_EQ(bench.Objects()[1]->Left(), 200 - 62);
    for (const int x : {120, 150, 170}) {
        const int y = 30;
        double quickX = 0.0;
        double quickY = 0.0;
        bench.GetOverallCurrentFieldVectorQuick(x, y, quickX, quickY);
        double directX = 0.0;
        double directY = 0.0;
        for (const auto& object : bench.Objects()) {
            object->AsMagnetic()->GetCurrentFieldVectorQuick(x, y, directX, directY);
        }
        const double scale = std::fabs(directX) + std::fabs(directY);
        EXPECT_NEAR(quickX, directX, 1e-9 * scale) << x;
        EXPECT_NEAR(quickY, directY, 1e-9 * scale) << x;
    }
}

TEST(BenchEdges, ASecondPressEndsTheDragAsAReleaseWould)
{
    // A wire dragged below a 200 x 150 bench, then a second button pressed on empty bench before
    // the first is released: the wire comes back onto the bottom edge and no press is left holding
    // it, so the release of the second press leaves a scene at rest.
    TMagnetBench bench;
    Draw(bench, 200, 150);
    bench.AddWire(100, 75, false);
    bench.PaintBox1MouseDown(100, 75, false, false);
    bench.PaintBox1MouseMove(100, 400, false);
    bench.PaintBox1MouseDown(20, 20, true, false);
    EXPECT_EQ(bench.Objects().front()->Top(), 150 - 10);
    EXPECT_FALSE(bench.OMouseDown());
    std::string failure;
    EXPECT_TRUE(CheckBenchInvariants(bench, &failure)) << failure;
    bench.PaintBox1MouseUp(20, 20, false);
    EXPECT_FALSE(bench.OMouseDown());
    EXPECT_FALSE(bench.MouseDown());
}
