#include "window/WindowModel.h"

#include "bench/MagnetBench.h"
#include "commands/AddSetters.h"
#include "commands/FrameSetters.h"
#include "commands/MouseSetters.h"
#include "commands/SceneSetters.h"
#include "loop/DrawThread.h"
#include "objects/UniformMagneticField.h"
#include "objects/BinIcons.h"
#include "raster/FastDIB.h"
#include "support/Random.h"

TWindowModel::TWindowModel(TWindowView& view, int areaWidth, int areaHeight, uint64_t seed)
    : FView(view), FAreaWidth(areaWidth), FAreaHeight(areaHeight)
{
    for (const TControlRow& row : ControlTable()) {
        State(row.Id) = TControlState{row.StartsDown, row.StartsVisible, row.StartsEnabled};
    }
    FPublished = FStates;

    // The creation handler, in this order: the random generator; the shared surface at the work
    // area's size; the (empty) queue; the bench with its bin icons; the display switches as the
    // buttons start; one magnet at the centre, directly.
    ProgramRandom().Seed(seed);
    FSurface = std::make_unique<TFastDIB>();
    FSurface->SetSize(areaWidth, areaHeight, 24);
    FSurfaceWidth = FSurface->Width();
    FSurfaceHeight = FSurface->Height();
    FBench = std::make_unique<TMagnetBench>();
    FBench->SetGarbageIcon(MakeBinIcon(false));
    FBench->SetGarbageIconOpen(MakeBinIcon(true));
    FBench->SetHasFieldLines(false);
    FBench->SetHasFieldMap(false);
    FBench->SetHasGrid(true);
    FBench->AddMagnet(areaWidth / 2, areaHeight / 2, 0.0);
}

TWindowModel::~TWindowModel()
{
    BeginClose();
    FinishClose();
}

void TWindowModel::CreateLoop(TPlatformServices& platform)
{
    FLoop = std::make_unique<TDrawThread>(*FSurface, *FBench, FQueue, platform);
}

void TWindowModel::BeginClose()
{
    if (FClosed) {
        return;
    }
    FClosed = true;
    FQueue.clear();
    if (FLoop) {
        FLoop->Terminate();
    }
}

void TWindowModel::FinishClose()
{
    FLoop.reset();
    FQueue.clear();
    FSurface.reset();
    FBench.reset();
    FInspect = nullptr;
}

const std::vector<TMenuItem>& TWindowModel::PresetMenu()
{
    static const std::vector<TMenuItem> items = [] {
        std::vector<TMenuItem> list;
        for (const TPresetEntry& entry : PresetMenuEntries()) {
            list.push_back(TMenuItem{entry.IsSeparator() ? TMenuItem::TKind::Separator : TMenuItem::TKind::Preset,
                                     entry.Name, entry.Caption});
        }
        list.push_back(TMenuItem{TMenuItem::TKind::Separator, "N4", "-"});
        list.push_back(TMenuItem{TMenuItem::TKind::About, "About1", "About"});
        return list;
    }();
    return items;
}

// ---- control states ----

void TWindowModel::SetDown(TControlId id, bool down) { State(id).Down = down; }

void TWindowModel::SetShown(TControlId id, bool shown)
{
    State(id).Visible = shown;
    State(id).Enabled = shown;
}

void TWindowModel::SetPointer(TPointerShape shape)
{
    FPointerShape = shape;
    FView.SetPointerShape(shape);
}

void TWindowModel::Publish()
{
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
    for (const TControlId id : {TControlId::HasGridON, TControlId::FieldLinesOn, TControlId::FieldStrengthON,
                                TControlId::IronFilingsON, TControlId::AddingFilingsON}) {
        SetDown(id, false);
    }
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
    const bool hasUniformField = FBench->HasUniformField();
    SetDown(TControlId::AddUniformField, hasUniformField);
    State(TControlId::UniformFlipBtn).Visible = hasUniformField;
    SetDown(TControlId::MoveBTN, FBench->MovementON());
    Publish();
    if (FInspect) {
        const auto inspect = std::move(FInspect);
        FInspect = nullptr;
        inspect(*FBench);
    }
}

void TWindowModel::InspectAfterNextBatch(std::function<void(const TMagnetBench&)> inspect)
{
    FInspect = std::move(inspect);
    if (!FClosed) {
        FView.WakeLoop();
    }
}

// ---- handlers ----

void TWindowModel::Click(TControlId id)
{
    if (FClosed) {
        return;
    }
    TControlState& state = State(id);
    if (!state.Visible || !state.Enabled) {
        return;
    }
    if (ControlRow(id).Kind == TControlKind::Toggle) {
        state.Down = !state.Down;
    }
    RunHandler(id);
    Publish();
}

void TWindowModel::AddAtRandom(int32_t margin,
                               const std::function<std::unique_ptr<TBasePropertySetter>(int32_t, int32_t)>& make)
{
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
        bench.SetMovementON(down);
        FView.WakeLoop();
        break;
    case TControlId::CopyToCliboardBtn:
        AddSetter(std::make_unique<TSaveToClipboardSetter>());
        break;
    case TControlId::HasGridON:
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
    case TControlId::ClearAllBtn:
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
    FResetQuestionOpen = false;
    if (!yes) {
        return;
    }
    AddSetter(std::make_unique<TClearToSingleMagnetSetter>(FAreaWidth / 2, FAreaHeight / 2));
    ResetDisplayButtons();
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
    } else if (item.Kind == TMenuItem::TKind::Preset) {
        RunPreset(*this, item.Caption);
        Publish();
    }
}

void TWindowModel::WorkAreaResized(int width, int height)
{
    FAreaWidth = width;
    FAreaHeight = height;
}

void TWindowModel::WorkAreaPainted()
{
    if (FClosed) {
        return;
    }
    if (FSurfaceWidth != FAreaWidth || FSurfaceHeight != FAreaHeight) {
        QueueUpdate(true);
    }
}

// ---- the work area's pointer ----

void TWindowModel::Pointer(const TPointerEvent& event)
{
    FLastMouseX = event.X;
    FLastMouseY = event.Y;
}

void TWindowModel::boxMouseDown(const TPointerEvent& event)
{
    Pointer(event);
    AddSetter(std::make_unique<TMouseDownSetter>(event.X, event.Y, event.Ctrl, event.RightButton, event.Shift));
}

void TWindowModel::boxMouseMove(const TPointerEvent& event)
{
    Pointer(event);
    AddSetter(std::make_unique<TMouseMoveSetter>(event.X, event.Y, event.Ctrl, event.RightButton, event.Shift));
}

void TWindowModel::boxMouseUp(const TPointerEvent& event)
{
    Pointer(event);
    AddSetter(std::make_unique<TMouseUpSetter>(event.X, event.Y, event.Ctrl, event.RightButton, event.Shift));
}

void TWindowModel::boxDblClick(const TPointerEvent& event)
{
    Pointer(event);
    AddSetter(std::make_unique<TDoubleClickSetter>(FLastMouseX, FLastMouseY));
    AddSetter(std::make_unique<TMouseDownSetter>(event.X, event.Y, event.Ctrl, event.RightButton, event.Shift));
}

void TWindowModel::boxGrabLost()
{
    AddSetter(std::make_unique<TMouseUpSetter>(FLastMouseX, FLastMouseY, false, false, false));
}
