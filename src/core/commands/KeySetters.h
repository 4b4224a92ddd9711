#pragma once

#include "commands/BasePropertySetter.h"

#include <cstdint>

// The keyboard's actions on the bench, one command per key press, queued in the order of the
// keys among the pointer's commands. Each asks for a frame only when it changed the scene (a key
// with nothing selected, or during a pointer press, changes nothing).

// Base of the keyboard's commands: NeedsUpdate reports what DoAction did.
class TKeySetter : public TBasePropertySetter {
public:
    bool NeedsUpdate(const TMagnetBench& MB) override;

protected:
    bool FChanged = false;
};

// The arrow keys: moves the selection by (DX, DY) bench pixels.
class TMoveSelectionSetter : public TKeySetter {
public:
    TMoveSelectionSetter(int32_t DX, int32_t DY) : FDX(DX), FDY(DY) {}
    void DoAction(TMagnetBench& MB) override;
    int32_t DX() const { return FDX; }
    int32_t DY() const { return FDY; }

private:
    int32_t FDX = 0;
    int32_t FDY = 0;
};

// R and Shift+R: turns the selected sources by Delta radians (positive: clockwise on the screen).
class TTurnSelectionSetter : public TKeySetter {
public:
    explicit TTurnSelectionSetter(double Delta) : FDelta(Delta) {}
    void DoAction(TMagnetBench& MB) override;
    double Delta() const { return FDelta; }

private:
    double FDelta = 0.0;
};

// Delete: the selection leaves the bench, as into the bin.
class TDeleteSelectionSetter : public TKeySetter {
public:
    void DoAction(TMagnetBench& MB) override;
};

// Ctrl+A: every object is selected.
class TSelectAllSetter : public TKeySetter {
public:
    void DoAction(TMagnetBench& MB) override;
};

// Space (Shift+Space): only the next (previous) object in list order is selected.
class TSelectNextSetter : public TKeySetter {
public:
    explicit TSelectNextSetter(bool Backwards) : FBackwards(Backwards) {}
    void DoAction(TMagnetBench& MB) override;
    bool Backwards() const { return FBackwards; }

private:
    bool FBackwards = false;
};

// Escape: nothing stays selected.
class TClearSelectionSetter : public TKeySetter {
public:
    void DoAction(TMagnetBench& MB) override;
};
