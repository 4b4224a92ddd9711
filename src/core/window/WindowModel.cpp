/*
 * Turns the window's clicks, keys, pointer events and menu choices into commands queued for the
 * draw thread's bench, or into direct writes of the bench's switches, opening an undo step through
 * BeginStep before anything is queued. Control states live in FStates and reach the view only
 * through Publish, which compares them with the last published copy. SyncToMB runs after every
 * batch while the render thread waits: it mirrors the bench into the buttons, lets the history
 * close or keep steps, publishes states and the scene summary, and serves pending picture and
 * inspection requests. CreateLoop must follow construction, since the loop is built on the
 * surface, bench and queue made here. Closing has two phases: BeginClose stops new work and asks
 * the loop to end, and FinishClose frees the loop before what it was built on.
 */
#include "window/WindowModel.h"

#include "bench/MagnetBench.h"
#include "commands/AddSetters.h"
#include "commands/FrameSetters.h"
#include "commands/KeySetters.h"
#include "commands/MouseSetters.h"
#include "commands/SceneSetters.h"
#include "loop/DrawThread.h"
#include "loop/PlatformServices.h"
#include "objects/UniformMagneticField.h"
#include "objects/BinIcons.h"
#include "raster/FastDIB.h"
#include "support/Random.h"

#include <iterator>

// The bench area's sizes come from the shown sizes through BenchLength at the starting zoom.
TWindowModel::TWindowModel(TWindowView& view, int shownWidth, int shownHeight, uint64_t seed, TZoom zoom)
    : FView(view), FZoom(zoom), FShownWidth(shownWidth), FShownHeight(shownHeight),
      FAreaWidth(BenchLength(shownWidth, zoom)), FAreaHeight(BenchLength(shownHeight, zoom))
{
    const int areaWidth = FAreaWidth;
    const int areaHeight = FAreaHeight;
    for (const TControlRow& row : ControlTable()) {
        State(row.Id) = TControlState{row.StartsDown, row.StartsVisible, row.StartsEnabled};
    }
    // The published copy starts equal to the table's start states, so the view is told of control
    // states only once they change.
    FPublished = FStates;

    // The creation handler, in this order: the random generator; the shared surface at the work
    // area's size; the (empty) queue; the bench with its bin icons; the display switches as the
    // buttons start; one magnet at the centre, directly.
    ProgramRandom().Seed(seed);
    FSurface = std::make_unique<TFastDIB>();
    FSurface->SetSize(areaWidth, areaHeight, 24);
    // Read back from the surface rather than copied from the area, because WorkAreaPainted
    // compares these with FAreaWidth and FAreaHeight to decide whether a frame of the new size is
    // owed.
    FSurfaceWidth = FSurface->Width();
    FSurfaceHeight = FSurface->Height();
    FBench = std::make_unique<TMagnetBench>();
    FBench->SetGarbageIcon(MakeBinIcon(false));
    FBench->SetGarbageIconOpen(MakeBinIcon(true));
    FBench->PlaceStartScene(areaWidth, areaHeight);
    // Cleared after the start scene is placed, so that scene is the one with no step to undo and
    // counts as saved: Modified is false.
    FHistory.Clear(*FBench);
    // Kept so that SyncToMB tells the view only when the summary differs.
    FSceneSummary = SummariseScene(*FBench);
}

TWindowModel::~TWindowModel()
{
    // Safe to reach after an earlier close: BeginClose returns at once when FClosed is set, and
    // FinishClose only resets what is already reset.
    BeginClose();
    FinishClose();
}

void TWindowModel::CreateLoop(TPlatformServices& platform)
{
    // The loop is given the surface, bench and queue, which FinishClose resets only after the loop
    // itself.
    FLoop = std::make_unique<TDrawThread>(*FSurface, *FBench, FQueue, platform);
}

void TWindowModel::BeginClose()
{
    if (FClosed) {
        return;
    }
    // Set first, so every handler and SyncToMB return early from here on.
    FClosed = true;
    // Commands still waiting are dropped before the loop is asked to end, so no further batch
    // applies them.
    FQueue.clear();
    if (FLoop) {
        FLoop->Terminate();
    }
}

void TWindowModel::FinishClose()
{
    // The loop goes first because it was built on the surface, bench and queue that are reset
    // after it.
    FLoop.reset();
    FQueue.clear();
    FSurface.reset();
    FBench.reset();
    // A pending inspection is dropped, since no batch will run to serve it.
    FInspect = nullptr;
}

