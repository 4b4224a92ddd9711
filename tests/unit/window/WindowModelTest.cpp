// The main window's rules, without a toolkit: what each click, menu choice and pointer event
// queues and how the controls' states follow, checked through the model a view drives.
#include "InlinePlatform.h"
#include "bench/MagnetBench.h"
#include "commands/FrameSetters.h"
#include "commands/MouseSetters.h"
#include "loop/DrawThread.h"
#include "loop/PlatformServices.h"
#include "objects/ExperimentalObject.h"
#include "objects/MagneticObject.h"
#include "window/WindowModel.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

using enum TControlId;

// A view that records what the model asked of it and answers the reset question as told.
class TRecordingView : public TWindowView {
public:
    void ShowControlStates() override { ++Shown; }
    void SetPointerShape(TPointerShape shape) override { Pointer = shape; }
    void OpenPresetMenu() override { ++MenusOpened; }
    void AskResetQuestion(const std::string& question) override
    {
        Questions.push_back(question);
        if (Answer >= 0 && Model != nullptr) {
            Model->AnswerResetQuestion(Answer == 1);
        }
    }
    void ShowAbout() override { ++AboutsShown; }
    void WakeLoop() override { ++Wakes; }
    void ShowZoom() override { ++ZoomsShown; }

    TWindowModel* Model = nullptr;
    int Answer = -1; // -1: leave the question open; 0: No; 1: Yes
    int Shown = 0;
    int MenusOpened = 0;
    int AboutsShown = 0;
    int Wakes = 0;
    int ZoomsShown = 0;
    TPointerShape Pointer = TPointerShape::Arrow;
    std::vector<std::string> Questions;
};

// A queued pointer command's arguments, in the order of TPointerEvent.
std::vector<int> Arguments(const TBasePropertySetter* setter)
{
    const auto* mouse = dynamic_cast<const TMouseSetter*>(setter);
    if (mouse == nullptr) {
        return {};
    }
    return {mouse->X(), mouse->Y(), mouse->HasRightDown(), mouse->HasCtrlDown(), mouse->HasShiftDown()};
}

class WindowModel : public ::testing::Test {
protected:
    WindowModel() : Platform(ModelPointer)
    {
        Model.CreateLoop(Platform);
        ModelPointer = &Model;
        View.Model = &Model;
        // The first frame, as the window draws it at once: the bench then knows its size.
        Model.Loop().RunPass();
    }

    // The next synchronized step without its frame: the queued commands run in order, then
    // SyncToMB.
    void Batch()
    {
        RunBatch(Model);
    }

    bool Down(TControlId id) const { return Model.ControlState(id).Down; }
    bool Shown(TControlId id) const { return Model.ControlState(id).Visible && Model.ControlState(id).Enabled; }
    int MenuIndex(const std::string& caption) const
    {
        const auto& items = TWindowModel::PresetMenu();
        for (size_t i = 0; i < items.size(); ++i) {
            if (items[i].Caption == caption) {
                return static_cast<int>(i);
            }
        }
        return -1;
    }

    TRecordingView View;
    TWindowModel* ModelPointer = nullptr;
    TInlinePlatform Platform;
    TWindowModel Model{View, 753, 606, 1};
};

TEST_F(WindowModel, StartsWithOneMagnetAndOnlyTheGridDown)
{
    for (const TControlRow& row : ControlTable()) {
        SCOPED_TRACE(row.Name);
        const TControlState& state = Model.ControlState(row.Id);
        EXPECT_EQ(state.Down, row.Id == HasGridON);
        const bool hidden = row.Id == UniformFlipBtn || row.Id == AddingFilingsON || row.Id == ClearFilings;
        EXPECT_EQ(state.Visible, !hidden);
    }
    ASSERT_EQ(Model.Bench().Objects().size(), 1u);
    EXPECT_EQ(Model.Bench().Objects()[0]->Kind(), TObjectKind::Magnet);
    EXPECT_TRUE(Model.Bench().HasGrid());
    EXPECT_FALSE(Model.Bench().HasFieldMap() || Model.Bench().HasFieldLines() || Model.Bench().MovementON());
}

