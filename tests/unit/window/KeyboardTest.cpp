// The keyboard through the window model: every control's shortcut does exactly what a click on it
// does, the bench's keys queue their commands (and only on the bench), Space and Enter click a
// focused control, held keys repeat only moves and turns, Escape ends the modes and the selection.
#include "InlinePlatform.h"
#include "bench/MagnetBench.h"
#include "commands/KeySetters.h"
#include "loop/DrawThread.h"
#include "loop/PlatformServices.h"
#include "objects/ExperimentalObject.h"
#include "window/WindowModel.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

namespace {

using enum TControlId;

// Records only what the model asks of it: the pointer's last shape and, in order, each request to
// show something. The other view calls do nothing, so they add nothing to an effect.
class TKeyView : public TWindowView {
public:
    void ShowControlStates() override {}
    void SetPointerShape(TPointerShape shape) override { Pointer = shape; }
    void OpenPresetMenu() override { Asked.push_back("menu"); }
    void AskResetQuestion(const std::string&) override { Asked.push_back("reset?"); }
    void ShowAbout() override { Asked.push_back("about"); }
    void WakeLoop() override {}
    void ShowHelp() override { Asked.push_back("help"); }
    void ShowFullScreen(bool on) override { Asked.push_back(on ? "full screen" : "window"); }

    TPointerShape Pointer = TPointerShape::Arrow;
    std::vector<std::string> Asked;
};

// A model with its loop run inline, as the window model tests use it.
struct TRig {
    // Pointer is declared before Platform, so the platform binds its reference to an existing
    // member; it stays null until the body sets it, before the first pass.
    TRig() : Platform(Pointer, TPaintAreaSize{400, 300})
    {
        Model.CreateLoop(Platform);
        // The platform's SyncToMB goes through this pointer, so it must point at the model before
        // RunPass or any batch can reach it.
        Pointer = &Model;
        Model.Loop().RunPass();
    }
    void Batch()
    {
        RunBatch(Model);
    }
    // Parses a chord such as "Shift+Left" and returns whether the model took the key. By default
    // the focus is on the bench and the press is not a repeat.
    bool Key(const char* chord, TKeyFocus focus = TKeyFocus::OnBench(), bool repeat = false)
    {
        return Model.KeyPress(ParseKeyChord(chord), focus, repeat);
    }
    // What the queue holds, by command type and arguments.
    std::vector<std::string> Queued() const
    {
        std::vector<std::string> queued;
        for (const auto& setter : Model.QueuedSetters()) {
            const TBasePropertySetter* s = setter.get();
            // Each known setter type becomes a short readable word with its arguments, so a test
            // can compare the whole queue as one list of strings.
            if (const auto* move = dynamic_cast<const TMoveSelectionSetter*>(s)) {
                queued.push_back("move " + std::to_string(move->DX()) + " " + std::to_string(move->DY()));
            } else if (const auto* turn = dynamic_cast<const TTurnSelectionSetter*>(s)) {
                // Only a delta of exactly plus or minus KeyTurn gets a label. Any other delta
                // reads "turn ?", so a wrong step size fails the comparison instead of passing
                // unnoticed.
                queued.push_back(turn->Delta() == TWindowModel::KeyTurn    ? "turn +15"
                                 : turn->Delta() == -TWindowModel::KeyTurn ? "turn -15"
                                                                           : "turn ?");
            } else if (const auto* next = dynamic_cast<const TSelectNextSetter*>(s)) {
                queued.push_back(next->Backwards() ? "previous" : "next");
            } else if (dynamic_cast<const TDeleteSelectionSetter*>(s) != nullptr) {
                queued.push_back("delete");
            } else if (dynamic_cast<const TSelectAllSetter*>(s) != nullptr) {
                queued.push_back("all");
            } else if (dynamic_cast<const TClearSelectionSetter*>(s) != nullptr) {
                queued.push_back("none");
            } else {
                // Any other setter falls back to the implementation's type name. This is the
                // mangled form that the bench cases expect for the wire setter.
                queued.push_back(typeid(*s).name());
            }
        }
        return queued;
    }

