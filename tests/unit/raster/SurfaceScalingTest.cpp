// Scaling a bench-sized frame up to the shown size: blocks at whole factors, integer bilinear with
// halves to even otherwise, edges repeated.
#include "raster/SurfaceScaling.h"

#include "RasterTestUtil.h"

namespace {

// A 2 x 2 surface: top row a, b; bottom row c, d.
std::unique_ptr<TFastDIB> Quad(TFColor a, TFColor b, TFColor c, TFColor d)
{
    auto bmp = MakeSurface(2, 2);
    Put(*bmp, 0, 0, a);
    Put(*bmp, 1, 0, b);
    Put(*bmp, 0, 1, c);
    Put(*bmp, 1, 1, d);
    return bmp;
}

} // namespace

TEST(SurfaceScaling, TwoHundredPercentRepeatsEachPixelAsABlockAndTheEdgeBeyond)
{
    const auto source = Quad(Red, Blue, White, Black);
    TFastDIB target;
    // One column and row more than twice the source: they repeat the edge.
    ScaleSurfaceUp(*source, target, 5, 5, 2, 1);
    ASSERT_EQ(target.Width(), 5);
    ASSERT_EQ(target.Height(), 5);
    const TFColor expected[5][5] = {{Red, Red, Blue, Blue, Blue},
                                    {Red, Red, Blue, Blue, Blue},
                                    {White, White, Black, Black, Black},
                                    {White, White, Black, Black, Black},
                                    {White, White, Black, Black, Black}};
    for (int y = 0; y < 5; ++y) {
        for (int x = 0; x < 5; ++x) {
            EXPECT_EQ(At(target, x, y), expected[y][x]) << "at " << x << "," << y;
        }
    }
}

TEST(SurfaceScaling, OneHundredFiftyPercentBlendsInIntegersWithHalvesToEven)
{
    // Target pixel 1 samples the source at 0.5 on each axis: the mean of all four pixels. Red's
    // mean is 0.5 (to 0), green's 1.5 (to 2), blue's 50. The corners take the corner pixels, the
    // edge centres the mean of two.
    const auto source = Quad(MakeFColor(0, 1, 0), MakeFColor(1, 2, 100), MakeFColor(0, 1, 0), MakeFColor(1, 2, 100));
    TFastDIB target;
    ScaleSurfaceUp(*source, target, 3, 3, 3, 2);
    ASSERT_EQ(target.Width(), 3);
    EXPECT_EQ(At(target, 1, 1), MakeFColor(0, 2, 50));
    EXPECT_EQ(At(target, 0, 0), MakeFColor(0, 1, 0));
    EXPECT_EQ(At(target, 2, 2), MakeFColor(1, 2, 100));
    EXPECT_EQ(At(target, 1, 0), MakeFColor(0, 2, 50));
    EXPECT_EQ(At(target, 0, 1), MakeFColor(0, 1, 0));

    // A uniform surface stays uniform at any size.
    const auto grey = MakeSurface(7, 5, MakeFColor(77, 88, 99));
    ScaleSurfaceUp(*grey, target, 10, 7, 3, 2);
    for (int y = 0; y < 7; ++y) {
        for (int x = 0; x < 10; ++x) {
            ASSERT_EQ(At(target, x, y), MakeFColor(77, 88, 99)) << "at " << x << "," << y;
        }
    }
}

TEST(SurfaceScaling, AnEmptySourceGivesWhite)
{
    TFastDIB empty;
    TFastDIB target;
    ScaleSurfaceUp(empty, target, 3, 2, 2, 1);
    ASSERT_EQ(target.Width(), 3);
    EXPECT_EQ(PixelsTopDown(target), std::vector<TFColor>(6, White));
}