TEST_F(WindowModel, EveryOtherControlLeavesCompassMode)
{
    // Each control but the compass button ends the mode: the button comes up, the pointer is an
    // arrow again, and the bench's mode is off after the batch. Reverse and the filings tools are
    // clicked while shown.
    const TControlId others[] = {PresetsBtn,       AddMagnetClick,    AddWire,   AddSolonoid,     AddMotorBtn,
                                 AddUniformField,  UniformFlipBtn,    MoveBTN,   CopyToCliboardBtn, HasGridON,
                                 FieldStrengthON,  FieldLinesOn,      IronFilingsON, AddingFilingsON, ClearFilings,
                                 ClearAllBtn};
    View.Answer = 0;
    for (const TControlId other : others) {
        SCOPED_TRACE(ControlRow(other).Name);
        if (other == UniformFlipBtn && !Shown(UniformFlipBtn)) {
            Model.Click(AddUniformField);
            Batch();
        }
        if ((other == AddingFilingsON || other == ClearFilings) && !Shown(other)) {
            Model.Click(IronFilingsON);
            Batch();
        }
        ASSERT_TRUE(Shown(other));
        Model.Click(AddCompass);
        EXPECT_TRUE(Down(AddCompass));
        EXPECT_EQ(View.Pointer, TPointerShape::Cross);
        Batch();
        ASSERT_TRUE(Model.Bench().AddCompassesMode());

        Model.Click(other);
        EXPECT_FALSE(Down(AddCompass));
        EXPECT_EQ(View.Pointer, TPointerShape::Arrow);
        Batch();
        EXPECT_FALSE(Model.Bench().AddCompassesMode());
    }
    // Entered and left before any batch: the bench never sees the mode.
    Model.Click(AddCompass);
    Model.Click(AddMagnetClick);
    Batch();
    EXPECT_FALSE(Model.Bench().AddCompassesMode());
    EXPECT_FALSE(Down(AddCompass));
}

TEST_F(WindowModel, FilingsToolsAreShownExactlyWhileFilingsAre)
{
    TMagnetBench& bench = Model.Bench();
    Model.Click(IronFilingsON);
    EXPECT_TRUE(Down(IronFilingsON));
    EXPECT_TRUE(Shown(AddingFilingsON) && Down(AddingFilingsON) && Shown(ClearFilings));
    EXPECT_TRUE(bench.HasIronFilings() && bench.IsAddingFilings());

    // Painting off keeps the filings shown; on again shows them (and would switch them on).
    Model.Click(AddingFilingsON);
    EXPECT_FALSE(bench.IsAddingFilings());
    EXPECT_TRUE(bench.HasIronFilings() && Shown(AddingFilingsON));
    Model.Click(AddingFilingsON);
    EXPECT_TRUE(bench.IsAddingFilings() && Down(IronFilingsON));

    // Paint a few, then hide the filings: the tools go, the filings stay in the scene.
    Batch();
    Model.boxMouseDown({300, 100, false, false, false});
    Model.boxMouseMove({320, 110, false, false, false});
    Model.boxMouseUp({320, 110, false, false, false});
    Batch();
    const size_t painted = bench.FilingPoints().size();
    EXPECT_GT(painted, 0u);
    Model.Click(IronFilingsON);
    EXPECT_FALSE(Shown(AddingFilingsON) || Shown(ClearFilings) || Down(AddingFilingsON));
    EXPECT_FALSE(bench.HasIronFilings() || bench.IsAddingFilings() || bench.IsRemovingFilings());
    Batch();
    EXPECT_EQ(bench.FilingPoints().size(), painted);
    // Hidden tools take no clicks.
    Model.Click(ClearFilings);
    Batch();
    EXPECT_EQ(bench.FilingPoints().size(), painted);
}

