// Undo and redo through the window model: each user action is one step with its name, undo puts
// the scene back exactly and redo brings the action back exactly.
#include "InlinePlatform.h"
#include "bench/MagnetBench.h"
#include "loop/DrawThread.h"
#include "objects/ExperimentalObject.h"
#include "loop/PlatformServices.h"
#include "raster/FastDIB.h"
#include "scenes/SceneFile.h"
#include "window/WindowModel.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace {

using enum TControlId;

// Answers the reset question with yes at once, so a Reset click finishes inside the same call. It
// also counts how often the undo state is shown. Model must be set before any reset is asked.
class TQuietView : public TWindowView {
public:
    void ShowControlStates() override {}
    void SetPointerShape(TPointerShape) override {}
    void OpenPresetMenu() override {}
    void AskResetQuestion(const std::string&) override { Model->AnswerResetQuestion(true); }
    void ShowAbout() override {}
    void WakeLoop() override {}
    void ShowUndoState() override { ++UndoStatesShown; }
    TWindowModel* Model = nullptr;
    int UndoStatesShown = 0;
};

class Undo : public ::testing::Test {
protected:
    // The platform's default work area, 753 by 606, matches the model's size and the size that
    // Scene() captures at.
    Undo() : Platform(ModelPointer)
    {
        Model.CreateLoop(Platform);
        ModelPointer = &Model;
        View.Model = &Model;
        Model.Loop().RunPass();
    }

    // One synchronized step: the queued commands, then SyncToMB.
    void Batch()
    {
        RunBatch(Model);
    }
    std::string Scene() const
    {
        // The whole bench, written as scene-file JSON. Comparing two of these strings checks that
        // a scene came back exactly.
        return WriteSceneJson(CaptureScene(Model.Bench(), 753, 606), TSceneJsonForm::SceneFile);
    }
    int MenuIndex(const std::string& caption) const
    {
        const auto& items = TWindowModel::PresetMenu();
        for (size_t i = 0; i < items.size(); ++i) {
            if (items[i].Caption == caption) {
                return static_cast<int>(i);
            }
        }
        // The result is -1 when no item has that caption.
        return -1;
    }
    // A press at (x0, y0), ten moves in a line to (x1, y1) and the release, each its own batch.
    void Drag(int x0, int y0, int x1, int y1, bool right = false)
    {
        // Each input gets its own batch, as the window runs them. The moves use integer division:
        // Drag(60, 60, 160, 90) steps to (70, 63) first and ends on (160, 90).
        Model.boxMouseDown({x0, y0, right, false, false});
        Batch();
        for (int k = 1; k <= 10; ++k) {
            Model.boxMouseMove({x0 + (x1 - x0) * k / 10, y0 + (y1 - y0) * k / 10, right, false, false});
            Batch();
        }
        Model.boxMouseUp({x1, y1, right, false, false});
        Batch();
    }

    TQuietView View;
    TWindowModel* ModelPointer = nullptr;
    TInlinePlatform Platform;
    TWindowModel Model{View, 753, 606, 1};
};

// The actions run in order on one scene, each on top of the one before. The Move drag takes the
// start magnet to (500, 250), where Reverse then double-clicks it.
TEST_F(Undo, EachActionIsOneNamedStepThatUndoAndRedoTakeBackAndBringAgain)
{
    // The start magnet lies centred on (376, 303).
    const struct {
        const char* Name;
        std::function<void()> Act;
    } actions[] = {
        {"Add Magnet", [&] { Model.Click(AddMagnetClick); }},
        {"Add Coil", [&] { Model.Click(AddSolonoid); }},
        {"Uniform Field", [&] { Model.Click(AddUniformField); }},
        {"Reverse Uniform Field", [&] { Model.Click(UniformFlipBtn); }},
        {"Field Lines", [&] { Model.Click(FieldLinesOn); }},
        {"Grid", [&] { Model.Click(HasGridON); }},
        {"Iron Filings", [&] { Model.Click(IronFilingsON); }},
        {"Paint Filings", [&] { Drag(60, 60, 160, 90); }},
        {"Wipe Filings", [&] { Drag(160, 90, 60, 60, true); }},
        {"Move", [&] { Drag(376, 303, 500, 250); }},
        {"Reverse", [&] { Model.boxMouseDown({500, 250, false, false, false});
                          // A press, a release, a double click and a second release, in the order
                          // a pointer reports a double click.
                          Model.boxMouseUp({500, 250, false, false, false});
                          Model.boxDblClick({500, 250, false, false, false});
                          Model.boxMouseUp({500, 250, false, false, false}); }},
        {"Motion", [&] { Model.Click(MoveBTN); }},
        {"Motor in uniform field", [&] { Model.ChooseMenuItem(MenuIndex("Motor in uniform field")); }},
        {"Reset", [&] { Model.Click(ClearAllBtn); }},
    };
    for (const auto& action : actions) {
        SCOPED_TRACE(action.Name);
        const std::string before = Scene();
        action.Act();
        Batch();
        const std::string after = Scene();
        // Every action must change the scene; otherwise the undo check below would pass without
        // testing anything.
        ASSERT_NE(after, before);
        EXPECT_EQ(Model.History().UndoName(), action.Name);

        Model.Undo();
        Batch();
        EXPECT_EQ(Scene(), before);
        EXPECT_EQ(Model.History().RedoName(), action.Name);
        // After an undo the grid and filings buttons follow the restored bench.
        EXPECT_EQ(Model.ControlState(HasGridON).Down, Model.Bench().HasGrid());
        EXPECT_EQ(Model.ControlState(IronFilingsON).Down, Model.Bench().HasIronFilings());
        Model.Redo();
        Batch();
        EXPECT_EQ(Scene(), after);
        EXPECT_EQ(Model.History().UndoName(), action.Name);
        EXPECT_FALSE(Model.History().CanRedo());
    }
    EXPECT_GT(View.UndoStatesShown, 0);
}