    TKeyView View;
    TWindowModel* Pointer = nullptr;
    TInlinePlatform Platform;
    // The width and height match the platform's 400 by 300 work area.
    TWindowModel Model{View, 400, 300, 1};
};

// Everything a click or a key may change: the controls' states, the pointer, what the view was
// asked, the queue, and after the batch the bench's objects and switches.
std::vector<std::string> Effect(TRig& rig)
{
    // The queue and the controls are read before the batch, and the bench after it. This catches
    // both what the input changed at once and what its queued commands did. Calling Effect runs
    // that batch, so it can be called only once per rig.
    std::vector<std::string> effect = rig.Queued();
    for (const TControlRow& row : ControlTable()) {
        const TControlState& state = rig.Model.ControlState(row.Id);
        effect.push_back(std::string(row.Name) + (state.Down ? " down" : "") + (state.Visible ? "" : " hidden") +
                         (state.Enabled ? "" : " disabled"));
    }
    // Only the cross is told apart; every other shape is recorded as "arrow".
    effect.push_back(rig.View.Pointer == TPointerShape::Cross ? "cross" : "arrow");
    effect.insert(effect.end(), rig.View.Asked.begin(), rig.View.Asked.end());
    rig.Batch();
    const TMagnetBench& bench = rig.Model.Bench();
    for (const auto& object : bench.Objects()) {
        effect.push_back(std::to_string(static_cast<int>(object->Kind())) + " at " + std::to_string(object->Left()) +
                         "," + std::to_string(object->Top()));
    }
    // The switches are read in a fixed order, so the two effect lists line up position by
    // position.
    const std::array<bool, 10> switches = {bench.HasGrid(),          bench.HasFieldMap(),  bench.HasFieldLines(),
                                           bench.HasIronFilings(),   bench.IsAddingFilings(), bench.MovementON(),
                                           bench.HasUniformField(),  bench.AddCompassesMode(), bench.ShowLabels(),
                                           bench.ProjectorColours()};
    for (const bool on : switches) {
        effect.push_back(on ? "on" : "off");
    }
    return effect;
}

} // namespace

TEST(Keyboard, EachShortcutDoesWhatAClickOnItsControlDoes)
{
    // Each control is tried shown and then hidden. Only the filings tools and Reverse differ
    // between the two, because prepare reveals them only in the shown pass.
    for (const TControlRow& row : ControlTable()) {
        for (const bool shown : {true, false}) {
            SCOPED_TRACE(std::string(row.Name) + " " + row.Shortcut + (shown ? "" : " while hidden"));
            // The filings tools and Reverse are shown only with filings or a uniform field.
            const auto prepare = [&](TRig& rig) {
                if (shown && (row.Id == AddingFilingsON || row.Id == ClearFilings)) {
                    rig.Model.Click(IronFilingsON);
                } else if (shown && row.Id == UniformFlipBtn) {
                    rig.Model.Click(AddUniformField);
                }
                // The batch settles the preparation, and clearing Asked keeps the preparation's
                // own view requests out of the effect.
                rig.Batch();
                rig.View.Asked.clear();
            };
            std::vector<std::string> byKey;
            std::vector<std::string> byClick;
            {
                TRig rig;
                prepare(rig);
                // From the bench and from another control alike.
                const TKeyFocus focus = shown ? TKeyFocus::OnBench() : TKeyFocus::OnControl(PresetsBtn);
                EXPECT_TRUE(rig.Key(row.Shortcut, focus));
                byKey = Effect(rig);
            }
            {
                // A fresh rig with the same preparation gives the click the same starting point as
                // the key.
                TRig rig;
                prepare(rig);
                rig.Model.Click(row.Id);
                byClick = Effect(rig);
            }
            EXPECT_EQ(byKey, byClick);
            if (!shown) {
                break;
            }
        }
    }
}