const std::vector<TMenuItem>& TWindowModel::PresetMenu()
{
    // Built once on first use; ChooseMenuItem takes indices into this same list.
    static const std::vector<TMenuItem> items = [] {
        std::vector<TMenuItem> list;
        for (const TPresetEntry& entry : PresetMenuEntries()) {
            list.push_back(TMenuItem{entry.IsSeparator() ? TMenuItem::TKind::Separator : TMenuItem::TKind::Preset,
                                     entry.Name, entry.Caption});
        }
        // After the preset entries come a separator, About and Help, so indices past the presets
        // reach those kinds.
        list.push_back(TMenuItem{TMenuItem::TKind::Separator, "N4", "-"});
        list.push_back(TMenuItem{TMenuItem::TKind::About, "About1", "About"});
        list.push_back(TMenuItem{TMenuItem::TKind::Help, "Help1", "Help"});
        return list;
    }();
    return items;
}

const std::vector<TViewMenuItem>& TWindowModel::ViewMenu()
{
    // The order is the index that ViewMenuItemChecked, ViewMenuItemEnabled and ChooseViewMenuItem
    // take.
    static const std::vector<TViewMenuItem> items = {
        {TViewAction::ZoomIn, "ZoomIn", "Zoom &In", "Ctrl++"},
        {TViewAction::ZoomOut, "ZoomOut", "Zoom &Out", "Ctrl+-"},
        {TViewAction::ZoomReset, "ZoomReset", "&Actual Size", "Ctrl+0"},
        {TViewAction::None, "ViewSeparator", "-", ""},
        {TViewAction::Zoom100, "Zoom100", "&100 %", "", true},
        {TViewAction::Zoom150, "Zoom150", "1&50 %", "", true},
        {TViewAction::Zoom200, "Zoom200", "&200 %", "", true},
        {TViewAction::None, "ViewSeparator2", "-", ""},
        {TViewAction::Labels, "ViewLabels", "&Labels", ControlRow(TControlId::LabelsON).Shortcut, true, true},
        {TViewAction::Probe, "ViewProbe", "Field &Probe", ControlRow(TControlId::ProbeON).Shortcut, true, true},
        {TViewAction::Projector, "ViewProjector", "Pro&jector Colours", ControlRow(TControlId::ProjectorON).Shortcut,
         true, true},
        {TViewAction::None, "ViewSeparator3", "-", ""},
        {TViewAction::FullSpeed, "FullSpeed", "&Full Speed", "Ctrl+1", true},
        {TViewAction::HalfSpeed, "HalfSpeed", "&Half Speed", "Ctrl+2", true},
        {TViewAction::QuarterSpeed, "QuarterSpeed", "&Quarter Speed", "Ctrl+4", true},
    };
    return items;
}

namespace {

// The zoom level an item stands for, if it is one of the three levels.
bool LevelOf(TViewAction action, TZoom& zoom)
{
    switch (action) {
    case TViewAction::Zoom100: zoom = Zoom100; return true;
    case TViewAction::Zoom150: zoom = Zoom150; return true;
    case TViewAction::Zoom200: zoom = Zoom200; return true;
    default: return false;
    }
}

// The position of `zoom` in ZoomLevels (0 for a level not among them).
int LevelIndex(TZoom zoom)
{
    for (int i = 0; i < static_cast<int>(std::size(ZoomLevels)); ++i) {
        if (ZoomLevels[i] == zoom) {
            return i;
        }
    }
    // An unknown zoom maps to index 0, so Zoom In and Zoom Out step as if from the first level;
    // SetZoom refuses such a zoom through this same mapping.
    return 0;
}

constexpr int LastZoomLevel = static_cast<int>(std::size(ZoomLevels)) - 1;

// The toggle an item of the View menu stands for, if it is one.
bool ToggleOf(TViewAction action, TControlId& id)
{
    switch (action) {
    case TViewAction::Labels: id = TControlId::LabelsON; return true;
    case TViewAction::Probe: id = TControlId::ProbeON; return true;
    case TViewAction::Projector: id = TControlId::ProjectorON; return true;
    default: return false;
    }
}

// The slowing an item of the View menu stands for (1, 2 or 4), or 0.
int32_t SpeedDivisorOf(TViewAction action)
{
    switch (action) {
    case TViewAction::FullSpeed: return 1;
    case TViewAction::HalfSpeed: return 2;
    case TViewAction::QuarterSpeed: return 4;
    default: return 0;
    }
}

} // namespace

bool TWindowModel::ViewMenuItemChecked(int index) const
{
    const std::vector<TViewMenuItem>& items = ViewMenu();
    if (index < 0 || static_cast<size_t>(index) >= items.size()) {
        return false;
    }
    const TViewAction action = items[static_cast<size_t>(index)].Action;
    TZoom level;
    TControlId toggle;
    // Zoom items are checked by equality with the current zoom, toggles by their control's Down
    // state, speed items by the bench's divisor; any other item has divisor 0 and is never
    // checked.
    if (LevelOf(action, level)) {
        return level == FZoom;
    }
    if (ToggleOf(action, toggle)) {
        return ControlState(toggle).Down;
    }
    const int32_t divisor = SpeedDivisorOf(action);
    return divisor != 0 && divisor == FBench->TimeScaleDivisor();
}

