// The per-pixel caches of the quick field: the whole scene (full cache) and the scene without the
// selected sources (move cache). Both are flat and column-major: cell [x][y] at x * height + y.
#include "bench/MagnetBench.h"

#include "objects/MagneticObject.h"
#include "support/HugePages.h"
#include "support/WorkerPool.h"

#include <algorithm>

namespace {

// Cells are filled in blocks of BlockColumns x BlockRows pixels, one source at a time over the
// whole block: the part of a start-up table that one source reads for a block then stays in the
// processor's cache, where a pixel-by-pixel walk over all sources would keep evicting it. Every
// cell still receives the same operations in the same source order, so the result is unchanged.
constexpr int BlockColumns = 16;
constexpr int BlockRows = 64;

// The sources a cache is summed over, in list order: the objects, and their numbers for the
// batch kernels.
struct TCacheSources {
    std::vector<TMagneticObject*> Objects;
    std::vector<TFieldKernelSource> Described;
    bool AllDescribed = true;
};

TCacheSources GatherSources(const std::vector<std::unique_ptr<TExperimentalObject>>& objects, bool selectedOnly)
{
    TCacheSources sources;
    for (const auto& object : objects) {
        TMagneticObject* source = object->AsMagnetic();
        if (source != nullptr && (!selectedOnly || source->Selected())) {
            sources.Objects.push_back(source);
        }
    }
    sources.AllDescribed = DescribeForKernels(sources.Objects, sources.Described);
    return sources;
}

// Sets every cell of the table to the quick sum of the sources, from zero: a block's cells are one
// batch of the kernels, or, with a source the kernels do not know, each cell the sources' own sum.
void FillBlocks(TFieldLUT* cells, int width, int height, const TCacheSources& sources)
{
    const TFieldKernels& kernels = ActiveFieldKernels();
    static_assert(BlockColumns * BlockRows <= 1024, "a block is one batch");
    const int blockCount = (width + BlockColumns - 1) / BlockColumns;
    ParallelFor(blockCount, [&](int begin, int end) {
        double xs[BlockColumns * BlockRows];
        double ys[BlockColumns * BlockRows];
        double fx[BlockColumns * BlockRows];
        double fy[BlockColumns * BlockRows];
        for (int block = begin; block < end; ++block) {
            const int x0 = block * BlockColumns;
            const int x1 = std::min(width, x0 + BlockColumns);
            for (int y0 = 0; y0 < height; y0 += BlockRows) {
                const int y1 = std::min(height, y0 + BlockRows);
                int n = 0;
                for (int x = x0; x < x1; ++x) {
                    for (int y = y0; y < y1; ++y) {
                        xs[n] = x;
                        ys[n] = y;
                        fx[n] = 0.0;
                        fy[n] = 0.0;
                        if (!sources.AllDescribed) {
                            for (TMagneticObject* source : sources.Objects) {
                                source->GetCurrentFieldVectorQuick(x, y, fx[n], fy[n]);
                            }
                        }
                        ++n;
                    }
                }
                if (sources.AllDescribed) {
                    kernels.AddQuick(sources.Described.data(), static_cast<int>(sources.Described.size()), xs, ys,
                                     fx, fy, n);
                }
                n = 0;
                for (int x = x0; x < x1; ++x) {
                    TFieldLUT* column = cells + static_cast<size_t>(x) * static_cast<size_t>(height);
                    for (int y = y0; y < y1; ++y) {
                        column[y] = TFieldLUT{fx[n], fy[n]};
                        ++n;
                    }
                }
            }
        }
    });
}

} // namespace

void TMagnetBench::BuildFullCacheFieldLUT()
{
    const int32_t width = FLastDrawnWidth > 0 ? FLastDrawnWidth : 0;
    const int32_t height = FLastDrawnHeight > 0 ? FLastDrawnHeight : 0;
    // The table is the quick sum of the sources' numbers at every pixel: when neither those numbers
    // nor the size changed since the last build, it already holds what a build would write.
    TCacheSources sources = GatherSources(MO, false);
    if (sources.AllDescribed && FFullCacheSourcesValid && width == FFullCacheWidth && height == FFullCacheHeight &&
        !FullCacheFieldLUT.empty() && SameFieldKernelSources(sources.Described, FFullCacheSources)) {
        ++FullLUTSkippedCount;
        return;
    }
    FFullCacheWidth = width;
    FFullCacheHeight = height;
    ResizeForOverwrite(FullCacheFieldLUT, static_cast<size_t>(width) * static_cast<size_t>(height));
    // Always the direct quick sum of all sources: even if a press were in progress, the table must
    // describe the scene itself, not the move cache. Blocks are spread over the cores; every cell
    // is the same sum in the same order whatever thread computes it.
    FillBlocks(FullCacheFieldLUT.data(), width, height, sources);
    ++FullLUTBuildsCount;
    FFullCacheSources = std::move(sources.Described);
    FFullCacheSourcesValid = sources.AllDescribed;
}

void TMagnetBench::BuildMoveCacheFieldLUT()
{
    FMoveCacheWidth = FFullCacheWidth;
    FMoveCacheHeight = FFullCacheHeight;
    ResizeForOverwrite(MoveCacheFieldLUT, FullCacheFieldLUT.size());
    const int32_t height = FMoveCacheHeight;
    // First the quick sum of the selected sources at every cell, then the full cell minus it.
    TFieldLUT* cells = MoveCacheFieldLUT.data();
    FillBlocks(cells, FMoveCacheWidth, height, GatherSources(MO, true));
    const TFieldLUT* full = FullCacheFieldLUT.data();
    ParallelFor(FMoveCacheWidth, [&](int begin, int end) {
        for (size_t i = static_cast<size_t>(begin) * height; i < static_cast<size_t>(end) * height; ++i) {
            cells[i].x = full[i].x - cells[i].x;
            cells[i].y = full[i].y - cells[i].y;
        }
    });
}

void TMagnetBench::ClearFullCache()
{
    FullCacheFieldLUT.clear();
    FFullCacheSourcesValid = false;
    FFullCacheWidth = 0;
    FFullCacheHeight = 0;
}