TEST_F(WindowModel, ReverseAndTheUniformButtonFollowTheBench)
{
    Model.Click(AddUniformField);
    Batch();
    EXPECT_TRUE(Model.Bench().HasUniformField());
    EXPECT_TRUE(Down(AddUniformField) && Model.ControlState(UniformFlipBtn).Visible);
    // Two quick clicks: added and removed in one batch, the button ends up.
    Model.Click(AddUniformField);
    Model.Click(AddUniformField);
    Batch();
    EXPECT_TRUE(Model.Bench().HasUniformField());
    Model.Click(AddUniformField);
    Batch();
    EXPECT_FALSE(Model.Bench().HasUniformField());
    EXPECT_FALSE(Down(AddUniformField) || Model.ControlState(UniformFlipBtn).Visible);
}

TEST_F(WindowModel, EachPresetLeavesItsDisplayButtonAndMotion)
{
    struct TExpected {
        const char* Caption;
        bool Grid;
        bool Lines;
        bool Motion;
        bool Uniform;
    };
    const TExpected presets[] = {
        {"Bar magnets - inline - opposites", true, false, false, false},
        {"Bar magnets -inline - like", true, false, false, false},
        {"Bar magnets - parallel - opposites", true, false, false, false},
        {"Bar magnets - parallel - Like", true, false, false, false},
        {"Bar magnet with compasses", false, false, false, false},
        {"Wire with compasses", false, false, false, false},
        {"Solonoid with compasses", false, false, false, false},
        {"Wires making a coil", true, false, false, false},
        {"Wires making a solonoid", true, false, false, false},
        {"Coils making a solonoid", true, false, false, false},
        {"Bar magnet like the solonoids", true, false, false, false},
        {"Motor in uniform field", false, true, false, true},
        {"Bar magnets moving closer", true, false, true, false},
        {"Bar magnets moving apart", true, false, true, false},
        {"Wires moving in uniform field", false, true, true, true},
        {"Motor turning in uniform field", false, true, true, true},
    };
    // A busy start: every display switch and the filings tools on, a uniform field, motion on.
    for (const TControlId id : {FieldStrengthON, FieldLinesOn, IronFilingsON, AddUniformField, MoveBTN}) {
        Model.Click(id);
    }
    Batch();
    for (const TExpected& preset : presets) {
        SCOPED_TRACE(preset.Caption);
        const int index = MenuIndex(preset.Caption);
        ASSERT_GE(index, 0);
        Model.ChooseMenuItem(index);
        Batch();
        const TMagnetBench& bench = Model.Bench();
        EXPECT_EQ(Down(HasGridON), preset.Grid);
        EXPECT_EQ(Down(FieldLinesOn), preset.Lines);
        EXPECT_FALSE(Down(FieldStrengthON) || Down(IronFilingsON) || Down(AddingFilingsON));
        EXPECT_FALSE(Shown(AddingFilingsON) || Shown(ClearFilings));
        EXPECT_EQ(Down(MoveBTN), preset.Motion);
        EXPECT_EQ(Down(AddUniformField), preset.Uniform);
        EXPECT_EQ(Model.ControlState(UniformFlipBtn).Visible, preset.Uniform);
        // The buttons say what the bench does.
        EXPECT_EQ(bench.HasGrid(), preset.Grid);
        EXPECT_EQ(bench.HasFieldLines(), preset.Lines);
        EXPECT_EQ(bench.MovementON(), preset.Motion);
        EXPECT_EQ(bench.HasUniformField(), preset.Uniform);
        // Motion moves the scene on between presets; it is switched off again by the next one.
    }
    // The menu ends with a separator, the about box and the help.
    const auto& items = TWindowModel::PresetMenu();
    ASSERT_GE(items.size(), 3u);
    EXPECT_EQ(items[items.size() - 3].Kind, TMenuItem::TKind::Separator);
    EXPECT_EQ(items[items.size() - 1].Kind, TMenuItem::TKind::Help);
    Model.ChooseMenuItem(static_cast<int>(items.size()) - 2);
    EXPECT_EQ(View.AboutsShown, 1);
}

