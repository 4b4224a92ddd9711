// Memory that follows the work area's size: after a frame much smaller than the largest one, the
// buffers sized for the large one are freed, and the pictures stay exactly those of a bench that
// never saw the large size.
#include "BenchTestAccess.h"
#include "raster/RasterTestUtil.h"

#include "bench/MagnetBench.h"
#include "support/HugePages.h"
#include "support/Random.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct TLayers {
    const char* Name;
    bool Grid;
    bool Map;
    bool Lines;
};

// The grid's node offsets are drawn from the program's generator when a bench is made: benches
// made right after the same seed draw the same grid.
void SeedGrid() { ProgramRandom().Seed(7); }

void BuildScene(TMagnetBench& bench, const TLayers& layers)
{
    bench.AddMagnet(120, 100, 0.3);
    bench.AddWire(60, 150, false);
    bench.AddSolonoid(200, 60, 1.2);
    bench.SetHasGrid(layers.Grid);
    bench.SetHasFieldMap(layers.Map);
    bench.SetHasFieldLines(layers.Lines);
}

// A still frame of `width` x `height`, followed by the cache rebuild at rest, as the frame loop
// draws it.
std::vector<TFColor> StillFrame(TMagnetBench& bench, int width, int height)
{
    auto frame = MakeSurface(width, height, Black);
    bench.DrawBitmap(*frame, 20.0, false);
    bench.BuildFullCacheFieldLUT();
    return PixelsTopDown(*frame);
}

// A click on the magnet with motion off: the press builds the move cache.
void ClickMagnet(TMagnetBench& bench)
{
    bench.PaintBox1MouseDown(120, 100, false, false);
    bench.PaintBox1MouseUp(120, 100, false);
}

} // namespace

TEST(ScratchRelease, FramesAfterALargeBenchEqualThoseOfABenchThatStayedSmall)
{
    const TLayers cases[] = {
        {"grid", true, false, false},
        {"map", false, true, false},
        {"grid, map and lines", true, true, true},
    };
    for (const TLayers& layers : cases) {
        SeedGrid();
        TMagnetBench resized;
        BuildScene(resized, layers);
        StillFrame(resized, 260, 200);
        ClickMagnet(resized);
        StillFrame(resized, 900, 700);
        ClickMagnet(resized);
        const std::vector<TFColor> shrunk = StillFrame(resized, 260, 200);

        SeedGrid();
        TMagnetBench small;
        BuildScene(small, layers);
        StillFrame(small, 260, 200);
        ClickMagnet(small);
        EXPECT_EQ(shrunk, StillFrame(small, 260, 200)) << layers.Name;

        // A drag after the shrink reads a move cache of the small size, as the small bench does.
        resized.PaintBox1MouseDown(120, 100, false, false);
        small.PaintBox1MouseDown(120, 100, false, false);
        resized.PaintBox1MouseMove(140, 110, false);
        small.PaintBox1MouseMove(140, 110, false);
        EXPECT_EQ(resized.MoveCacheWidth(), small.MoveCacheWidth()) << layers.Name;
        EXPECT_EQ(StillFrame(resized, 260, 200), StillFrame(small, 260, 200)) << layers.Name;
    }
}

TEST(ScratchRelease, TheCachesOfALargeBenchGoWhenItShrinksToLessThanHalf)
{
    struct TCase {
        int Width;
        int Height;
        bool Freed;
    };
    // From 800 x 600 (480 000 pixels): half is 240 000.
    const TCase cases[] = {{700, 600, false}, {400, 600, false}, {399, 600, true}, {200, 150, true}};
    for (const TCase& shrink : cases) {
        const std::string name = std::to_string(shrink.Width) + " x " + std::to_string(shrink.Height);
        TMagnetBench bench;
        BuildScene(bench, TLayers{"grid", true, false, false});
        StillFrame(bench, 800, 600);
        ClickMagnet(bench);
        ASSERT_EQ(bench.MoveCache().size(), size_t{800} * 600);

        StillFrame(bench, shrink.Width, shrink.Height);
        const size_t needed = static_cast<size_t>(shrink.Width) * static_cast<size_t>(shrink.Height);
        EXPECT_EQ(bench.FullCache().size(), needed) << name;
        if (shrink.Freed) {
            EXPECT_EQ(bench.FullCache().capacity(), needed) << name;
            EXPECT_EQ(bench.MoveCache().capacity(), 0u) << name;
            EXPECT_EQ(bench.MoveCacheWidth(), 0) << name;
            EXPECT_EQ(bench.MoveCacheHeight(), 0) << name;
        } else {
            EXPECT_EQ(bench.FullCache().capacity(), size_t{800} * 600) << name;
            EXPECT_EQ(bench.MoveCacheWidth(), 800) << name;
        }
    }
}

TEST(ScratchRelease, APressInProgressKeepsItsMoveCache)
{
    TMagnetBench bench;
    BuildScene(bench, TLayers{"grid", true, false, false});
    StillFrame(bench, 800, 600);
    bench.PaintBox1MouseDown(120, 100, false, false);
    ASSERT_EQ(bench.MoveCacheWidth(), 800);
    StillFrame(bench, 200, 150);
    EXPECT_EQ(bench.MoveCacheWidth(), 800);
    EXPECT_EQ(bench.MoveCache().size(), size_t{800} * 600);
    bench.PaintBox1MouseUp(120, 100, false);
}

TEST(ResizeForOverwrite, GrowsAsNeededAndShrinksBelowHalf)
{
    struct TCase {
        size_t Size;
        size_t Capacity; // after resizing a table of capacity 1000 to Size
    };
    const TCase cases[] = {{1000, 1000}, {600, 1000}, {500, 1000}, {499, 499}, {0, 0}, {1500, 1500}};
    for (const TCase& c : cases) {
        std::vector<double> table;
        ResizeForOverwrite(table, 1000);
        ResizeForOverwrite(table, c.Size);
        EXPECT_EQ(table.size(), c.Size) << c.Size;
        EXPECT_EQ(table.capacity(), c.Capacity) << c.Size;
    }
}
