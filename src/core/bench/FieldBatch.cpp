#include "bench/FieldBatch.h"

#include "bench/MagnetBench.h"
#include "objects/MagneticObject.h"
#include "support/Rounding.h"

#include <algorithm>

TFieldBatch::TFieldBatch(TMagnetBench& bench)
    : FBench(bench), FKernels(ActiveFieldKernels())
{
    std::vector<TMagneticObject*> all;
    std::vector<TMagneticObject*> selected;
    for (const auto& object : bench.Objects()) {
        if (TMagneticObject* source = object->AsMagnetic()) {
            all.push_back(source);
            if (source->Selected()) {
                selected.push_back(source);
            }
        }
    }
    FDescribed = DescribeForKernels(all, FAll);
    DescribeForKernels(selected, FSelected);
    const TExperimentalObject* sender = bench.MouseSender();
    FUseMoveCache = bench.OMouseDown() && sender != nullptr && sender->IsMagnetic() && !bench.MovementON();
    FMoveCache = bench.MoveCache().data();
    FMoveCacheWidth = bench.MoveCacheWidth();
    FMoveCacheHeight = bench.MoveCacheHeight();
}

void TFieldBatch::Exact(const double* X, const double* Y, double* Fx, double* Fy, int n) const
{
    if (!FDescribed) {
        for (int k = 0; k < n; ++k) {
            FBench.GetOverallCurrentFieldVector(X[k], Y[k], Fx[k], Fy[k]);
        }
        return;
    }
    std::fill(Fx, Fx + n, 0.0);
    std::fill(Fy, Fy + n, 0.0);
    FKernels.AddExact(FAll.data(), static_cast<int>(FAll.size()), X, Y, Fx, Fy, n);
}

void TFieldBatch::Quick(const double* X, const double* Y, double* Fx, double* Fy, int n) const
{
    if (!FDescribed) {
        for (int k = 0; k < n; ++k) {
            FBench.GetOverallCurrentFieldVectorQuick(X[k], Y[k], Fx[k], Fy[k]);
        }
        return;
    }
    if (!FUseMoveCache) {
        std::fill(Fx, Fx + n, 0.0);
        std::fill(Fy, Fy + n, 0.0);
        FKernels.AddQuick(FAll.data(), static_cast<int>(FAll.size()), X, Y, Fx, Fy, n);
        return;
    }
    // Points that round into the move cache (its last column and row excepted) start from the
    // cached background and get the selected sources; the others get the plain sum. Each group is
    // packed into its own run, then the results go back to their places.
    double inX[MaxPoints], inY[MaxPoints], inFx[MaxPoints], inFy[MaxPoints];
    double outX[MaxPoints], outY[MaxPoints], outFx[MaxPoints], outFy[MaxPoints];
    int inIndex[MaxPoints], outIndex[MaxPoints];
    const TFieldLUT* cells[MaxPoints];
    int inCount = 0;
    int outCount = 0;
    // First every point's cell, with a prefetch, so that the reads of the 16-byte cells scattered
    // over the cache overlap instead of waiting one after another.
    int32_t roundedX[MaxPoints];
    int32_t roundedY[MaxPoints];
    FKernels.RoundHalfEven(X, roundedX, n);
    FKernels.RoundHalfEven(Y, roundedY, n);
    bool allInside = true;
    for (int k = 0; k < n; ++k) {
        const int32_t ix = roundedX[k];
        const int32_t iy = roundedY[k];
        if (ix >= 0 && ix < FMoveCacheWidth - 1 && iy >= 0 && iy < FMoveCacheHeight - 1) {
            const TFieldLUT* cell =
                FMoveCache + (static_cast<size_t>(ix) * static_cast<size_t>(FMoveCacheHeight) + static_cast<size_t>(iy));
            __builtin_prefetch(cell);
            cells[k] = cell;
        } else {
            cells[k] = nullptr;
            allInside = false;
        }
    }
    // The usual case, every point on the cache: no packing.
    if (allInside) {
        for (int k = 0; k < n; ++k) {
            Fx[k] = cells[k]->x;
            Fy[k] = cells[k]->y;
        }
        FKernels.AddQuick(FSelected.data(), static_cast<int>(FSelected.size()), X, Y, Fx, Fy, n);
        return;
    }
    for (int k = 0; k < n; ++k) {
        if (const TFieldLUT* cell = cells[k]) {
            inX[inCount] = X[k];
            inY[inCount] = Y[k];
            inFx[inCount] = cell->x;
            inFy[inCount] = cell->y;
            inIndex[inCount++] = k;
        } else {
            outX[outCount] = X[k];
            outY[outCount] = Y[k];
            outFx[outCount] = 0.0;
            outFy[outCount] = 0.0;
            outIndex[outCount++] = k;
        }
    }
    FKernels.AddQuick(FSelected.data(), static_cast<int>(FSelected.size()), inX, inY, inFx, inFy, inCount);
    FKernels.AddQuick(FAll.data(), static_cast<int>(FAll.size()), outX, outY, outFx, outFy, outCount);
    for (int k = 0; k < inCount; ++k) {
        Fx[inIndex[k]] = inFx[k];
        Fy[inIndex[k]] = inFy[k];
    }
    for (int k = 0; k < outCount; ++k) {
        Fx[outIndex[k]] = outFx[k];
        Fy[outIndex[k]] = outFy[k];
    }
}