TEST_F(WindowModel, ResetAsksFirstAndOnYesLeavesOneMagnetAndNoDisplay)
{
    Model.Click(FieldLinesOn);
    Model.Click(IronFilingsON);
    Model.Click(AddUniformField);
    Model.Click(MoveBTN);
    Model.Click(AddWire);
    Batch();
    const size_t objects = Model.Bench().Objects().size();

    // No: nothing changes.
    View.Answer = 0;
    Model.Click(ClearAllBtn);
    ASSERT_EQ(View.Questions.size(), 1u);
    EXPECT_EQ(View.Questions[0], "Are you sure you want to reset everything?");
    Batch();
    EXPECT_EQ(Model.Bench().Objects().size(), objects);
    EXPECT_TRUE(Down(FieldLinesOn) && Down(IronFilingsON) && Down(MoveBTN) && Down(AddUniformField));

    // An answer nobody asked for does nothing.
    Model.AnswerResetQuestion(true);
    Batch();
    EXPECT_EQ(Model.Bench().Objects().size(), objects);

    // Yes: one magnet at the work area's centre, every display button up, no motion, no field.
    View.Answer = 1;
    Model.Click(ClearAllBtn);
    Batch();
    const TMagnetBench& bench = Model.Bench();
    ASSERT_EQ(bench.Objects().size(), 1u);
    const TExperimentalObject& magnet = *bench.Objects()[0];
    EXPECT_EQ(magnet.Kind(), TObjectKind::Magnet);
    EXPECT_EQ(magnet.Left() + magnet.Width() / 2, 753 / 2);
    EXPECT_EQ(magnet.Top() + magnet.Height() / 2, 606 / 2);
    for (const TControlId id : {HasGridON, FieldStrengthON, FieldLinesOn, IronFilingsON, AddingFilingsON, MoveBTN,
                                AddUniformField}) {
        EXPECT_FALSE(Down(id)) << ControlRow(id).Name;
    }
    EXPECT_FALSE(Shown(AddingFilingsON) || Shown(ClearFilings) || Model.ControlState(UniformFlipBtn).Visible);
    EXPECT_FALSE(bench.HasGrid() || bench.HasFieldLines() || bench.HasIronFilings() || bench.MovementON() ||
                 bench.HasUniformField());
}

TEST_F(WindowModel, PointerEventsReachTheBenchUnchanged)
{
    Batch();
    Model.boxMouseDown({11, 22, true, true, false});
    Model.boxMouseMove({-5, 70000, false, true, true});
    Model.boxMouseUp({33, 44, false, false, true});
    const TSetterList& queue = Model.QueuedSetters();
    ASSERT_EQ(queue.size(), 3u);
    const auto* down = dynamic_cast<const TMouseDownSetter*>(queue[0].get());
    const auto* move = dynamic_cast<const TMouseMoveSetter*>(queue[1].get());
    const auto* up = dynamic_cast<const TMouseUpSetter*>(queue[2].get());
    ASSERT_TRUE(down && move && up);
    EXPECT_EQ(Arguments(down), (std::vector<int>{11, 22, 1, 1, 0}));
    EXPECT_EQ(Arguments(move), (std::vector<int>{-5, 70000, 0, 1, 1}));
    EXPECT_EQ(Arguments(up), (std::vector<int>{33, 44, 0, 0, 1}));
    Batch();

    // A double click: the double click at the last position, then its press; a lost grab: a
    // release there without shift.
    Model.boxDblClick({50, 60, false, false, true});
    Model.boxGrabLost();
    ASSERT_EQ(queue.size(), 3u);
    const auto* doubleClick = dynamic_cast<const TDoubleClickSetter*>(queue[0].get());
    const auto* press = dynamic_cast<const TMouseDownSetter*>(queue[1].get());
    const auto* release = dynamic_cast<const TMouseUpSetter*>(queue[2].get());
    ASSERT_TRUE(doubleClick && press && release);
    EXPECT_EQ(doubleClick->X(), 50);
    EXPECT_EQ(doubleClick->Y(), 60);
    EXPECT_EQ(Arguments(press), (std::vector<int>{50, 60, 0, 0, 1}));
    EXPECT_EQ(Arguments(release), (std::vector<int>{50, 60, 0, 0, 0}));
}

