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

// Sets every cell of the table to the quick sum of `sources`, from zero. With every source
// described for the batch kernels, a block's cells are one batch; otherwise each source adds its
// part through its own routine.
void FillBlocks(TFieldLUT* cells, int width, int height, const std::vector<TMagneticObject*>& sources)
{
    std::vector<TFieldKernelSource> described;
    bool allDescribed = true;
    for (const TMagneticObject* source : sources) {
        described.push_back(source->DescribeForKernels());
        allDescribed = allDescribed && described.back().Kind != TFieldKernelKind::None;
    }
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
                if (!allDescribed) {
                    for (int x = x0; x < x1; ++x) {
                        TFieldLUT* column = cells + static_cast<size_t>(x) * static_cast<size_t>(height);
                        std::fill(column + y0, column + y1, TFieldLUT{});
                    }
                    for (TMagneticObject* source : sources) {
                        for (int x = x0; x < x1; ++x) {
                            source->AddQuickFieldAlongColumn(
                                x, y0, y1, cells + static_cast<size_t>(x) * static_cast<size_t>(height));
                        }
                    }
                    continue;
                }
                int n = 0;
                for (int x = x0; x < x1; ++x) {
                    for (int y = y0; y < y1; ++y) {
                        xs[n] = x;
                        ys[n] = y;
                        fx[n] = 0.0;
                        fy[n] = 0.0;
                        ++n;
                    }
                }
                kernels.AddQuick(described.data(), static_cast<int>(described.size()), xs, ys, fx, fy, n);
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
    std::vector<TFieldKernelSource> described;
    bool allDescribed = true;
    for (const auto& object : MO) {
        if (const TMagneticObject* source = object->AsMagnetic()) {
            described.push_back(source->DescribeForKernels());
            allDescribed = allDescribed && described.back().Kind != TFieldKernelKind::None;
        }
    }
    if (allDescribed && FFullCacheSourcesValid && width == FFullCacheWidth && height == FFullCacheHeight &&
        !FullCacheFieldLUT.empty() && SameFieldKernelSources(described, FFullCacheSources)) {
        ++FullLUTSkippedCount;
        return;
    }
    FFullCacheWidth = width;
    FFullCacheHeight = height;
    ResizeForOverwrite(FullCacheFieldLUT, static_cast<size_t>(width) * static_cast<size_t>(height));
    // Always the direct quick sum of all sources: even if a press were in progress, the table must
    // describe the scene itself, not the move cache. Blocks are spread over the cores; every cell
    // is the same sum in the same order whatever thread computes it.
    std::vector<TMagneticObject*> sources;
    for (const auto& object : MO) {
        if (TMagneticObject* source = object->AsMagnetic()) {
            sources.push_back(source);
        }
    }
    FillBlocks(FullCacheFieldLUT.data(), width, height, sources);
    ++FullLUTBuildsCount;
    FFullCacheSources = std::move(described);
    FFullCacheSourcesValid = allDescribed;
}

void TMagnetBench::BuildMoveCacheFieldLUT()
{
    FMoveCacheWidth = FFullCacheWidth;
    FMoveCacheHeight = FFullCacheHeight;
    ResizeForOverwrite(MoveCacheFieldLUT, FullCacheFieldLUT.size());
    const int32_t height = FMoveCacheHeight;
    // First the quick sum of the selected sources at every cell, then the full cell minus it.
    std::vector<TMagneticObject*> selected;
    for (const auto& object : MO) {
        TMagneticObject* source = object->AsMagnetic();
        if (source != nullptr && source->Selected()) {
            selected.push_back(source);
        }
    }
    TFieldLUT* cells = MoveCacheFieldLUT.data();
    FillBlocks(cells, FMoveCacheWidth, height, selected);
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
