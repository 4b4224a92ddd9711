// The keyboard's gestures on the bench, through the commands the window queues for them: moves by
// 1 and 10 pixels that keep objects on the bench, turns by 15 degrees of the selected sources only,
// Delete as the bin, Ctrl+A, Space cycling through the objects, Escape's clearing, and none of them
// in the middle of a pointer press. The work area is 400 x 300.
#include "raster/RasterTestUtil.h"

#include "bench/Invariants.h"
#include "bench/MagnetBench.h"
#include "commands/KeySetters.h"
#include "commands/MouseSetters.h"
#include "objects/Compass.h"
#include "objects/MagneticObject.h"
#include "window/WindowModel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

class KeyGestures : public ::testing::Test {
protected:
    void SetUp() override { DrawFrame(); }

    void DrawFrame()
    {
        Frame = MakeSurface(400, 300);
        Bench.DrawBitmap(*Frame, 20.0, false);
    }

    // Runs one command as the frame loop does; returns whether it asked for a frame.
    bool Run(TBasePropertySetter&& command)
    {
        command.DoAction(Bench);
        return command.NeedsUpdate(Bench);
    }

    TExperimentalObject* Object(size_t i) const { return Bench.Objects().at(i).get(); }
    // The centre of object i, (Left + Width div 2, Top + Height div 2).
    std::vector<int32_t> Centre(size_t i) const
    {
        return {Object(i)->Left() + Object(i)->Width() / 2, Object(i)->Top() + Object(i)->Height() / 2};
    }
    std::vector<bool> Selection() const
    {
        std::vector<bool> selected;
        for (const auto& object : Bench.Objects()) {
            selected.push_back(object->Selected());
        }
        return selected;
    }
    void Select(const std::vector<bool>& selected)
    {
        for (size_t i = 0; i < selected.size(); ++i) {
            Object(i)->SetSelected(selected[i]);
        }
    }
    void ExpectInvariants()
    {
        std::string failure;
        EXPECT_TRUE(CheckBenchInvariants(Bench, &failure)) << failure;
    }

    TMagnetBench Bench;
    std::unique_ptr<TFastDIB> Frame;
};

} // namespace

TEST_F(KeyGestures, ArrowsMoveTheSelectionByTheirStepAndKeepItOnTheBench)
{
    constexpr int32_t S = TWindowModel::KeyStep;
    constexpr int32_t B = TWindowModel::KeyBigStep;
    static_assert(S == 1 && B == 10);
    struct TCase {
        int32_t StartX, StartY; // the wire's centre
        int32_t DX, DY;
        int32_t EndX, EndY;
    };
    const TCase cases[] = {
        {200, 150, S, 0, 201, 150},  {200, 150, -S, 0, 199, 150}, {200, 150, 0, -B, 200, 140},
        {200, 150, 0, B, 200, 160},  {395, 150, B, 0, 400, 150},  {200, 5, 0, -B, 200, 0},
        {0, 300, -S, S, 0, 300},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.StartX) + "," + std::to_string(c.StartY) + " by " + std::to_string(c.DX) + "," +
                     std::to_string(c.DY));
        Bench.ClearAll();
        Bench.AddWire(c.StartX, c.StartY, false);
        Bench.AddCompass(100, 100);
        Bench.AddMagnet(60, 60, 0.0);
        ASSERT_EQ(Centre(0), (std::vector<int32_t>{c.StartX, c.StartY}));
        // The wire and the compass move together; the magnet, unselected, stays.
        Select({true, true, false});
        EXPECT_TRUE(Run(TMoveSelectionSetter(c.DX, c.DY)));
        EXPECT_EQ(Centre(0), (std::vector<int32_t>{c.EndX, c.EndY}));
        EXPECT_EQ(Centre(1), (std::vector<int32_t>{100 + c.DX, 100 + c.DY}));
        EXPECT_EQ(Centre(2), (std::vector<int32_t>{60, 60}));
        ExpectInvariants();
    }
    // Nothing selected: nothing moves, and no frame is asked for.
    Bench.clearSelection();
    EXPECT_FALSE(Run(TMoveSelectionSetter(S, 0)));
    EXPECT_EQ(Centre(2), (std::vector<int32_t>{60, 60}));
}