TEST_F(WindowModel, ADoubleClickOnASourceReversesIt)
{
    Batch();
    // A magnet turns by half a turn.
    auto rotation = [&] { return Model.Bench().Objects()[0]->AsMagnetic()->Rotation(); };
    ASSERT_EQ(rotation(), 0.0);
    // As a toolkit reports a double click: press, release, then the second press as the double
    // click, and its release.
    Model.boxMouseDown({376, 303, false, false, false});
    Model.boxMouseUp({376, 303, false, false, false});
    Model.boxDblClick({376, 303, false, false, false});
    Model.boxMouseUp({376, 303, false, false, false});
    Batch();
    ASSERT_EQ(Model.Bench().Objects().size(), 1u);
    EXPECT_DOUBLE_EQ(rotation(), 3.141592653589793);
}

TEST_F(WindowModel, NewObjectsLandInsideTheSurface)
{
    // Magnets and wires 20 pixels or more from the edges, coils 100.
    struct TCase {
        TControlId Button;
        TObjectKind Kind;
        int Margin;
    };
    const TCase cases[] = {{AddMagnetClick, TObjectKind::Magnet, 20},
                           {AddWire, TObjectKind::Wire, 20},
                           {AddSolonoid, TObjectKind::Coil, 100}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(ControlRow(c.Button).Name);
        Model.ChooseMenuItem(MenuIndex("Bar magnet with compasses")); // any reset will do
        Batch();
        const size_t before = Model.Bench().Objects().size();
        for (int i = 0; i < 20; ++i) {
            Model.Click(c.Button);
        }
        Batch();
        const auto& objects = Model.Bench().Objects();
        ASSERT_EQ(objects.size(), before + 20);
        for (size_t i = before; i < objects.size(); ++i) {
            const TMagneticObject* source = objects[i]->AsMagnetic();
            ASSERT_NE(source, nullptr);
            EXPECT_EQ(objects[i]->Kind(), c.Kind);
            EXPECT_GE(source->CentreX(), c.Margin);
            EXPECT_LT(source->CentreX(), 753 - c.Margin);
            EXPECT_GE(source->CentreY(), c.Margin);
            EXPECT_LT(source->CentreY(), 606 - c.Margin);
        }
    }
}

TEST_F(WindowModel, AClosedModelIgnoresEverything)
{
    Model.BeginClose();
    Model.Click(AddMagnetClick);
    Model.boxMouseDown({1, 2, false, false, false});
    Model.ChooseMenuItem(0);
    EXPECT_TRUE(Model.QueuedSetters().empty());
    EXPECT_TRUE(Model.Loop().Terminated());
}

} // namespace