bool TWindowModel::ViewMenuItemEnabled(int index) const
{
    const std::vector<TViewMenuItem>& items = ViewMenu();
    if (index < 0 || static_cast<size_t>(index) >= items.size()) {
        return false;
    }
    switch (items[static_cast<size_t>(index)].Action) {
    // Separators are never enabled, so ChooseViewMenuItem ignores them.
    case TViewAction::None: return false;
    // With three levels, at index 2 Zoom In is disabled and at index 0 Zoom Out is, so
    // ChooseViewMenuItem's index plus or minus one stays within ZoomLevels.
    case TViewAction::ZoomIn: return LevelIndex(FZoom) < LastZoomLevel;
    case TViewAction::ZoomOut: return LevelIndex(FZoom) > 0;
    case TViewAction::ZoomReset: return !FZoom.IsOne();
    default: return true;
    }
}

void TWindowModel::ChooseViewMenuItem(int index)
{
    // The enabled check also bounds-checks `index`, which makes the indexing below valid.
    if (FClosed || !ViewMenuItemEnabled(index)) {
        return;
    }
    const TViewAction action = ViewMenu()[static_cast<size_t>(index)].Action;
    TZoom level;
    TControlId toggle;
    if (ToggleOf(action, toggle)) {
        // A toggle item goes through Click, so it gets the button's visibility check, its step and
        // its handler.
        Click(toggle);
    } else if (const int32_t divisor = SpeedDivisorOf(action); divisor != 0) {
        SetMotionSpeedDivisor(divisor);
    } else if (LevelOf(action, level)) {
        SetZoom(level);
    } else if (action == TViewAction::ZoomIn) {
        SetZoom(ZoomLevels[LevelIndex(FZoom) + 1]);
    } else if (action == TViewAction::ZoomOut) {
        SetZoom(ZoomLevels[LevelIndex(FZoom) - 1]);
    } else if (action == TViewAction::ZoomReset) {
        SetZoom(Zoom100);
    }
}

void TWindowModel::SetMotionSpeedDivisor(int32_t divisor)
{
    if (FClosed) {
        return;
    }
    // Written straight to the bench: no command is queued and no step is opened.
    FBench->SetTimeScaleDivisor(divisor);
    FView.WakeLoop();
}

void TWindowModel::SetZoom(TZoom zoom)
{
    // Refuses the current zoom and any zoom not exactly one of ZoomLevels.
    if (FClosed || zoom == FZoom || ZoomLevels[LevelIndex(zoom)] != zoom) {
        return;
    }
    FZoom = zoom;
    // Only the area is resized here; the surface keeps its old size until the queued
    // double-buffered update draws a frame.
    FAreaWidth = BenchLength(FShownWidth, zoom);
    FAreaHeight = BenchLength(FShownHeight, zoom);
    FView.ShowZoom();
    // The frame of the old size stays on screen until the one of the new size is drawn.
    QueueUpdate(true);
    // Stays shown until SyncToMB reports that the loop has no work pending.
    FView.ShowWorking(true);
}

// ---- control states ----

void TWindowModel::SetDown(TControlId id, bool down) { State(id).Down = down; }

void TWindowModel::SetShown(TControlId id, bool shown)
{
    State(id).Visible = shown;
    // Hiding also disables, and Click ignores a control that is either hidden or disabled.
    State(id).Enabled = shown;
}

void TWindowModel::SetPointer(TPointerShape shape)
{
    FPointerShape = shape;
    FView.SetPointerShape(shape);
}

void TWindowModel::Publish()
{
    // Only a change reaches the view, so handlers may call Publish as often as they like.
    if (FStates != FPublished) {
        FPublished = FStates;
        FView.ShowControlStates();
    }
}

// ---- operations ----

void TWindowModel::AddSetter(std::unique_ptr<TBasePropertySetter> setter)
{
    if (FClosed) {
        return;
    }
    // Any command not part of a step yet (a key, a pointer move) opens one of its own.
    BeginStep(TUndoHistory::TStepKind::Other, std::string());
    FQueue.push_back(std::move(setter));
    FView.WakeLoop();
}

void TWindowModel::LeaveCompassMode()
{
    // The button counts as well as the bench: a TCompassModeSetter(true) queued by a click on
    // AddCompass has not reached the bench before the next batch, and the mode must end all the
    // same.
    if (FBench->AddCompassesMode() || ControlState(TControlId::AddCompass).Down) {
        SetDown(TControlId::AddCompass, false);
        AddSetter(std::make_unique<TCompassModeSetter>(false));
    }
    SetPointer(TPointerShape::Arrow);
}

void TWindowModel::ResetDisplayButtons()
{
    // Only the buttons change here; the bench's own switches are not written.
    for (const TControlId id : {TControlId::HasGridON, TControlId::FieldLinesOn, TControlId::FieldStrengthON,
                                TControlId::IronFilingsON, TControlId::AddingFilingsON}) {
        SetDown(id, false);
    }
    // Shaker and sweep are hidden, as IronFilingsONClick hides them when filings go off.
    SetShown(TControlId::AddingFilingsON, false);
    SetShown(TControlId::ClearFilings, false);
    Publish();
}

