// What the window model tells its view besides the controls' states: that a copy reached the
// clipboard (or did not), that the scene changed in what a screen reader hears of it, whether
// the frame loop is still working for the user, and that the menu's last item asks for help. Driven through whole passes of the frame loop on an
// inline platform, as the window runs them.
#include "InlinePlatform.h"
#include "bench/MagnetBench.h"
#include "loop/DrawThread.h"
#include "loop/PlatformServices.h"
#include "objects/FieldTables.h"
#include "window/WindowModel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using enum TControlId;

class TFeedbackView : public TWindowView {
public:
    void ShowControlStates() override {}
    void SetPointerShape(TPointerShape) override {}
    void OpenPresetMenu() override {}
    void AskResetQuestion(const std::string&) override {}
    void ShowAbout() override {}
    void WakeLoop() override {}
    void ShowHelp() override { ++HelpsShown; }
    void ShowNotice(const std::string& text) override { Notices.push_back(text); }
    void ShowSceneSummary(const TSceneSummary& summary) override { Summaries.push_back(summary); }
    void ShowWorking(bool working) override { Working.push_back(working); }

    std::vector<std::string> Notices;
    std::vector<TSceneSummary> Summaries;
    std::vector<bool> Working;
    int HelpsShown = 0;
};

class WindowFeedback : public ::testing::Test {
protected:
    static void SetUpTestSuite() { EnsureStartupTables(); }

    WindowFeedback() : Platform(ModelPointer, TPaintAreaSize{400, 300})
    {
        Model.CreateLoop(Platform);
        ModelPointer = &Model;
        Model.Loop().RunPass();
        // Drain the start's work (the first frame, then the field cache at rest).
        Model.Loop().RunPass();
        View.Notices.clear();
        View.Summaries.clear();
        View.Working.clear();
    }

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

    TFeedbackView View;
    TWindowModel* ModelPointer = nullptr;
    TInlinePlatform Platform;
    TWindowModel Model{View, 400, 300, 1};
};

TEST_F(WindowFeedback, CopySaysWhetherThePictureReachedTheClipboard)
{
    Model.Click(CopyToCliboardBtn);
    EXPECT_TRUE(View.Notices.empty()) << "nothing is copied before the batch runs";
    Model.Loop().RunPass();
    EXPECT_EQ(View.Notices, std::vector<std::string>{TWindowModel::CopiedNotice});
    EXPECT_EQ(Platform.Clipboard, std::vector<int>{400});
    // A pass without a copy says nothing more.
    Model.Loop().RunPass();
    EXPECT_EQ(View.Notices.size(), 1u);

    // A work area without pixels (a minimised window) copies nothing, and says so.
    Platform.Area = TPaintAreaSize{0, 300};
    Model.Click(CopyToCliboardBtn);
    Model.Loop().RunPass();
    EXPECT_EQ(View.Notices.back(), TWindowModel::NotCopiedNotice);
    EXPECT_EQ(Platform.Clipboard.size(), 1u);
}

TEST_F(WindowFeedback, SceneSummaryIsToldOnlyWhenItChanges)
{
    EXPECT_EQ(DescribeScene(Model.SceneSummary()), "1 bar magnet; grid on; motion off");

    Model.Click(AddWire);
    Model.Loop().RunPass();
    ASSERT_EQ(View.Summaries.size(), 1u);
    EXPECT_EQ(DescribeScene(View.Summaries.back()), "1 bar magnet, 1 wire; grid on; motion off");
    EXPECT_EQ(Model.SceneSummary(), View.Summaries.back());

    // Passes that change nothing a screen reader hears say nothing; a pointer move neither.
    Model.Loop().RunPass();
    Model.boxMouseMove({5, 5, false, false, false});
    Model.Loop().RunPass();
    EXPECT_EQ(View.Summaries.size(), 1u);

    // Motion and a layer, each written straight to the bench, are heard after the next step.
    Model.Click(MoveBTN);
    Model.Click(FieldLinesOn);
    Model.Loop().RunPass();
    ASSERT_EQ(View.Summaries.size(), 2u);
    EXPECT_EQ(DescribeScene(View.Summaries.back()), "1 bar magnet, 1 wire; field lines and grid on; motion on");

    // A preset replaces the scene.
    Model.ChooseMenuItem(MenuIndex("Wire with compasses"));
    Model.Loop().RunPass();
    EXPECT_EQ(DescribeScene(View.Summaries.back()), "1 wire, 8 compasses; field not shown; motion off");
}

TEST_F(WindowFeedback, WorkingLastsUntilThePresetIsDrawnAndItsCacheBuilt)
{
    // A preset with the grid: the choice itself, the step that runs its commands (the frame is
    // still to be drawn), the step after the frame (the field cache is rebuilt next), then rest.
    Model.ChooseMenuItem(MenuIndex("Bar magnets - inline - opposites"));
    EXPECT_EQ(View.Working, std::vector<bool>{true});
    Model.Loop().RunPass();
    Model.Loop().RunPass();
    Model.Loop().RunPass();
    EXPECT_EQ(View.Working, (std::vector<bool>{true, true, true, false}));

    // A pointer move asks for no frame: no work.
    View.Working.clear();
    Model.boxMouseMove({5, 5, false, false, false});
    Model.Loop().RunPass();
    EXPECT_EQ(View.Working, std::vector<bool>{false});

    // Motion alone is not work done for the user: with no command, every step says so.
    Model.Click(MoveBTN);
    Model.Loop().RunPass();
    View.Working.clear();
    Model.Loop().RunPass();
    Model.Loop().RunPass();
    EXPECT_EQ(View.Working, (std::vector<bool>{false, false}));
}

TEST_F(WindowFeedback, TheMenusHelpItemOpensTheHelpAndQueuesNothing)
{
    const auto& items = TWindowModel::PresetMenu();
    ASSERT_EQ(items.back().Kind, TMenuItem::TKind::Help);
    EXPECT_EQ(items.back().Caption, "Help");
    Model.ChooseMenuItem(static_cast<int>(items.size()) - 1);
    EXPECT_EQ(View.HelpsShown, 1);
    EXPECT_TRUE(Model.QueuedSetters().empty());
}

} // namespace
