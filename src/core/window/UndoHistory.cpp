#include "window/UndoHistory.h"

#include "bench/MagnetBench.h"

#include <utility>

namespace {

// The scene at the bench's present size, as a step keeps it.
TSceneRecord TakeScene(const TMagnetBench& bench)
{
    return CaptureScene(bench, bench.LastDrawnWidth(), bench.LastDrawnHeight());
}

// What the user sees change: not the selection, the compass-placing mode or the bench's size.
TSceneRecord WithoutViewState(TSceneRecord scene)
{
    for (TSceneObjectRecord& object : scene.Objects) {
        object.Selected = false;
    }
    scene.CompassMode = false;
    scene.Width = 0;
    scene.Height = 0;
    return scene;
}

// One step back (or forward): the scene now goes to the other list, the remembered one onto the
// bench.
class TSwapSceneSetter : public TBasePropertySetter {
public:
    TSwapSceneSetter(TUndoHistory& history, bool undo) : FHistory(history), FUndo(undo) {}
    void DoAction(TMagnetBench& MB) override
    {
        TSceneRecord restore;
        if (!FHistory.Swap(FUndo, TakeScene(MB), restore)) {
            return;
        }
        restore.CompassMode = MB.AddCompassesMode();
        ApplyScene(restore, MB, MB.LastDrawnWidth(), MB.LastDrawnHeight());
    }
    bool NeedsUpdate(const TMagnetBench&) override { return true; }

private:
    TUndoHistory& FHistory;
    bool FUndo;
};

// A scene file's scene in place of everything on the bench.
class TOpenSceneSetter : public TBasePropertySetter {
public:
    TOpenSceneSetter(TUndoHistory& history, TSceneRecord scene) : FHistory(history), FScene(std::move(scene)) {}
    void DoAction(TMagnetBench& MB) override
    {
        FScene.CompassMode = MB.AddCompassesMode();
        ApplyScene(FScene, MB, MB.LastDrawnWidth(), MB.LastDrawnHeight());
        FHistory.NoteOpened();
    }
    bool NeedsUpdate(const TMagnetBench&) override { return true; }

private:
    TUndoHistory& FHistory;
    TSceneRecord FScene;
};

} // namespace

void TUndoHistory::Begin(TStepKind kind, std::string name, const TMagnetBench& bench)
{
    if (FStepOpen) {
        // A step opened by a pointer move or a key a moment before becomes this press or this
        // control's step: its scene was taken before either.
        if (FStepKind == TStepKind::Other && kind != TStepKind::Other) {
            FStepKind = kind;
            FStepName = std::move(name);
            FHavePress = false;
        }
        return;
    }
    FStepOpen = true;
    FStepKind = kind;
    FStepName = std::move(name);
    FStepDoubleClick = false;
    FStepGrabbed = false;
    FStepDragged = false;
    FHavePress = false;
    FHaveBefore = FHaveLast;
    FBefore = FLast;
    // Atomic switches, safe to read while a frame is drawn.
    FBefore.Grid = bench.HasGrid();
    FBefore.Map = bench.HasFieldMap();
    FBefore.Lines = bench.HasFieldLines();
    FBefore.Filings = bench.HasIronFilings();
    FBefore.Movement = bench.MovementON();
    FBefore.AddingFilings = bench.IsAddingFilings();
}

void TUndoHistory::NotePointer(int32_t x, int32_t y)
{
    if (!FStepOpen) {
        return;
    }
    if (!FHavePress) {
        FHavePress = true;
        FPressX = x;
        FPressY = y;
        return;
    }
    // A few pixels of hand tremor are a click, not a drag.
    constexpr int64_t Slack = 3;
    const int64_t dx = int64_t{x} - FPressX;
    const int64_t dy = int64_t{y} - FPressY;
    FStepDragged = FStepDragged || dx > Slack || dx < -Slack || dy > Slack || dy < -Slack;
}

