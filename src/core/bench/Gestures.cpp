// What the pointer does on the bench: grab and select, drag the selection, turn sources by a
// handle, draw a rubber band, drop into the bin, double-click, place compasses, paint and erase
// filings. Every operation runs as a command in the user-interface thread, inside the frame loop's
// synchronized step, in the order the platform delivered the events.
#include "bench/MagnetBench.h"

#include "objects/ExperimentalObject.h"
#include "objects/MagneticObject.h"
#include "raster/FastDIB.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// The squared distance of two points anywhere in 32 bits: exact when both differences lie below
// 2^31, otherwise the largest int64 (the true value is then at least 2^62). A difference of two
// pointer coordinates reaches 2^32 - 1, whose square, like the sum of two squares of 2^31, does not
// fit in 64 signed bits. The callers compare it with a few pixels.
int64_t SquaredDistance(int32_t x1, int32_t y1, int32_t x2, int32_t y2)
{
    constexpr int64_t Far = int64_t{1} << 31;
    const int64_t dx = static_cast<int64_t>(x1) - x2;
    const int64_t dy = static_cast<int64_t>(y1) - y2;
    if (dx <= -Far || dx >= Far || dy <= -Far || dy >= Far) {
        return std::numeric_limits<int64_t>::max();
    }
    return dx * dx + dy * dy;
}

// The shift `wanted` of a coordinate, cut so that `from` + shift stays within the box setters'
// +-MaxCoordinate. `from` already lies within that range, so the result keeps the sign of
// `wanted` (or is 0).
int64_t LimitedShift(int64_t wanted, int32_t from)
{
    constexpr int64_t Limit = TExperimentalObject::MaxCoordinate;
    return std::clamp<int64_t>(wanted, -Limit - from, Limit - from);
}

} // namespace

void TMagnetBench::clearSelection()
{
    for (const auto& object : MO) {
        object->SetSelected(false);
    }
}

bool TMagnetBench::ShiftSelection(int64_t dx, int64_t dy)
{
    // The selection moves as one piece. However far the pointer goes, the shift stops where the
    // first selected box would leave the coordinate range, so the boxes keep their places relative
    // to each other instead of piling up at the limit. On any bench the shift is far smaller and is
    // taken whole.
    bool any = false;
    for (const auto& object : MO) {
        if (object->Selected()) {
            dx = LimitedShift(dx, object->Left());
            dy = LimitedShift(dy, object->Top());
            any = true;
        }
    }
    if (!any || (dx == 0 && dy == 0)) {
        return false;
    }
    for (const auto& object : MO) {
        if (object->Selected()) {
            object->SetLeft(static_cast<int32_t>(object->Left() + dx));
            object->SetTop(static_cast<int32_t>(object->Top() + dy));
        }
    }
    return true;
}

bool TMagnetBench::TurnSelectedSources(double delta)
{
    // Every selected source, in list order, turns by delta about its own centre (the rotation
    // setter normalises into [0, 2 pi]); compasses are never turned by hand.
    bool any = false;
    for (const auto& object : MO) {
        TMagneticObject* source = object->AsMagnetic();
        if (source != nullptr && source->Selected()) {
            source->SetRotation(source->Rotation() + delta);
            any = true;
        }
    }
    return any;
}

bool TMagnetBench::RemoveSelection()
{
    // Last to first, so that the indices of the objects still to look at do not move.
    bool any = false;
    for (size_t i = MO.size(); i-- > 0;) {
        if (MO[i]->Selected()) {
            RemoveObject(MO[i].get());
            any = true;
        }
    }
    // The compasses left show the field without the removed sources.
    CalculateCompass();
    return any;
}

void TMagnetBench::ApplyFilingsTool(int32_t X, int32_t Y, bool RightDown)
{
    const bool adding = FIsAddingFilings;
    const bool removing = FIsRemovingFilings;
    if ((adding && !RightDown) || (removing && RightDown)) {
        AddFilings(X, Y, 5);
    } else if ((removing && !RightDown) || (adding && RightDown)) {
        // Erase every filing closer than 10 pixels; the last ones fill the gaps.
        size_t i = 0;
        while (i < Filings.size()) {
            if (SquaredDistance(Filings[i].X, Filings[i].Y, X, Y) < 100) {
                Filings[i] = Filings.back();
                Filings.pop_back();
            } else {
                ++i;
            }
        }
    }
}

void TMagnetBench::ReturnCarriedObjects()
{
    // The drag carried the selection; whatever of it the pointer took off the bench comes back
    // onto its edge. A bench that has no size yet cannot say where its edge is.
    if (FLastDrawnWidth > 0 && FLastDrawnHeight > 0) {
        KeepCentresOnBench(FLastDrawnWidth, FLastDrawnHeight, true);
        return;
    }
    for (const auto& object : MO) {
        if (object->Selected()) {
            object->SetPlacedOffBench(true);
        }
    }
}