TEST(Zoom, BenchSizeAndPointerAreTheShownOnesDividedRoundedDown)
{
    struct TCase {
        TZoom Zoom;
        int Shown;
        int Length;     // BenchLength(Shown)
        int Coordinate; // BenchCoordinate(Shown)
    };
    const TCase cases[] = {
        {Zoom100, 753, 753, 753}, {Zoom100, -7, 0, -7},   {Zoom200, 1920, 960, 960}, {Zoom200, 1921, 960, 960},
        {Zoom200, 1, 0, 0},       {Zoom200, -1, 0, -1},   {Zoom200, -2, 0, -1},      {Zoom200, -3, 0, -2},
        {Zoom150, 1920, 1280, 1280}, {Zoom150, 1081, 720, 720}, {Zoom150, 2, 1, 1}, {Zoom150, -1, 0, -1},
        {Zoom150, -3, 0, -2},     {Zoom150, -4, 0, -3},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.Zoom.Percent()) + "% of " + std::to_string(c.Shown));
        EXPECT_EQ(BenchLength(c.Shown, c.Zoom), c.Length);
        EXPECT_EQ(BenchCoordinate(c.Shown, c.Zoom), c.Coordinate);
    }
    // Every shown pixel of a zoomed picture lands on the bench pixel that was scaled up into it.
    EXPECT_EQ(BenchCoordinate(1919, Zoom200), 959);
    EXPECT_EQ(BenchCoordinate(1919, Zoom150), 1279);
    EXPECT_EQ(BenchCoordinate(INT32_MIN, Zoom150), -1431655766);
    TZoom zoom;
    EXPECT_TRUE(ZoomFromPercent(150, zoom));
    EXPECT_EQ(zoom, Zoom150);
    EXPECT_FALSE(ZoomFromPercent(125, zoom));
}

TEST_F(WindowModel, ZoomDividesTheBenchAndThePointerAndStepsThroughTheLevels)
{
    const auto index = [](const std::string& name) {
        const auto& items = TWindowModel::ViewMenu();
        for (size_t i = 0; i < items.size(); ++i) {
            if (items[i].Name == name) {
                return static_cast<int>(i);
            }
        }
        return -1;
    };
    const int zoomIn = index("ZoomIn");
    const int zoomOut = index("ZoomOut");
    const int reset = index("ZoomReset");
    ASSERT_TRUE(zoomIn >= 0 && zoomOut >= 0 && reset >= 0 && index("Zoom200") >= 0);
    EXPECT_EQ(TWindowModel::ViewMenu()[static_cast<size_t>(zoomIn)].Shortcut, "Ctrl++");
    EXPECT_TRUE(Model.ViewMenuItemChecked(index("Zoom100")));
    EXPECT_FALSE(Model.ViewMenuItemEnabled(zoomOut));
    EXPECT_FALSE(Model.ViewMenuItemEnabled(reset));

    Model.ChooseViewMenuItem(zoomOut); // disabled at 100 %: nothing happens
    EXPECT_EQ(View.ZoomsShown, 0);
    Model.ChooseViewMenuItem(zoomIn);
    EXPECT_EQ(Model.Zoom(), Zoom150);
    EXPECT_EQ(Model.BenchAreaWidth(), 502);
    EXPECT_EQ(Model.BenchAreaHeight(), 404);
    Model.ChooseViewMenuItem(zoomIn);
    EXPECT_EQ(Model.Zoom(), Zoom200);
    EXPECT_FALSE(Model.ViewMenuItemEnabled(zoomIn));
    EXPECT_TRUE(Model.ViewMenuItemChecked(index("Zoom200")));
    EXPECT_FALSE(Model.ViewMenuItemChecked(index("Zoom100")));
    EXPECT_EQ(View.ZoomsShown, 2);
    Model.WorkAreaResized(1741, 1064);
    EXPECT_EQ(Model.BenchAreaWidth(), 870);
    EXPECT_EQ(Model.BenchAreaHeight(), 532);

    // Pointer positions reach the bench divided back, the double click at the press's bench pixel.
    Batch();
    Model.boxMouseDown({101, 51, false, false, false});
    Model.boxMouseMove({-3, 1740, false, false, false});
    Model.boxDblClick({9, 8, false, false, false});
    const TSetterList& queue = Model.QueuedSetters();
    ASSERT_EQ(queue.size(), 4u);
    EXPECT_EQ(Arguments(queue[0].get()), (std::vector<int>{50, 25, 0, 0, 0}));
    EXPECT_EQ(Arguments(queue[1].get()), (std::vector<int>{-2, 870, 0, 0, 0}));
    const auto* doubleClick = dynamic_cast<const TDoubleClickSetter*>(queue[2].get());
    ASSERT_TRUE(doubleClick != nullptr);
    EXPECT_EQ(doubleClick->X(), 4);
    EXPECT_EQ(doubleClick->Y(), 4);
    Batch();

    Model.ChooseViewMenuItem(reset);
    EXPECT_EQ(Model.Zoom(), Zoom100);
    EXPECT_EQ(Model.BenchAreaWidth(), 1741);
    Model.SetZoom(TZoom{5, 4}); // not a level: ignored
    EXPECT_EQ(Model.Zoom(), Zoom100);
}