bool TUndoHistory::AfterBatch(const TMagnetBench& bench)
{
    if (FOpened) {
        FOpened = false;
        Clear(bench);
        return true;
    }
    bool changed = false;
    if (FStepOpen) {
        FStepGrabbed = FStepGrabbed || bench.OMouseDown();
        if (bench.OMouseDown() || bench.MouseDown()) {
            return false;
        }
        FStepOpen = false;
        FLast = TakeScene(bench);
        FHaveLast = true;
        std::string name;
        if (FHaveBefore && !SameScene(WithoutViewState(FBefore), WithoutViewState(FLast))) {
            name = FStepKind == TStepKind::Named ? FStepName : NameOfChange(FLast);
        }
        if (!name.empty()) {
            FUndo.push_back(TStep{std::move(name), std::move(FBefore), FNextId++});
            if (FUndo.size() > MaxSteps) {
                // With its step gone, the oldest scene left is the one an empty list stands for.
                FBaseId = FUndo.front().Id;
                FUndo.pop_front();
            }
            FRedo.clear();
            changed = true;
        }
        return changed;
    }
    FLast = TakeScene(bench);
    FHaveLast = true;
    return false;
}

std::string TUndoHistory::NameOfChange(const TSceneRecord& after) const
{
    const TSceneRecord& before = FBefore;
    if (after.Objects.size() < before.Objects.size()) {
        return "Delete";
    }
    if (after.Objects.size() > before.Objects.size()) {
        return after.Objects.back().Kind == TObjectKind::Compass ? "Add Compass" : "Add";
    }
    bool filingsChanged = after.FilingPoints.size() != before.FilingPoints.size();
    for (size_t i = 0; !filingsChanged && i < after.FilingPoints.size(); ++i) {
        filingsChanged = after.FilingPoints[i].X != before.FilingPoints[i].X ||
                         after.FilingPoints[i].Y != before.FilingPoints[i].Y;
    }
    if (filingsChanged) {
        return after.FilingPoints.size() < before.FilingPoints.size() ? "Wipe Filings" : "Paint Filings";
    }
    // While motion runs, the sources move by themselves from batch to batch: only a drag of what a
    // press grabbed, or a double click, moves or turns anything the user's way.
    const bool moving = before.Movement && after.Movement;
    if (moving && !FStepDoubleClick && !(FStepKind == TStepKind::Pointer && FStepGrabbed && FStepDragged)) {
        return std::string();
    }
    if (FStepDoubleClick) {
        return "Reverse";
    }
    bool moved = false;
    bool turned = false;
    for (size_t i = 0; i < after.Objects.size(); ++i) {
        const TSceneObjectRecord& a = after.Objects[i];
        const TSceneObjectRecord& b = before.Objects[i];
        if (a.Flipped != b.Flipped && a.Kind != TObjectKind::Motor) {
            return "Reverse";
        }
        moved = moved || a.Left != b.Left || a.Top != b.Top;
        turned = turned || a.Rotation != b.Rotation;
    }
    if (turned && !moved) {
        return "Turn";
    }
    if (moved) {
        return "Move";
    }
    return "Change";
}

std::unique_ptr<TBasePropertySetter> TUndoHistory::MakeUndo()
{
    if (FUndo.empty() || (FStepOpen && FStepKind == TStepKind::Pointer)) {
        return nullptr;
    }
    return std::make_unique<TSwapSceneSetter>(*this, true);
}

std::unique_ptr<TBasePropertySetter> TUndoHistory::MakeRedo()
{
    if (FRedo.empty() || (FStepOpen && FStepKind == TStepKind::Pointer)) {
        return nullptr;
    }
    return std::make_unique<TSwapSceneSetter>(*this, false);
}

bool TUndoHistory::Swap(bool undo, TSceneRecord current, TSceneRecord& restore)
{
    std::deque<TStep>& from = undo ? FUndo : FRedo;
    std::deque<TStep>& to = undo ? FRedo : FUndo;
    if (from.empty()) {
        return false;
    }
    // An action queued just before (a pointer move, a key) gives way: the undo is the step.
    FStepOpen = false;
    // A step keeps its id on either list: undone, the scene is the one before it again (the id of
    // the step below); redone, the one after it.
    restore = std::move(from.back().Scene);
    to.push_back(TStep{std::move(from.back().Name), std::move(current), from.back().Id});
    from.pop_back();
    FRestored = true;
    return true;
}

void TUndoHistory::Clear(const TMagnetBench& bench)
{
    FUndo.clear();
    FRedo.clear();
    FStepOpen = false;
    FHaveBefore = false;
    FLast = TakeScene(bench);
    FHaveLast = true;
    FBaseId = FNextId++;
    FSavedId = FBaseId;
}

std::unique_ptr<TBasePropertySetter> TUndoHistory::MakeOpen(TSceneRecord scene)
{
    return std::make_unique<TOpenSceneSetter>(*this, std::move(scene));
}
