/*
 * Each keyboard command hands its key to one bench routine and keeps that routine's answer in
 * FChanged, so the frame loop draws a new frame only when the key changed the scene.
 */
#include "commands/KeySetters.h"

#include "bench/MagnetBench.h"

// Reads only what DoAction stored, so it is false until DoAction has run.
bool TKeySetter::NeedsUpdate(const TMagnetBench&)
{
    return FChanged;
}

void TMoveSelectionSetter::DoAction(TMagnetBench& MB)
{
    FChanged = MB.KeyMoveSelection(FDX, FDY);
}

void TTurnSelectionSetter::DoAction(TMagnetBench& MB)
{
    FChanged = MB.KeyTurnSelection(FDelta);
}

void TDeleteSelectionSetter::DoAction(TMagnetBench& MB)
{
    FChanged = MB.KeyDeleteSelection();
}

void TSelectAllSetter::DoAction(TMagnetBench& MB)
{
    FChanged = MB.KeySelectAll();
}

void TSelectNextSetter::DoAction(TMagnetBench& MB)
{
    FChanged = MB.KeySelectNext(FBackwards);
}

void TClearSelectionSetter::DoAction(TMagnetBench& MB)
{
    FChanged = MB.KeyClearSelection();
}