TEST(Keyboard, BenchKeysQueueTheirCommandsOnlyWhereTheyMeanSomething)
{
    struct TCase {
        const char* Chord;
        TKeyFocus Focus;
        bool Repeat;
        bool Used;
        std::vector<std::string> Queued;
    };
    const TKeyFocus bench = TKeyFocus::OnBench();
    const TKeyFocus nowhere = TKeyFocus::Nowhere();
    const TKeyFocus onWire = TKeyFocus::OnControl(AddWire);
    // Each case gives the chord, the focus, whether it is a repeat, whether the model should take
    // it, and what it should queue. Shift multiplies a move by ten. With no focus at all, bench
    // keys still act.
    const TCase cases[] = {
        {"Left", bench, false, true, {"move -1 0"}},
        {"Right", nowhere, false, true, {"move 1 0"}},
        {"Up", bench, true, true, {"move 0 -1"}},
        {"Shift+Down", bench, true, true, {"move 0 10"}},
        {"Shift+Left", bench, false, true, {"move -10 0"}},
        {"R", bench, true, true, {"turn +15"}},
        {"Shift+R", bench, false, true, {"turn -15"}},
        {"Del", bench, false, true, {"delete"}},
        {"Backspace", nowhere, false, true, {"delete"}},
        {"Ctrl+A", bench, false, true, {"all"}},
        {"Space", bench, false, true, {"next"}},
        {"Shift+Space", bench, false, true, {"previous"}},
        // Held down, only moves and turns repeat.
        {"Del", bench, true, true, {}},
        {"Space", bench, true, true, {}},
        {"Ctrl+A", bench, true, true, {}},
        // On a control the arrows and Tab are the toolkit's (they move the focus); Space clicks.
        {"Left", onWire, false, false, {}},
        {"Del", onWire, false, false, {}},
        {"Tab", bench, false, false, {}},
        {"Ctrl+Left", bench, false, false, {}},
        {"Alt+R", bench, false, false, {}},
        {"Ctrl+Shift+A", bench, false, false, {}},
        {"Space", onWire, false, true, {"14TAddWireSetter"}},
        {"Enter", onWire, false, true, {"14TAddWireSetter"}},
        {"Enter", onWire, true, true, {}},
        {"Enter", bench, false, false, {}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(std::string(c.Chord) + (c.Repeat ? " repeated" : "") + " focus " +
                     std::to_string(static_cast<int>(c.Focus.Kind)));
        TRig rig;
        // The batch empties whatever the start queued, so Queued shows only what this key adds.
        rig.Batch();
        EXPECT_EQ(rig.Key(c.Chord, c.Focus, c.Repeat), c.Used);
        EXPECT_EQ(rig.Queued(), c.Queued);
    }
}

TEST(Keyboard, EscapeEndsCompassModeAndTheShakerAndClearsTheSelection)
{
    TRig rig;
    TMagnetBench& bench = rig.Model.Bench();
    rig.Model.Click(IronFilingsON);
    // AddCompass turns compass mode on. Together with the filings click, Esc then has both modes
    // to end.
    rig.Model.Click(AddCompass);
    rig.Key("Space"); // selects the start magnet
    rig.Batch();
    ASSERT_TRUE(bench.AddCompassesMode() && bench.IsAddingFilings());
    ASSERT_TRUE(bench.Objects()[0]->Selected());

    // The focus is on a control, yet Esc is still taken.
    EXPECT_TRUE(rig.Key("Esc", TKeyFocus::OnControl(MoveBTN)));
    // The buttons, the pointer and the filings tools change at once. Compass mode and the
    // selection end only after the batch, because those go through the queue.
    EXPECT_FALSE(rig.Model.ControlState(AddCompass).Down || rig.Model.ControlState(AddingFilingsON).Down);
    EXPECT_EQ(rig.View.Pointer, TPointerShape::Arrow);
    EXPECT_FALSE(bench.IsAddingFilings() || bench.IsRemovingFilings());
    rig.Batch();
    EXPECT_FALSE(bench.AddCompassesMode());
    EXPECT_FALSE(bench.Objects()[0]->Selected());
    // The filings stay shown, with their tools.
    EXPECT_TRUE(bench.HasIronFilings() && rig.Model.ControlState(IronFilingsON).Down);
    EXPECT_TRUE(rig.Model.ControlState(AddingFilingsON).Visible);
}

TEST(Keyboard, F1AsksForHelpAndF11SwitchesFullScreen)
{
    TRig rig;
    // F1 is taken even while a control has the focus.
    EXPECT_TRUE(rig.Key("F1", TKeyFocus::OnControl(HasGridON)));
    EXPECT_TRUE(rig.Key("F11"));
    EXPECT_TRUE(rig.Model.FullScreen());
    // A held F11 is taken but does not switch again, so Asked gets only one entry per real press.
    EXPECT_TRUE(rig.Key("F11", TKeyFocus::Nowhere(), true)); // held: taken, no flicker
    EXPECT_TRUE(rig.Key("F11", TKeyFocus::Nowhere()));
    EXPECT_FALSE(rig.Model.FullScreen());
    EXPECT_EQ(rig.View.Asked, (std::vector<std::string>{"help", "full screen", "window"}));
    EXPECT_TRUE(rig.Model.QueuedSetters().empty());
    // Once closing has begun, no key is taken, not even a bench move.
    rig.Model.BeginClose();
    EXPECT_FALSE(rig.Key("F1"));
    EXPECT_FALSE(rig.Key("Left"));
}
