// The selection is seen: a selected source gets a two-colour dashed outline around its turned
// rectangle, an unselected one none, and the rubber band keeps both colours over the field map.
// Expected pixels are worked out from the geometry: the outline runs 8 pixels outside the source's
// rectangle, its pen is 3 pixels square centred on the path (so a pixel takes the colour of the
// step one further along), its dashes are 8 steps of black then 8 of yellow (255, 214, 0),
// starting at the rectangle's top-left corner.
#include "bench/MagnetBench.h"
#include "objects/ExperimentalObject.h"
#include "raster/Color.h"
#include "raster/FastDIB.h"

#include <gtest/gtest.h>

#include <utility>

namespace {

constexpr TFColor White = MakeFColor(255, 255, 255);
constexpr TFColor Black = MakeFColor(0, 0, 0);
constexpr TFColor Yellow = MakeFColor(255, 214, 0);

// Pixel at column x, row y counted from the top.
TFColor At(const TFastDIB& frame, int x, int y) { return frame.GetPixel(frame.AbsHeight() - 1 - y, x); }

bool Same(TFColor a, TFColor b) { return a.r == b.r && a.g == b.g && a.b == b.b; }

void Draw(TMagnetBench& bench, TFastDIB& frame)
{
    frame.SetSize(200, 150, 24);
    bench.DrawBitmap(frame, 20.0, false);
}

} // namespace

TEST(SelectionPicture, SelectedWireIsOutlinedAndNothingElseChanges)
{
    // A wire added at (100, 75) has the box 90..110 x 65..85 (side 21), its centre at (100.5, 75.5)
    // and a 15 x 15 rectangle: the outline's corners are (100.5 +- 15.5, 75.5 +- 15.5), that is
    // x 85 and 116, y 60 and 91.
    TMagnetBench bench;
    bench.AddWire(100, 75, false);
    TFastDIB plain;
    Draw(bench, plain);
    for (const auto& [x, y] : {std::pair{96, 60}, {104, 60}, {116, 70}, {85, 80}}) {
        EXPECT_TRUE(Same(At(plain, x, y), White)) << x << "," << y;
    }

    bench.PaintBox1MouseDown(100, 75, false, false);
    bench.PaintBox1MouseUp(100, 75, false);
    ASSERT_TRUE(bench.Objects().front()->Selected());
    TFastDIB selected;
    Draw(bench, selected);
    // Top edge at y 60, steps 0-7 black (x 85-92), 8-15 yellow (93-100), 16-23 black (101-108);
    // the pen covers rows 59 to 61. Right edge at x 116 from step 31 (y 60): the pixel at y 70
    // takes step 42's colour, yellow.
    EXPECT_TRUE(Same(At(selected, 88, 60), Black));
    EXPECT_TRUE(Same(At(selected, 96, 59), Yellow));
    EXPECT_TRUE(Same(At(selected, 96, 61), Yellow));
    EXPECT_TRUE(Same(At(selected, 104, 60), Black));
    EXPECT_TRUE(Same(At(selected, 116, 70), Yellow));
    EXPECT_TRUE(Same(At(selected, 117, 70), Yellow));

    // Every pixel that differs lies on the outline's ring (x 84..117, y 59..92, less the inside
    // 87..114 x 62..89): the wire itself and the bench around stay as they were.
    int changed = 0;
    for (int y = 0; y < 150; ++y) {
        for (int x = 0; x < 200; ++x) {
            if (Same(At(plain, x, y), At(selected, x, y))) {
                continue;
            }
            ++changed;
            const bool inRing = x >= 84 && x <= 117 && y >= 59 && y <= 92;
            const bool inside = x >= 87 && x <= 114 && y >= 62 && y <= 89;
            EXPECT_TRUE(inRing && !inside) << x << "," << y;
        }
    }
    // The ring's path is 124 steps long; with a 3-pixel pen it covers about 370 pixels.
    EXPECT_GT(changed, 300);
}

TEST(SelectionPicture, TurnedMagnetIsOutlinedAroundItsTurnedRectangle)
{
    // A magnet at (100, 75) turned by pi/2 lies across: its 30 x 120 rectangle, 8 pixels larger on
    // each side, spans x 32..168 and y 52..98. Unturned, the outline would run along y 7.
    TMagnetBench bench;
    bench.AddMagnet(100, 75, 1.5707963267948966);
    bench.Objects().front()->SetSelected(true);
    TFastDIB frame;
    Draw(bench, frame);
    for (const auto& [x, y] : {std::pair{100, 52}, {100, 98}, {32, 75}, {168, 75}}) {
        const TFColor c = At(frame, x, y);
        EXPECT_TRUE(Same(c, Black) || Same(c, Yellow)) << x << "," << y;
    }
    EXPECT_TRUE(Same(At(frame, 100, 7), White));
    EXPECT_TRUE(Same(At(frame, 80, 30), White));
}

TEST(SelectionPicture, RubberBandKeepsBothColoursOverTheMap)
{
    // A magnet at the left with the field map on; a band dragged from (110, 5) to (195, 145) lies
    // over the map's dark green, where red is 0 everywhere. Its top edge at y 5: a pen of 3 pixels,
    // dashes placed by the distance from the left edge (x 110).
    TMagnetBench bench;
    bench.AddMagnet(30, 75, 0.0);
    bench.SetHasFieldMap(true);
    TFastDIB before;
    Draw(bench, before);
    bench.PaintBox1MouseDown(110, 5, false, false);
    bench.PaintBox1MouseMove(195, 145, false);
    ASSERT_TRUE(bench.NeedFocusRect());
    TFastDIB band;
    Draw(bench, band);

    int yellow = 0;
    int black = 0;
    for (int x = 112; x <= 193; ++x) {
        EXPECT_EQ(At(before, x, 5).r, 0) << x; // the map has no red
        for (const int y : {4, 5, 6}) {
            const TFColor c = At(band, x, y);
            EXPECT_TRUE(Same(c, Black) || Same(c, Yellow)) << x << "," << y;
            yellow += Same(c, Yellow) ? 1 : 0;
            black += Same(c, Black) ? 1 : 0;
        }
    }
    EXPECT_GT(yellow, 100);
    EXPECT_GT(black, 100);
    // The left and bottom edges too, and the map inside the band shows through.
    EXPECT_TRUE(Same(At(band, 110, 60), Black) || Same(At(band, 110, 60), Yellow));
    EXPECT_TRUE(Same(At(band, 150, 145), Black) || Same(At(band, 150, 145), Yellow));
    EXPECT_TRUE(Same(At(band, 150, 75), At(before, 150, 75)));

    bench.PaintBox1MouseUp(195, 145, false);
    TFastDIB after;
    Draw(bench, after);
    EXPECT_TRUE(Same(At(after, 150, 5), At(before, 150, 5)));
}
