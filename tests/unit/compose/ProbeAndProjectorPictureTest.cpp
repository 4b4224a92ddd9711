// The probe's picture and projector colours on whole frames: the probe draws only while it is on
// and over the bench, its arrow runs along the field from its point, its read-out sits in the top
// left corner (the top right when the probe is near that corner); projector colours change the
// field layers and switching them off gives back the very frame drawn before.
#include "bench/MagnetBench.h"
#include "raster/Color.h"
#include "raster/FastDIB.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

constexpr TFColor White = MakeFColor(255, 255, 255);
constexpr TFColor Black = MakeFColor(0, 0, 0);
constexpr TFColor Magenta = MakeFColor(255, 40, 255);

// Pixel at column x, row y counted from the top.
TFColor At(const TFastDIB& frame, int x, int y) { return frame.GetPixel(frame.AbsHeight() - 1 - y, x); }

bool SamePixels(const TFastDIB& a, const TFastDIB& b)
{
    if (a.Width() != b.Width() || a.Height() != b.Height()) {
        return false;
    }
    for (int row = 0; row < a.AbsHeight(); ++row) {
        if (std::memcmp(a.Scanline(row), b.Scanline(row), static_cast<size_t>(a.Width()) * 3) != 0) {
            return false;
        }
    }
    return true;
}

void Draw(TMagnetBench& bench, TFastDIB& frame, int width = 300, int height = 200)
{
    frame.SetSize(width, height, 24);
    bench.DrawBitmap(frame, 20.0, false);
}

} // namespace

TEST(ProbePicture, DrawnOnlyWhileOnAndOverTheBench)
{
    TMagnetBench bench;
    bench.ToggleUniformField(0.1);
    TFastDIB plain;
    Draw(bench, plain);

    TFastDIB frame;
    bench.SetProbePoint(150, 120, true); // off: nothing
    Draw(bench, frame);
    EXPECT_TRUE(SamePixels(frame, plain));
    bench.SetProbeOn(true);
    bench.SetProbePoint(150, 120, false); // on, but the pointer is elsewhere
    Draw(bench, frame);
    EXPECT_TRUE(SamePixels(frame, plain));
    bench.SetProbePoint(300, 120, true); // just off the bench's right edge
    Draw(bench, frame);
    EXPECT_TRUE(SamePixels(frame, plain));

    bench.SetProbePoint(150, 120, true);
    Draw(bench, frame);
    // The uniform field points to the right: the arrow's shaft runs right from the point, magenta
    // on a black rim; nothing to the left of the ring.
    EXPECT_EQ(At(frame, 150 + 20, 120), Magenta);
    EXPECT_EQ(At(frame, 150 + 20, 120 + 2), Black);
    EXPECT_EQ(At(frame, 150 - 20, 120), White);
    // The read-out: a white panel with a black border 6 pixels in from the top left corner.
    EXPECT_EQ(At(frame, 6, 6), Black);
    EXPECT_EQ(At(frame, 9, 9), White);
    EXPECT_EQ(At(frame, 250, 190), White);

    // Near the top left corner the read-out moves to the top right.
    bench.SetProbePoint(20, 20, true);
    Draw(bench, frame);
    EXPECT_EQ(At(frame, 6, 60), White);
    EXPECT_EQ(At(frame, 300 - 7, 6), Black);
}

TEST(ProjectorPicture, ChangesTheFieldLayersAndSwitchingOffRestoresTheFrame)
{
    TMagnetBench bench;
    bench.AddMagnet(150, 100, 0.0);
    bench.SetHasGrid(true);
    bench.SetHasFieldLines(true);
    TFastDIB before;
    Draw(bench, before);

    // The still layers are cached between still frames: switching projector colours must not
    // show the cached layers of the other setting.
    bench.SetProjectorColours(true);
    TFastDIB projected;
    Draw(bench, projected);
    EXPECT_FALSE(SamePixels(projected, before));

    bench.SetProjectorColours(false);
    TFastDIB after;
    Draw(bench, after);
    EXPECT_TRUE(SamePixels(after, before));
}
