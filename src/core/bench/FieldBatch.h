#pragma once

#include "fields/FieldKernels.h"

#include <vector>

class TMagnetBench;
struct TFieldLUT;

// The scene's field at many points at once: the batch form of the bench's GetOverallCurrentField-
// Vector (exact) and GetOverallCurrentFieldVectorQuick (quick, through the move cache while a press
// holds a source with motion off). Every point gets the same bits as the per-point sum.
//
// Made in the render thread at the start of a layer, from the scene as it stands (the sources'
// numbers are copied), and then read by any number of pool threads at once: the scene does not
// change while a frame is drawn. Batches of up to MaxPoints points.
class TFieldBatch {
public:
    static constexpr int MaxPoints = 1024;

    explicit TFieldBatch(TMagnetBench& bench);

    // Sets (Fx[k], Fy[k]) to the scene's field at (X[k], Y[k]) for k in [0, n), n <= MaxPoints.
    void Exact(const double* X, const double* Y, double* Fx, double* Fy, int n) const;
    void Quick(const double* X, const double* Y, double* Fx, double* Fy, int n) const;

private:
    TMagnetBench& FBench;
    const TFieldKernels& FKernels;
    // Every source (compasses left out) and the selected ones, in list order.
    std::vector<TFieldKernelSource> FAll;
    std::vector<TFieldKernelSource> FSelected;
    // False when some source is of a kind the kernels do not know: the per-point sums then serve.
    bool FDescribed = true;
    // The move cache is read (a press holds a source and motion is off), with its shape.
    bool FUseMoveCache = false;
    const TFieldLUT* FMoveCache = nullptr;
    int FMoveCacheWidth = 0;
    int FMoveCacheHeight = 0;
};