void TWindowModel::QueueUpdate(bool aUseDoubleBuffer) { AddSetter(std::make_unique<TUpdateSetter>(aUseDoubleBuffer)); }

void TWindowModel::PressGridButton()
{
    SetDown(TControlId::HasGridON, true);
    Publish();
}

void TWindowModel::PressFieldLinesButton()
{
    SetDown(TControlId::FieldLinesOn, true);
    Publish();
}

void TWindowModel::SetBenchHasFieldLines(bool value) { FBench->SetHasFieldLines(value); }

void TWindowModel::SyncToMB()
{
    if (FClosed) {
        return;
    }
    // Inside the synchronized step: the render thread waits, so the surface may be read here.
    FSurfaceWidth = FSurface->Width();
    FSurfaceHeight = FSurface->Height();
    // The uniform-field and motion buttons follow the bench after every batch, since the
    // uniform-field command toggles on the bench and the button may differ from it until then.
    const bool hasUniformField = FBench->HasUniformField();
    SetDown(TControlId::AddUniformField, hasUniformField);
    State(TControlId::UniformFlipBtn).Visible = hasUniformField;
    SetDown(TControlId::MoveBTN, FBench->MovementON());
    // Read before AfterBatch, which after an open clears the history and takes the scene anew.
    if (FHistory.TakeRestored()) {
        // An undone or redone step brought its switches back: the buttons follow them.
        const bool filings = FBench->HasIronFilings();
        SetDown(TControlId::HasGridON, FBench->HasGrid());
        SetDown(TControlId::FieldStrengthON, FBench->HasFieldMap());
        SetDown(TControlId::FieldLinesOn, FBench->HasFieldLines());
        SetDown(TControlId::IronFilingsON, filings);
        SetDown(TControlId::AddingFilingsON, FBench->IsAddingFilings());
        // Shaker and sweep are shown only when filings are on, as IronFilingsONClick keeps them.
        SetShown(TControlId::AddingFilingsON, filings);
        SetShown(TControlId::ClearFilings, filings);
        FView.ShowUndoState();
    }
    if (FHistory.AfterBatch(*FBench)) {
        FView.ShowUndoState();
    }
    // Published once, after every SetDown above, so the view gets a single notice per batch.
    Publish();
    const TSceneSummary summary = SummariseScene(*FBench);
    if (summary != FSceneSummary) {
        FSceneSummary = summary;
        FView.ShowSceneSummary(summary);
    }
    if (FLoop) {
        if (FLoop->ClipboardAsked()) {
            FView.ShowNotice(FLoop->ClipboardCopied() ? CopiedNotice : NotCopiedNotice);
        }
        // The working indicator follows whether the loop still has work queued.
        FView.ShowWorking(FLoop->WorkPending());
    }
    if (FTakePicture) {
        const auto take = std::move(FTakePicture);
        // Cleared before the callback runs, so a callback that asks for another picture sets a
        // fresh request for the next batch instead of having it erased.
        FTakePicture = nullptr;
        TFrameImage picture;
        if (FSurfaceWidth > 0 && FSurfaceHeight > 0) {
            picture.Width = FSurfaceWidth;
            picture.Height = FSurfaceHeight;
            // The pixels are prefilled and then drawn over from the surface; a surface with a zero
            // side yields a picture with Width and Height left at 0.
            picture.Pixels.assign(static_cast<size_t>(FSurfaceWidth) * static_cast<size_t>(FSurfaceHeight), 0xFFFFFFFFu);
            FSurface->DrawRect(picture.Pixels.data(), FSurfaceWidth, FSurfaceWidth, FSurfaceHeight, 0, 0, FSurfaceWidth,
                               FSurfaceHeight, 0, 0);
        }
        take(picture);
    }
    if (FInspect) {
        const auto inspect = std::move(FInspect);
        FInspect = nullptr;
        // The callback sees the bench while the render thread waits, so it may read anything on
        // it.
        inspect(*FBench);
    }
}

void TWindowModel::InspectAfterNextBatch(std::function<void(const TMagnetBench&)> inspect)
{
    // One request at a time: a second call before the batch replaces the first.
    FInspect = std::move(inspect);
    if (!FClosed) {
        // The loop is woken so that a batch, and with it SyncToMB, follows.
        FView.WakeLoop();
    }
}

void TWindowModel::PictureAfterNextBatch(std::function<void(const TFrameImage&)> take)
{
    FTakePicture = std::move(take);
    if (!FClosed) {
        FView.WakeLoop();
    }
}

// ---- undo and redo ----

void TWindowModel::BeginStep(TUndoHistory::TStepKind kind, std::string name)
{
    if (FClosed) {
        return;
    }
    FHistory.Begin(kind, std::move(name), *FBench);
}