TEST_F(KeyGestures, ACompassFollowsASourceMovedOrTurnedByTheKeys)
{
    Bench.AddMagnet(200, 150, 0.0);
    Bench.AddCompass(200, 60);
    const auto* compass = static_cast<const TCompass*>(Object(1));
    Select({true, false});
    const double before = compass->Vx();
    EXPECT_TRUE(Run(TMoveSelectionSetter(TWindowModel::KeyBigStep, 0)));
    EXPECT_NE(compass->Vx(), before);
    const double moved = compass->Vx();
    EXPECT_TRUE(Run(TTurnSelectionSetter(TWindowModel::KeyTurn)));
    EXPECT_NE(compass->Vx(), moved);
}

TEST_F(KeyGestures, RTurnsOnlyTheSelectedSourcesByFifteenDegrees)
{
    const double turn = TWindowModel::KeyTurn;
    EXPECT_DOUBLE_EQ(turn * 180.0 / Pi, 15.0);
    Bench.AddMagnet(100, 100, 0.0);
    Bench.AddSolonoid(250, 150, Pi / 2.0);
    Bench.AddCompass(300, 60);
    Bench.AddMagnet(100, 250, 1.0);
    Select({true, true, true, false});
    const int32_t compassLeft = Object(2)->Left();
    const int32_t compassTop = Object(2)->Top();

    EXPECT_TRUE(Run(TTurnSelectionSetter(turn)));
    EXPECT_EQ(Object(0)->AsMagnetic()->Rotation(), turn);
    EXPECT_EQ(Object(1)->AsMagnetic()->Rotation(), Pi / 2.0 + turn);
    EXPECT_EQ(Object(3)->AsMagnetic()->Rotation(), 1.0);
    EXPECT_EQ(Object(2)->Left(), compassLeft);
    EXPECT_EQ(Object(2)->Top(), compassTop);

    // Back twice: below zero comes round to just under a full turn.
    EXPECT_TRUE(Run(TTurnSelectionSetter(-turn)));
    EXPECT_TRUE(Run(TTurnSelectionSetter(-turn)));
    EXPECT_NEAR(Object(0)->AsMagnetic()->Rotation(), TwoPi - turn, 1e-12);
    // A full turn in 24 steps ends where it began.
    for (int i = 0; i < 24; ++i) {
        Run(TTurnSelectionSetter(turn));
    }
    EXPECT_NEAR(std::remainder(Object(1)->AsMagnetic()->Rotation() - (Pi / 2.0 - turn), TwoPi), 0.0, 1e-12);

    // Only a compass selected: nothing turns, no frame.
    Select({false, false, true, false});
    EXPECT_FALSE(Run(TTurnSelectionSetter(turn)));
    ExpectInvariants();
}

TEST_F(KeyGestures, DeleteTakesTheSelectionOffAsTheBinDoes)
{
    // The same scene and selection on two benches: one drops into the bin, one presses Delete.
    const auto place = [](TMagnetBench& bench) {
        bench.AddMagnet(100, 100, 0.0);
        bench.AddWire(200, 100, false);
        bench.AddCompass(150, 200);
        bench.AddSolonoid(300, 150, 0.0);
    };
    place(Bench);
    Select({true, false, true, false});
    EXPECT_TRUE(Run(TDeleteSelectionSetter()));

    TMagnetBench binned;
    binned.DrawBitmap(*Frame, 20.0, false);
    place(binned);
    binned.Objects()[0]->SetSelected(true);
    binned.Objects()[2]->SetSelected(true);
    // A press on the selected magnet keeps the selection and drags it; the release is in the bin.
    TMouseDownSetter(100, 100, false, false, false).DoAction(binned);
    TMouseUpSetter(390, 290, false, false, false).DoAction(binned);

    ASSERT_EQ(Bench.Objects().size(), 2u);
    ASSERT_EQ(binned.Objects().size(), 2u);
    for (size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(Object(i)->Kind(), binned.Objects()[i]->Kind());
        EXPECT_EQ(Object(i)->Left(), binned.Objects()[i]->Left());
    }
    EXPECT_EQ(Object(0)->Kind(), TObjectKind::Wire);
    EXPECT_EQ(Object(1)->Kind(), TObjectKind::Coil);
    // With nothing selected Delete does nothing.
    EXPECT_FALSE(Run(TDeleteSelectionSetter()));
    EXPECT_EQ(Bench.Objects().size(), 2u);
    ExpectInvariants();
}

