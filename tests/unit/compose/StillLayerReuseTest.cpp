// Work not done twice: a still frame drawn from the same scene as the last one copies its field
// layers from the cache, and the full field cache is not rebuilt at rest when nothing changed.
// Whatever changes the field layers makes the next still frame draw them anew, and the picture is
// always the one a fresh composition gives.
#include "BenchTestAccess.h"
#include "raster/RasterTestUtil.h"

#include "bench/MagnetBench.h"
#include "objects/MagneticObject.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>

namespace {

// Every layer on, a magnet, a wire, a coil and filings on a 160 x 120 bench.
void BuildScene(TMagnetBench& bench)
{
    bench.AddMagnet(50, 60, 0.3);
    bench.AddWire(110, 40, false);
    bench.AddSolonoid(100, 90, 1.2);
    TMagnetBenchTestAccess::PutFiling(bench, 30, 30);
    bench.SetHasFieldMap(true);
    bench.SetHasFieldLines(true);
    bench.SetHasGrid(true);
    bench.SetHasIronFilings(true);
}

TMagneticObject* Source(TMagnetBench& bench, size_t index)
{
    return bench.Objects()[index]->AsMagnetic();
}

} // namespace

TEST(StillLayerReuse, AnUnchangedSceneCopiesItsLayersAndSkipsTheCacheRebuild)
{
    TMagnetBench bench;
    BuildScene(bench);
    auto frame = MakeSurface(160, 120, Black);
    bench.DrawBitmap(*frame, 20.0, false);
    bench.BuildFullCacheFieldLUT();
    const std::vector<TFieldLUT> cache = bench.FullCache();
    const auto first = PixelsTopDown(*frame);
    EXPECT_EQ(bench.FullLUTSkippedCount, 1); // the first frame has just built it

    bench.DrawBitmap(*frame, 20.0, false);
    bench.BuildFullCacheFieldLUT();
    EXPECT_EQ(bench.StillLayersReusedCount, 1);
    EXPECT_EQ(bench.FullLUTBuildsCount, 1);
    EXPECT_EQ(bench.FullLUTSkippedCount, 2);
    EXPECT_EQ(PixelsTopDown(*frame), first);

    // A source turned: both are built again, and the table is the one a clear rebuild gives.
    Source(bench, 0)->SetRotation(0.31);
    bench.DrawBitmap(*frame, 20.0, false);
    bench.BuildFullCacheFieldLUT();
    EXPECT_EQ(bench.StillLayersReusedCount, 1);
    EXPECT_EQ(bench.FullLUTBuildsCount, 2);
    const std::vector<TFieldLUT> turned = bench.FullCache();
    bench.ClearFullCache();
    bench.BuildFullCacheFieldLUT();
    ASSERT_EQ(bench.FullCache().size(), turned.size());
    EXPECT_EQ(std::memcmp(bench.FullCache().data(), turned.data(), turned.size() * sizeof(TFieldLUT)), 0);
    EXPECT_NE(std::memcmp(cache.data(), turned.data(), turned.size() * sizeof(TFieldLUT)), 0);
}

TEST(StillLayerReuse, EveryChangeThatShowsInTheLayersDrawsThemAnew)
{
    struct Case {
        const char* Name;
        std::function<void(TMagnetBench&)> Change;
        int Width;
        int Height;
    };
    const Case cases[] = {
        {"magnet turned", [](TMagnetBench& b) { Source(b, 0)->SetRotation(2.0); }, 160, 120},
        {"wire moved by a pixel",
         [](TMagnetBench& b) {
             TExperimentalObject& wire = *b.Objects()[1];
             wire.SetBounds(wire.Left() + 1, wire.Top(), wire.Width(), wire.Height());
         },
         160, 120},
        {"wire reversed", [](TMagnetBench& b) { b.Objects()[1]->DblClick(); }, 160, 120},
        {"coil reversed", [](TMagnetBench& b) { b.Objects()[2]->DblClick(); }, 160, 120},
        {"source added", [](TMagnetBench& b) { b.AddWire(20, 100, true); }, 160, 120},
        {"uniform field", [](TMagnetBench& b) { b.ToggleUniformField(0.1); }, 160, 120},
        {"filing added", [](TMagnetBench& b) { TMagnetBenchTestAccess::PutFiling(b, 140, 100); }, 160, 120},
        {"grid off", [](TMagnetBench& b) { b.SetHasGrid(false); }, 160, 120},
        {"map off", [](TMagnetBench& b) { b.SetHasFieldMap(false); }, 160, 120},
        {"lines off", [](TMagnetBench& b) { b.SetHasFieldLines(false); }, 160, 120},
        {"filings off", [](TMagnetBench& b) { b.SetHasIronFilings(false); }, 160, 120},
        {"bench resized", nullptr, 160, 120},
        // The map keeps the bottom-right pixel of an odd-sized frame as it was: never copied.
        {"odd size, same scene", [](TMagnetBench&) {}, 161, 121},
    };
    for (const Case& c : cases) {
        TMagnetBench bench;
        BuildScene(bench);
        auto frame = MakeSurface(c.Width, c.Height, Black);
        bench.DrawBitmap(*frame, 20.0, false);
        if (c.Change) {
            c.Change(bench);
        } else {
            frame = MakeSurface(c.Width - 10, c.Height, Black);
        }
        bench.DrawBitmap(*frame, 20.0, false);
        EXPECT_EQ(bench.StillLayersReusedCount, 0) << c.Name;
        const auto changed = PixelsTopDown(*frame);
        // The same frame once more, drawn without the cache's help.
        TMagnetBenchTestAccess::ForgetStillLayers(bench);
        bench.DrawBitmap(*frame, 20.0, false);
        EXPECT_EQ(PixelsTopDown(*frame), changed) << c.Name;
    }
}