void TWindowModel::Undo()
{
    if (FClosed) {
        return;
    }
    // Queued directly rather than through AddSetter, so no step of kind Other opens around the
    // undo; MakeUndo gives null while nothing is left to undo or a press still holds the bench.
    if (auto step = FHistory.MakeUndo()) {
        FQueue.push_back(std::move(step));
        FView.WakeLoop();
    }
}

void TWindowModel::Redo()
{
    if (FClosed) {
        return;
    }
    if (auto step = FHistory.MakeRedo()) {
        FQueue.push_back(std::move(step));
        FView.WakeLoop();
    }
}

// ---- scene files ----

bool TWindowModel::OpenScene(const std::string& path, std::string& error)
{
    if (FClosed) {
        error = "the window is closing";
        return false;
    }
    TSceneRecord scene;
    if (!ReadSceneFile(path, scene, error)) {
        return false;
    }
    // Queued directly like undo; the scene reaches the bench only at the next batch, while the
    // path is taken at once.
    FQueue.push_back(FHistory.MakeOpen(std::move(scene)));
    FScenePath = path;
    FView.WakeLoop();
    return true;
}

bool TWindowModel::SaveScene(const std::string& path, std::string& error)
{
    // The scene the last batch left, with the display switches and motion as they are now, because
    // handlers write those straight to the bench between batches.
    TSceneRecord scene = FHistory.LastScene();
    const TMagnetBench& bench = *FBench;
    scene.Grid = bench.HasGrid();
    scene.Map = bench.HasFieldMap();
    scene.Lines = bench.HasFieldLines();
    scene.Filings = bench.HasIronFilings();
    scene.Movement = bench.MovementON();
    scene.AddingFilings = bench.IsAddingFilings();
    if (!WriteSceneFile(path, scene, error)) {
        return false;
    }
    FScenePath = path;
    // Marked only after a successful write; a failure leaves Modified as it was.
    FHistory.MarkSaved();
    return true;
}

// ---- handlers ----

void TWindowModel::Click(TControlId id)
{
    if (FClosed) {
        return;
    }
    TControlState& state = State(id);
    // Shortcuts reach here too, so a hidden or disabled control's key does nothing.
    if (!state.Visible || !state.Enabled) {
        return;
    }
    if (ControlRow(id).Kind == TControlKind::Toggle) {
        // Toggles flip before the handler runs, because the handler reads Down to decide.
        state.Down = !state.Down;
    }
    // The controls that change the scene are steps of their own name.
    static const std::pair<TControlId, const char*> StepNames[] = {
        {TControlId::AddMagnetClick, "Add Magnet"},  {TControlId::AddWire, "Add Wire"},
        {TControlId::AddSolonoid, "Add Coil"},       {TControlId::AddMotorBtn, "Add Motor"},
        {TControlId::AddUniformField, "Uniform Field"}, {TControlId::UniformFlipBtn, "Reverse Uniform Field"},
        {TControlId::MoveBTN, "Motion"},             {TControlId::HasGridON, "Grid"},
        {TControlId::FieldStrengthON, "Field Strength"}, {TControlId::FieldLinesOn, "Field Lines"},
        {TControlId::IronFilingsON, "Iron Filings"}, {TControlId::AddingFilingsON, "Shaker"},
        {TControlId::ClearFilings, "Sweep Filings"},
    };
    // Begun before RunHandler so that the step's scene before is taken ahead of any direct switch
    // write; controls not listed open no named step, and any command they queue opens a step of
    // kind Other.
    for (const auto& [step, name] : StepNames) {
        if (step == id) {
            BeginStep(TUndoHistory::TStepKind::Named, name);
        }
    }
    RunHandler(id);
    Publish();
}

void TWindowModel::AddAtRandom(int32_t margin,
                               const std::function<std::unique_ptr<TBasePropertySetter>(int32_t, int32_t)>& make)
{
    // The y is drawn before the x from the seeded shared generator, so for a given seed the
    // positions come out the same each run; both lie between `margin` and the surface size less
    // `margin`.
    const int32_t y = RandomInt(margin, FSurfaceHeight - margin);
    const int32_t x = RandomInt(margin, FSurfaceWidth - margin);
    AddSetter(make(x, y));
}