TEST_F(Undo, ADragIsOneStepAndASelectionNone)
{
    const std::string start = Scene();
    Model.boxMouseDown({376, 303, false, false, false});
    Model.boxMouseUp({376, 303, false, false, false});
    Batch();
    // A click that only selects leaves no step.
    EXPECT_FALSE(Model.History().CanUndo());

    Drag(376, 303, 200, 200);
    Drag(200, 200, 300, 400);
    Model.Undo();
    Batch();
    Model.Undo();
    Batch();
    // Two drags were undone by exactly two undos, so each drag, with its eleven batches, was one
    // step.
    EXPECT_FALSE(Model.History().CanUndo());
    // Back where it started, deselected as it was after the click that selected it.
    EXPECT_EQ(Model.Bench().Objects().size(), 1u);
    // 376 - 62 is the start magnet's left edge at its first position.
    EXPECT_EQ(Model.Bench().Objects()[0]->Left(), 376 - 62);
}

TEST_F(Undo, MotionIsNoStepButSwitchingItIsAndANewActionEndsRedo)
{
    Model.Click(AddWire);
    Batch();
    Model.Click(MoveBTN);
    Batch();
    // Frames with motion run between a click on empty bench and its release: nothing the user did.
    Model.boxMouseDown({40, 40, false, false, false});
    Batch();
    // A frame drawn with motion on between the press and the release changes the scene. The last
    // step must still be the Motion switch.
    Model.Bench().DrawBitmap(Model.Surface(), 20.0, false);
    Model.boxMouseUp({40, 40, false, false, false});
    Batch();
    EXPECT_EQ(Model.History().UndoName(), "Motion");

    Model.Undo();
    Batch();
    EXPECT_FALSE(Model.Bench().MovementON());
    EXPECT_FALSE(Model.ControlState(MoveBTN).Down);
    EXPECT_TRUE(Model.History().CanRedo());
    Model.Click(AddMagnetClick);
    Batch();
    // Any new action after an undo drops the redo.
    EXPECT_FALSE(Model.History().CanRedo());
    EXPECT_EQ(Model.History().UndoName(), "Add Magnet");
}

TEST_F(Undo, SavingMarksTheSceneUnmodifiedAndOpeningReplacesItWithANewHistory)
{
    namespace fs = std::filesystem;
    std::string pattern = (fs::temp_directory_path() / "ferrovane-window-XXXXXX").string();
    // mkdtemp replaces the XXXXXX in place, so it needs the string's own mutable buffer.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    const fs::path dir = pattern;
    const std::string saved = (dir / "lesson.ferrovane").string();
    std::string error;

    EXPECT_FALSE(Model.Modified());
    Model.Click(AddWire);
    Model.Click(FieldLinesOn);
    Batch();
    EXPECT_TRUE(Model.Modified());
    ASSERT_TRUE(Model.SaveScene(saved, error)) << error;
    EXPECT_FALSE(Model.Modified());
    EXPECT_EQ(Model.ScenePath(), saved);
    const std::string atSave = Scene();

    Model.Click(AddMagnetClick);
    Batch();
    EXPECT_TRUE(Model.Modified());
    Model.Undo();
    Batch();
    // Undoing back to the saved scene counts as unmodified again.
    EXPECT_FALSE(Model.Modified());
    Model.Click(AddMagnetClick);
    Model.Click(HasGridON);
    Batch();

    // A bad file changes nothing and queues nothing.
    std::ofstream(dir / "bad.ferrovane") << R"({"format": "ferrovane-scene", "version": 1, "width": 9)";
    const std::string beforeBad = Scene();
    EXPECT_FALSE(Model.OpenScene((dir / "bad.ferrovane").string(), error));
    // The error names the file and the line where parsing failed.
    EXPECT_NE(error.find("bad.ferrovane: not valid JSON: line 1"), std::string::npos) << error;
    EXPECT_TRUE(Model.QueuedSetters().empty());
    Batch();
    EXPECT_EQ(Scene(), beforeBad);
    EXPECT_EQ(Model.ScenePath(), saved);

    ASSERT_TRUE(Model.OpenScene(saved, error)) << error;
    Batch();
    EXPECT_EQ(Scene(), atSave);
    EXPECT_FALSE(Model.Modified());
    // Opening starts a new history, so nothing from before the open can be undone.
    EXPECT_FALSE(Model.History().CanUndo());
    EXPECT_TRUE(Model.ControlState(FieldLinesOn).Down);
    // The grid button is down again because the saved scene had the grid on, though the click just
    // before the open had turned it off.
    EXPECT_TRUE(Model.ControlState(HasGridON).Down); // up before the file was opened

    // A save that fails keeps the old file and says why.
    EXPECT_FALSE(Model.SaveScene(dir.string(), error));
    EXPECT_NE(error.find("directory"), std::string::npos) << error;
    fs::remove_all(dir);
}

} // namespace
