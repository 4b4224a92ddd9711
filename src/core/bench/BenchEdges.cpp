// The bench's edges: no object is lost off the work area. A frame drawn smaller than the one
// before brings every object whose centre would lie off it back onto the edge, and a release brings
// back the objects the drag carried off; motion keeps the sources on in every step (Motion.cpp).
// Growing the bench moves nothing. Each object moves by the least whole-pixel amount along each
// axis (CheckWithinBounds), so its place relative to the edge it crossed is kept as far as it can
// be.
//
// Threads: the frame's resize runs in the render thread inside ComposeFrame, the release in the
// user-interface thread inside the synchronized step; never both at once.
#include "bench/MagnetBench.h"

#include "objects/ExperimentalObject.h"
#include "objects/MagneticObject.h"

bool TMagnetBench::CentreOnBench(const TExperimentalObject& object, int32_t width, int32_t height)
{
    const int64_t centreX = int64_t{object.Left()} + object.Width() / 2;
    const int64_t centreY = int64_t{object.Top()} + object.Height() / 2;
    return centreX >= 0 && centreX <= width && centreY >= 0 && centreY <= height;
}

void TMagnetBench::NotePlacement(TExperimentalObject& object) const
{
    const bool sized = FLastDrawnWidth > 0 && FLastDrawnHeight > 0;
    object.SetPlacedOffBench(!sized || !CentreOnBench(object, FLastDrawnWidth, FLastDrawnHeight));
}

bool TMagnetBench::KeepCentresOnBench(int32_t width, int32_t height, bool selectedOnly)
{
    if (width <= 0 || height <= 0) {
        return false;
    }
    bool moved = false;
    bool movedUnselectedSource = false;
    for (const auto& object : MO) {
        if (selectedOnly && !object->Selected()) {
            continue;
        }
        const int32_t left = object->Left();
        const int32_t top = object->Top();
        object->CheckWithinBounds(width, height);
        object->SetPlacedOffBench(false);
        if (object->Left() != left || object->Top() != top) {
            moved = true;
            movedUnselectedSource = movedUnselectedSource || (object->IsMagnetic() && !object->Selected());
        }
    }
    if (!moved) {
        return false;
    }
    // The compasses read the field at their new places, and of the moved sources.
    CalculateCompass();
    // A press that holds a source with motion off reads the field of everything else from the move
    // cache; once such a source has moved, that cache is rebuilt for the scene as it now stands
    // (the full cache first, at the new size, since the move cache is derived from it).
    if (movedUnselectedSource && FOMouseDown && FMouseSender != nullptr && FMouseSender->IsMagnetic() &&
        !FMovementON) {
        FLastDrawnWidth = width;
        FLastDrawnHeight = height;
        ClearFullCache();
        BuildFullCacheFieldLUT();
        BuildMoveCacheFieldLUT();
    }
    return true;
}