void TWindowModel::RunHandler(TControlId id)
{
    // Every handler but the compass button's leaves compass-adding mode first.
    if (id != TControlId::AddCompass) {
        LeaveCompassMode();
    }
    TMagnetBench& bench = *FBench;
    // Read after Click has flipped a toggle, so this is the new state.
    const bool down = ControlState(id).Down;
    switch (id) {
    case TControlId::PresetsBtn:
        FView.OpenPresetMenu();
        break;
    case TControlId::AddMagnetClick:
        AddAtRandom(20, [](int32_t x, int32_t y) { return std::make_unique<TAddMagnetSetter>(x, y, 0.0); });
        break;
    case TControlId::AddCompass:
        AddSetter(std::make_unique<TCompassModeSetter>(down));
        SetPointer(down ? TPointerShape::Cross : TPointerShape::Arrow);
        break;
    case TControlId::AddWire:
        AddAtRandom(20, [](int32_t x, int32_t y) { return std::make_unique<TAddWireSetter>(x, y, false); });
        break;
    case TControlId::AddSolonoid:
        AddAtRandom(100, [](int32_t x, int32_t y) { return std::make_unique<TAddSolonoidSetter>(x, y, 0.0); });
        break;
    case TControlId::AddMotorBtn:
        AddAtRandom(100, [](int32_t x, int32_t y) { return std::make_unique<TaddMotorSetter>(x, y); });
        break;
    case TControlId::AddUniformField:
        // The button's state is corrected by SyncToMB after the batch.
        AddSetter(std::make_unique<TToggleUniformFieldSetter>(StandardUniformFieldStrength));
        break;
    case TControlId::UniformFlipBtn:
        AddSetter(std::make_unique<TFlipUniformFieldSetter>());
        break;
    case TControlId::MoveBTN:
        // Motion is switched directly on the bench; Begin has already taken the previous motion
        // state into the step's scene before.
        bench.SetMovementON(down);
        FView.WakeLoop();
        break;
    case TControlId::CopyToCliboardBtn:
        AddSetter(std::make_unique<TSaveToClipboardSetter>());
        break;
    case TControlId::HasGridON:
        // The switch is written directly and a redraw is queued.
        bench.SetHasGrid(down);
        QueueUpdate(false);
        break;
    case TControlId::FieldStrengthON:
        bench.SetHasFieldMap(down);
        QueueUpdate(false);
        break;
    case TControlId::FieldLinesOn:
        bench.SetHasFieldLines(down);
        QueueUpdate(false);
        break;
    case TControlId::IronFilingsON:
        IronFilingsONClick();
        break;
    case TControlId::AddingFilingsON:
        AddingFilingsONClick();
        break;
    case TControlId::ClearFilings:
        AddSetter(std::make_unique<TClearFilingsSetter>());
        break;
    case TControlId::LabelsON:
        bench.SetShowLabels(down);
        QueueUpdate(false);
        break;
    case TControlId::ProbeON:
        bench.SetProbeOn(down);
        QueueUpdate(false);
        break;
    case TControlId::ProjectorON:
        bench.SetProjectorColours(down);
        QueueUpdate(false);
        break;
    case TControlId::ClearAllBtn:
        // Kept open until answered; AnswerResetQuestion ignores an answer when no question is
        // open.
        FResetQuestionOpen = true;
        Publish();
        FView.AskResetQuestion(ResetQuestion);
        break;
    }
}

void TWindowModel::IronFilingsONClick()
{
    TMagnetBench& bench = *FBench;
    const bool down = ControlState(TControlId::IronFilingsON).Down;
    // Turning filings off keeps them in the scene and switches off both painting and wiping;
    // turning them on starts the shaker.
    bench.SetHasIronFilings(down);
    if (!down) {
        // The filings stay in the scene, hidden.
        SetDown(TControlId::AddingFilingsON, false);
        bench.SetIsRemovingFilings(false);
        bench.SetIsAddingFilings(false);
    } else {
        SetDown(TControlId::AddingFilingsON, true);
        bench.SetIsAddingFilings(true);
    }
    SetShown(TControlId::AddingFilingsON, down);
    SetShown(TControlId::ClearFilings, down);
    QueueUpdate(false);
}

void TWindowModel::AddingFilingsONClick()
{
    TMagnetBench& bench = *FBench;
    // Wiping is always turned off here; when adding ends up on, filings are switched on too, so
    // the painted filings are shown.
    bench.SetIsRemovingFilings(false);
    bench.SetIsAddingFilings(ControlState(TControlId::AddingFilingsON).Down);
    if (bench.IsAddingFilings() || bench.IsRemovingFilings()) {
        SetDown(TControlId::IronFilingsON, true);
        bench.SetHasIronFilings(true);
    }
    QueueUpdate(false);
}

void TWindowModel::AnswerResetQuestion(bool yes)
{
    if (FClosed || !FResetQuestionOpen) {
        return;
    }
    // Cleared before the answer is read, so a question is answered at most once.
    FResetQuestionOpen = false;
    if (!yes) {
        return;
    }
    // Named before AddSetter, so the clearing command joins the Reset step instead of opening one
    // of kind Other.
    BeginStep(TUndoHistory::TStepKind::Named, "Reset");
    // The magnet goes at the centre of the area: for an 800 by 600 area, at 400, 300.
    AddSetter(std::make_unique<TClearToSingleMagnetSetter>(FAreaWidth / 2, FAreaHeight / 2));
    ResetDisplayButtons();
    FView.ShowWorking(true);
}

