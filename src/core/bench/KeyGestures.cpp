// What the keyboard does on the bench: the arrow keys move the selection, R turns it, Delete
// removes it, and the selection is made or cleared without a pointer. Each operation runs as a
// command in the user-interface thread, inside the frame loop's synchronized step, like the
// pointer's gestures (Gestures.cpp), and obeys the same rules: objects stay on the bench, only
// sources turn, the compasses follow.
#include "bench/MagnetBench.h"

#include "objects/ExperimentalObject.h"
#include "objects/MagneticObject.h"

namespace {

// Objects the keyboard selects: everything a press can grab, so not the uniform field, which has
// no place of its own on the bench and its own buttons.
bool KeySelectable(const TExperimentalObject& object)
{
    return !(object.IsMagnetic() && object.AsMagnetic()->IsUniformField());
}

} // namespace

bool TMagnetBench::KeyMoveSelection(int32_t dx, int32_t dy)
{
    if (PressInProgress() || !ShiftSelection(dx, dy)) {
        return false;
    }
    // An object moved past the edge comes back onto it, as at the end of a drag.
    ReturnCarriedObjects();
    CalculateCompass();
    return true;
}

bool TMagnetBench::KeyTurnSelection(double delta)
{
    if (PressInProgress() || !TurnSelectedSources(delta)) {
        return false;
    }
    CalculateCompass();
    return true;
}

bool TMagnetBench::KeyDeleteSelection()
{
    if (PressInProgress()) {
        return false;
    }
    return RemoveSelection();
}

bool TMagnetBench::KeySelectAll()
{
    if (PressInProgress()) {
        return false;
    }
    bool changed = false;
    for (const auto& object : MO) {
        const bool selected = KeySelectable(*object);
        changed = changed || object->Selected() != selected;
        object->SetSelected(selected);
    }
    return changed;
}

bool TMagnetBench::KeySelectNext(bool backwards)
{
    if (PressInProgress() || MO.empty()) {
        return false;
    }
    const size_t count = MO.size();
    // Forwards from the last selected object, backwards from the first; with none selected, from
    // just before the first (just after the last).
    size_t from = backwards ? 0 : count - 1;
    for (size_t i = 0; i < count; ++i) {
        const size_t index = backwards ? i : count - 1 - i;
        if (MO[index]->Selected()) {
            from = index;
            break;
        }
    }
    for (size_t step = 1; step <= count; ++step) {
        const size_t index = backwards ? (from + count - step) % count : (from + step) % count;
        if (KeySelectable(*MO[index])) {
            bool changed = false;
            for (size_t other = 0; other < count; ++other) {
                const bool selected = other == index;
                changed = changed || MO[other]->Selected() != selected;
                MO[other]->SetSelected(selected);
            }
            return changed;
        }
    }
    return false;
}

bool TMagnetBench::KeyClearSelection()
{
    if (PressInProgress()) {
        return false;
    }
    bool changed = false;
    for (const auto& object : MO) {
        changed = changed || object->Selected();
    }
    clearSelection();
    return changed;
}