void TMagnetBench::PaintBox1MouseDown(int32_t X, int32_t Y, bool HasRightDown, bool HasCtrlDown)
{
    // A press while an object press still holds (a second button pressed during a drag) ends that
    // press as its release would have: what it carried off comes back, and no press is left
    // marked as holding an object when this one grabs nothing (which would keep every later
    // frame quick and the field cache from being rebuilt at rest).
    if (FOMouseDown) {
        ReturnCarriedObjects();
        FOMouseDown = false;
        CompassMoveBMP.reset();
        OMouseBigMove = false;
    }
    FMouseSender = nullptr;
    FMouseX = X;
    FMouseY = Y;
    OMouseBigMove = false;
    FNeedFocusRect = false;

    // The last object in list order that contains the point wins, whatever its kind.
    for (const auto& object : MO) {
        if (object->CheckIsInside(X, Y)) {
            FMouseSender = object.get();
        }
    }

    if (FMouseSender != nullptr) {
        FirstMouseX = X;
        FirstMouseY = Y;
        FOMouseDown = true;
        FSenderSelected = false;
        FOMouseIsRotating = false;
        if (!FMouseSender->Selected()) {
            if (!HasCtrlDown) {
                clearSelection();
            }
            FMouseSender->SetSelected(true);
            FSenderSelected = true;
        }
        // For a coil the handle test also picks which end is the handle.
        if (FMouseSender->IsMagnetic() && FMouseSender->IsInRotationButton(X, Y)) {
            FOMouseIsRotating = true;
        }
        if (FMouseSender->IsMagnetic() && !FMovementON) {
            BuildMoveCacheFieldLUT();
        }
        return;
    }

    clearSelection();
    FMouseDown = true;
    if (FAddCompassesMode) {
        AddCompass(X, Y);
    } else if (FIsAddingFilings || FIsRemovingFilings) {
        ApplyFilingsTool(X, Y, HasRightDown);
    }
}

void TMagnetBench::PaintBox1MouseMove(int32_t X, int32_t Y, bool HasRightDown)
{
    if (FMouseSender == nullptr) {
        if (FAddCompassesMode) {
            return;
        }
        const bool filingsMode = FIsAddingFilings || FIsRemovingFilings;
        if (filingsMode && FMouseDown) {
            // FMouseX, FMouseY keep the press point during such a gesture.
            if (SquaredDistance(FMouseX, FMouseY, X, Y) > 2) {
                ApplyFilingsTool(X, Y, HasRightDown);
            }
            return;
        }
        if (FMouseDown && !filingsMode) {
            // Rubber band: select exactly the objects whose boxes lie strictly inside.
            const int64_t left = std::min(X, FMouseX);
            const int64_t right = std::max(X, FMouseX);
            const int64_t top = std::min(Y, FMouseY);
            const int64_t bottom = std::max(Y, FMouseY);
            for (const auto& object : MO) {
                const int64_t l = object->Left();
                const int64_t t = object->Top();
                object->SetSelected(l > left && l + object->Width() < right && t > top && t + object->Height() < bottom);
            }
            if (!FNeedFocusRect) {
                FNeedUpdateForFocusRectangleWhenMoving = true;
            }
            FNeedFocusRect = true;
            FFocusRect = TRect{static_cast<int32_t>(left), static_cast<int32_t>(top), static_cast<int32_t>(right),
                               static_cast<int32_t>(bottom)};
        }
        return;
    }

    if (!FOMouseDown) {
        return; // the press that grabbed an object has already been released
    }

    if (!FOMouseIsRotating) {
        ShiftSelection(static_cast<int64_t>(X) - FMouseX, static_cast<int64_t>(Y) - FMouseY);
    } else {
        // Turn the grabbed source so that its handle points at the pointer, and every other
        // selected source by the same angle about its own centre. Angles are measured from the
        // downward y axis towards +x.
        TMagneticObject* grabbed = FMouseSender->AsMagnetic();
        const double dx = X - grabbed->CentreX();
        const double dy = Y - grabbed->CentreY();
        double phi;
        if (dy == 0.0) {
            phi = dx > 0.0 ? Pi / 2.0 : -Pi / 2.0;
        } else {
            phi = std::atan2(dx, dy);
        }
        TurnSelectedSources((grabbed->RotationHandleAngle - phi) - grabbed->Rotation());
    }
    FMouseX = X;
    FMouseY = Y;
    if (!OMouseBigMove && SquaredDistance(X, Y, FirstMouseX, FirstMouseY) > 10) {
        OMouseBigMove = true;
        OMouseBigMoveStartT = FTick.Now();
    }
    CalculateCompass();
}

void TMagnetBench::PaintBox1MouseUp(int32_t X, int32_t Y, bool HasShiftDown)
{
    if (FMouseSender == nullptr) {
        // A rubber band's selection stays.
        FMouseDown = false;
        FNeedFocusRect = false;
        return;
    }
    FMouseX = X;
    FMouseY = Y;
    if (!FOMouseDown) {
        return;
    }
    // A work area too small to hold the bin has no drop area.
    const bool binFits = BinIconLeft >= 0 && BinIconTop >= 0;
    if (binFits && X > BinIconLeft && Y > BinIconTop) {
        // Into the bin: every selected object leaves the bench, whether or not the bin was shown.
        RemoveSelection();
    } else {
        ReturnCarriedObjects();
        if (SquaredDistance(X, Y, FirstMouseX, FirstMouseY) < 3 && HasShiftDown && !FSenderSelected) {
            // A shift-click on an object that was already selected takes it out of the selection.
            FMouseSender->SetSelected(false);
        }
    }
    FOMouseDown = false;
    CompassMoveBMP.reset();
    OMouseBigMove = false;
}

void TMagnetBench::DoDoubleClick(int32_t X, int32_t Y)
{
    // The first source in list order that contains the point; compasses are never double-clicked.
    for (const auto& object : MO) {
        if (object->IsMagnetic() && object->CheckIsInside(X, Y)) {
            object->DblClick();
            return;
        }
    }
}