void TWindowModel::ChooseMenuItem(int index)
{
    const std::vector<TMenuItem>& items = PresetMenu();
    if (FClosed || index < 0 || static_cast<size_t>(index) >= items.size()) {
        return;
    }
    const TMenuItem& item = items[static_cast<size_t>(index)];
    if (item.Kind == TMenuItem::TKind::About) {
        FView.ShowAbout();
    } else if (item.Kind == TMenuItem::TKind::Help) {
        FView.ShowHelp();
    } else if (item.Kind == TMenuItem::TKind::Preset) {
        // The step takes the preset's caption as its name, and it is opened before the preset
        // runs.
        BeginStep(TUndoHistory::TStepKind::Named, item.Caption);
        RunPreset(*this, item.Caption);
        Publish();
        FView.ShowWorking(true);
    }
}

void TWindowModel::WorkAreaResized(int width, int height)
{
    // Only the sizes are recorded; WorkAreaPainted queues the frame of the new size.
    FShownWidth = width;
    FShownHeight = height;
    FAreaWidth = BenchLength(width, FZoom);
    FAreaHeight = BenchLength(height, FZoom);
}

void TWindowModel::WorkAreaPainted()
{
    if (FClosed) {
        return;
    }
    // Redraws only while the surface's size differs from the area's, so repaints at the right size
    // queue nothing.
    if (FSurfaceWidth != FAreaWidth || FSurfaceHeight != FAreaHeight) {
        QueueUpdate(true);
    }
}

// ---- the work area's pointer ----

TPointerEvent TWindowModel::Pointer(const TPointerEvent& shown)
{
    TPointerEvent event = shown;
    // Shown pixels are turned into bench coordinates at the current zoom; the last point is kept
    // for a lost grab and for a double click.
    event.X = BenchCoordinate(shown.X, FZoom);
    event.Y = BenchCoordinate(shown.Y, FZoom);
    FLastMouseX = event.X;
    FLastMouseY = event.Y;
    // The first call after Begin is noted as the press and later ones decide whether the step is a
    // drag.
    FHistory.NotePointer(event.X, event.Y);
    return event;
}

void TWindowModel::boxMouseDown(const TPointerEvent& shown)
{
    // The step opens before Pointer, so NotePointer takes this point as the press.
    BeginStep(TUndoHistory::TStepKind::Pointer, std::string());
    const TPointerEvent event = Pointer(shown);
    AddSetter(std::make_unique<TMouseDownSetter>(event.X, event.Y, event.Ctrl, event.RightButton, event.Shift));
}

// Moves open no pointer step; outside a press, AddSetter opens one of kind Other.
void TWindowModel::boxMouseMove(const TPointerEvent& shown)
{
    const TPointerEvent event = Pointer(shown);
    AddSetter(std::make_unique<TMouseMoveSetter>(event.X, event.Y, event.Ctrl, event.RightButton, event.Shift));
}

void TWindowModel::boxMouseUp(const TPointerEvent& shown)
{
    const TPointerEvent event = Pointer(shown);
    AddSetter(std::make_unique<TMouseUpSetter>(event.X, event.Y, event.Ctrl, event.RightButton, event.Shift));
}

void TWindowModel::boxDblClick(const TPointerEvent& shown)
{
    BeginStep(TUndoHistory::TStepKind::Pointer, std::string());
    FHistory.NoteDoubleClick();
    // Pointer has just set FLastMouseX and FLastMouseY to this event's point, so both commands
    // below use the same place; the press that follows keeps the step open until its release.
    const TPointerEvent event = Pointer(shown);
    AddSetter(std::make_unique<TDoubleClickSetter>(FLastMouseX, FLastMouseY));
    AddSetter(std::make_unique<TMouseDownSetter>(event.X, event.Y, event.Ctrl, event.RightButton, event.Shift));
}

void TWindowModel::boxGrabLost()
{
    // A release at the last point without modifiers, so the bench is let go and AfterBatch can
    // close the step.
    AddSetter(std::make_unique<TMouseUpSetter>(FLastMouseX, FLastMouseY, false, false, false));
}

void TWindowModel::boxHover(const TPointerEvent& shown)
{
    const int32_t x = BenchCoordinate(shown.X, FZoom);
    const int32_t y = BenchCoordinate(shown.Y, FZoom);
    // The probe counts as inside only within the area's bounds.
    MoveProbe(x, y, x >= 0 && y >= 0 && x < FAreaWidth && y < FAreaHeight);
}

// The point stays where it was; only the inside flag goes false.
void TWindowModel::boxLeave() { MoveProbe(FBench->ProbeX(), FBench->ProbeY(), false); }