TEST_F(KeyGestures, CtrlASelectsEveryObjectAndSpaceCyclesThroughThemInListOrder)
{
    Bench.AddMagnet(100, 100, 0.0);
    Bench.ToggleUniformField(0.1); // invisible: the keys pass it by
    Bench.AddWire(200, 100, false);
    Bench.AddCompass(150, 200);
    ASSERT_TRUE(Object(1)->AsMagnetic()->IsUniformField());

    EXPECT_TRUE(Run(TSelectAllSetter()));
    EXPECT_EQ(Selection(), (std::vector<bool>{true, false, true, true}));
    EXPECT_FALSE(Run(TSelectAllSetter())); // no change, no frame
    EXPECT_TRUE(Run(TClearSelectionSetter()));
    EXPECT_EQ(Selection(), (std::vector<bool>(4, false)));
    EXPECT_FALSE(Run(TClearSelectionSetter()));

    struct TStep {
        bool Backwards;
        std::vector<bool> Before; // empty: as the step before left it
        size_t Selected;
    };
    const TStep steps[] = {
        {false, {false, false, false, false}, 0}, {false, {}, 2}, {false, {}, 3}, {false, {}, 0},
        {true, {false, false, false, false}, 3},  {true, {}, 2},  {true, {}, 0},  {true, {}, 3},
        // From a selection of several: after the last selected one, before the first.
        {false, {true, false, true, false}, 3},   {true, {true, false, true, true}, 3},
        {true, {false, false, true, true}, 0},
    };
    for (const TStep& step : steps) {
        if (!step.Before.empty()) {
            Select(step.Before);
        }
        EXPECT_TRUE(Run(TSelectNextSetter(step.Backwards)));
        std::vector<bool> expected(4, false);
        expected[step.Selected] = true;
        EXPECT_EQ(Selection(), expected);
    }
    // One object alone: Space keeps it selected and asks for nothing.
    Bench.ClearAll();
    Bench.AddMagnet(100, 100, 0.0);
    EXPECT_TRUE(Run(TSelectNextSetter(false)));
    EXPECT_FALSE(Run(TSelectNextSetter(false)));
    EXPECT_TRUE(Object(0)->Selected());
    Bench.ClearAll();
    EXPECT_FALSE(Run(TSelectNextSetter(false)));
}

TEST_F(KeyGestures, NoKeyActsWhileAPointerPressHolds)
{
    Bench.AddMagnet(100, 100, 0.0);
    Bench.AddWire(200, 100, false);
    for (const bool onObject : {true, false}) {
        SCOPED_TRACE(onObject ? "object press" : "empty press");
        const int32_t x = onObject ? 100 : 300;
        TMouseDownSetter(x, 100, false, false, false).DoAction(Bench);
        ASSERT_TRUE(Bench.PressInProgress());
        const std::vector<bool> selection = Selection();
        const std::vector<int32_t> centre = Centre(0);
        EXPECT_FALSE(Run(TMoveSelectionSetter(10, 0)));
        EXPECT_FALSE(Run(TTurnSelectionSetter(TWindowModel::KeyTurn)));
        EXPECT_FALSE(Run(TSelectAllSetter()));
        EXPECT_FALSE(Run(TSelectNextSetter(false)));
        EXPECT_FALSE(Run(TClearSelectionSetter()));
        EXPECT_FALSE(Run(TDeleteSelectionSetter()));
        EXPECT_EQ(Selection(), selection);
        EXPECT_EQ(Centre(0), centre);
        EXPECT_EQ(Object(0)->AsMagnetic()->Rotation(), 0.0);
        EXPECT_EQ(Bench.Objects().size(), 2u);
        TMouseUpSetter(x, 100, false, false, false).DoAction(Bench);
        EXPECT_FALSE(Bench.PressInProgress());
    }
}