// The field probe follows the pointer over the bench: hovering sets the bench's probe point in
// bench pixels and, with the probe on, asks for one frame; it never starts a gesture.
TEST_F(WindowModel, TheProbeFollowsThePointerWithoutAGesture)
{
    Batch();
    TMagnetBench& bench = Model.Bench();
    const TSetterList& queue = Model.QueuedSetters();

    // Off: the point is noted (so that the probe shows at once when switched on), no frame.
    Model.boxHover({376, 303}); // over the magnet's centre
    EXPECT_EQ(bench.ProbeX(), 376);
    EXPECT_EQ(bench.ProbeY(), 303);
    EXPECT_TRUE(bench.ProbeInside());
    EXPECT_TRUE(queue.empty());

    Model.Click(ProbeON);
    EXPECT_TRUE(bench.ProbeOn());
    Batch();
    struct TCase {
        TPointerEvent Shown;
        int32_t X, Y;
        bool Inside;
        size_t Frames; // update commands queued by this hover
    };
    const TCase cases[] = {
        {{120, 210}, 120, 210, true, 1},
        {{120, 210}, 120, 210, true, 0}, // the same point: nothing to draw
        {{752, 605}, 752, 605, true, 1}, // the last pixel of the 753 x 606 bench
        {{753, 10}, 753, 10, false, 1},
        {{-1, 50}, -1, 50, false, 1},
        {{5, 606}, 5, 606, false, 1},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.Shown.X) + ", " + std::to_string(c.Shown.Y));
        const int wakes = View.Wakes;
        Model.boxHover(c.Shown);
        EXPECT_EQ(bench.ProbeX(), c.X);
        EXPECT_EQ(bench.ProbeY(), c.Y);
        EXPECT_EQ(bench.ProbeInside(), c.Inside);
        ASSERT_EQ(queue.size(), c.Frames);
        if (c.Frames > 0) {
            EXPECT_NE(dynamic_cast<const TUpdateSetter*>(queue[0].get()), nullptr);
            EXPECT_GT(View.Wakes, wakes);
        }
        Batch();
    }

    // Over the magnet and leaving: no press, no selection, no grab; leaving hides the probe.
    Model.boxHover({376, 303});
    Model.boxLeave();
    EXPECT_FALSE(bench.ProbeInside());
    ASSERT_EQ(queue.size(), 2u);
    Batch();
    EXPECT_FALSE(bench.MouseDown());
    EXPECT_FALSE(bench.OMouseDown());
    EXPECT_EQ(bench.MouseSender(), nullptr);
    for (const auto& object : bench.Objects()) {
        EXPECT_FALSE(object->Selected());
    }

    // At 200 % the shown pixel is divided back to the bench's.
    Model.SetZoom(Zoom200);
    Model.boxHover({101, 51});
    EXPECT_EQ(bench.ProbeX(), 50);
    EXPECT_EQ(bench.ProbeY(), 25);
    EXPECT_TRUE(bench.ProbeInside());
    Model.boxHover({800, 20}); // beyond the 376-pixel bench
    EXPECT_FALSE(bench.ProbeInside());
}