void TWindowModel::MoveProbe(int32_t x, int32_t y, bool inside)
{
    if (FClosed) {
        return;
    }
    TMagnetBench& bench = *FBench;
    // Compared before the write, so a redraw is queued only when something moved and the probe is
    // on.
    const bool changed = x != bench.ProbeX() || y != bench.ProbeY() || inside != bench.ProbeInside();
    // The point is kept while the probe is off, so that switching it on shows it at once.
    bench.SetProbePoint(x, y, inside);
    if (changed && bench.ProbeOn()) {
        QueueUpdate(false);
    }
}

// ---- the keyboard ----

bool TWindowModel::KeyPress(TKeyChord chord, TKeyFocus focus, bool autoRepeat)
{
    if (FClosed || chord.Key == TKey::None) {
        return false;
    }
    const unsigned modifiers = chord.Modifiers;
    // A focused control takes Space and Enter as a click, as a toolkit's button takes them.
    if (focus.Kind == TKeyFocus::TKind::Control && modifiers == ModNone &&
        (chord.Key == TKey::Space || chord.Key == TKey::Enter)) {
        // An auto-repeated key is still taken but clicks only once.
        if (!autoRepeat) {
            Click(focus.Control);
        }
        return true;
    }
    // The controls' shortcuts work wherever the focus is. A hidden or disabled control's key is
    // still taken (Click ignores it), so that it never falls through to another meaning.
    for (const TControlRow& row : ControlTable()) {
        // Each row's shortcut is parsed again on every key press and compared as a whole chord.
        if (ParseKeyChord(row.Shortcut) == chord) {
            if (!autoRepeat) {
                Click(row.Id);
            }
            return true;
        }
    }
    if (modifiers == ModNone && chord.Key == TKey::F1) {
        if (!autoRepeat) {
            FView.ShowHelp();
        }
        return true;
    }
    if (modifiers == ModNone && chord.Key == TKey::F11) {
        if (!autoRepeat) {
            FFullScreen = !FFullScreen;
            FView.ShowFullScreen(FFullScreen);
        }
        return true;
    }
    if (modifiers == ModNone && chord.Key == TKey::Escape) {
        if (!autoRepeat) {
            // Escape leaves compass placing and the filings tools and clears the selection, all in
            // one step.
            LeaveCompassMode();
            LeaveFilingsTools();
            AddSetter(std::make_unique<TClearSelectionSetter>());
            Publish();
        }
        return true;
    }
    // A focused control gets none of the bench's keys, so arrows and Delete stay with the control.
    if (focus.Kind == TKeyFocus::TKind::Control) {
        return false;
    }
    return BenchKey(chord, autoRepeat);
}

bool TWindowModel::BenchKey(TKeyChord chord, bool autoRepeat)
{
    // The modifiers must match exactly: Ctrl+Shift with an arrow moves nothing.
    const bool shift = chord.Modifiers == ModShift;
    const bool plain = chord.Modifiers == ModNone;
    if (plain || shift) {
        // Shift moves by KeyBigStep, a plain arrow by KeyStep; for example Shift+Left gives dx =
        // -KeyBigStep, dy = 0.
        const int32_t step = shift ? KeyBigStep : KeyStep;
        int32_t dx = 0;
        int32_t dy = 0;
        switch (chord.Key) {
        case TKey::Left: dx = -step; break;
        case TKey::Right: dx = step; break;
        case TKey::Up: dy = -step; break;
        case TKey::Down: dy = step; break;
        default: break;
        }
        if (dx != 0 || dy != 0) {
            AddSetter(std::make_unique<TMoveSelectionSetter>(dx, dy));
            return true;
        }
        if (chord.Key == TKey::R) {
            // A growing rotation turns clockwise on the screen: R clockwise, Shift+R back.
            AddSetter(std::make_unique<TTurnSelectionSetter>(shift ? -KeyTurn : KeyTurn));
            return true;
        }
        if (chord.Key == TKey::Space) {
            // Unlike moves and turns, selecting the next object does not repeat while the key is
            // held.
            if (!autoRepeat) {
                AddSetter(std::make_unique<TSelectNextSetter>(shift));
            }
            return true;
        }
    }
    if (plain && (chord.Key == TKey::Delete || chord.Key == TKey::Backspace)) {
        if (!autoRepeat) {
            AddSetter(std::make_unique<TDeleteSelectionSetter>());
        }
        return true;
    }
    if (chord.Modifiers == ModCtrl && chord.Key == TKey::A) {
        if (!autoRepeat) {
            AddSetter(std::make_unique<TSelectAllSetter>());
        }
        return true;
    }
    return false;
}

void TWindowModel::LeaveFilingsTools()
{
    // Returns early when neither the button nor the bench has a filings tool on, so no needless
    // redraw is queued.
    if (!ControlState(TControlId::AddingFilingsON).Down && !FBench->IsAddingFilings() &&
        !FBench->IsRemovingFilings()) {
        return;
    }
    SetDown(TControlId::AddingFilingsON, false);
    FBench->SetIsAddingFilings(false);
    FBench->SetIsRemovingFilings(false);
    QueueUpdate(false);
}
