// The control table's keyboard and screen-reader columns: every control has a shortcut the
// portable form reads back exactly, no two controls (nor the View menu's own keys, nor the bench's
// keys) share a chord, and every control has a name and a description to be read out.
#include "window/ControlTable.h"
#include "window/KeyChord.h"
#include "window/WindowModel.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <set>
#include <string>

TEST(KeyChord, ReadsAndWritesThePortableForm)
{
    struct TCase {
        const char* Text;
        TKeyChord Chord;
        const char* Written; // KeyChordText of the chord; null: Text itself
    };
    const TCase cases[] = {
        {"G", {TKey::G, ModNone}, nullptr},
        {"Shift+U", {TKey::U, ModShift}, nullptr},
        {"Ctrl+C", {TKey::C, ModCtrl}, nullptr},
        {"Shift+Ctrl+I", {TKey::I, ModCtrl | ModShift}, "Ctrl+Shift+I"},
        {"Ctrl++", {TKey::Plus, ModCtrl}, nullptr},
        {"Ctrl+-", {TKey::Minus, ModCtrl}, nullptr},
        {"Ctrl+0", {TKey::D0, ModCtrl}, nullptr},
        {"F1", {TKey::F1, ModNone}, nullptr},
        {"F11", {TKey::F11, ModNone}, nullptr},
        {"Alt+F12", {TKey::F12, ModAlt}, nullptr},
        {"Del", {TKey::Delete, ModNone}, nullptr},
        {"Shift+Space", {TKey::Space, ModShift}, nullptr},
        {"Esc", {TKey::Escape, ModNone}, nullptr},
        // Not keys the window knows, or not well formed: no chord.
        {"", {}, ""},
        {"g", {}, ""},
        {"Ctrl+", {}, ""},
        {"Ctrl+Ctrl+C", {}, ""},
        {"Hyper+C", {}, ""},
        {"F0", {}, ""},
        {"F13", {}, ""},
        {"F01", {}, ""},
        {"CC", {}, ""},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Text);
        EXPECT_EQ(ParseKeyChord(c.Text), c.Chord);
        EXPECT_EQ(KeyChordText(c.Chord), c.Written != nullptr ? c.Written : c.Text);
    }
}

TEST(ControlTable, EveryControlHasItsOwnShortcutAndIsNamedForScreenReaders)
{
    // The keys the window gives other meanings: the View menu's, and those of the bench.
    std::map<std::string, std::string> taken;
    for (const TViewMenuItem& item : TWindowModel::ViewMenu()) {
        if (!item.Shortcut.empty() && !item.ShortcutShownOnly) {
            taken[KeyChordText(ParseKeyChord(item.Shortcut))] = item.Name;
        }
    }
    for (const char* benchKey : {"Left", "Right", "Up", "Down", "Shift+Left", "Shift+Right", "Shift+Up", "Shift+Down",
                                 "R", "Shift+R", "Del", "Backspace", "Ctrl+A", "Esc", "Space", "Shift+Space", "Tab",
                                 "Enter", "F1", "F11"}) {
        taken[benchKey] = "the bench or the window";
    }
    std::set<std::string> names;
    for (const TControlRow& row : ControlTable()) {
        SCOPED_TRACE(row.Name);
        const TKeyChord chord = ParseKeyChord(row.Shortcut);
        ASSERT_NE(chord.Key, TKey::None);
        EXPECT_EQ(KeyChordText(chord), row.Shortcut);
        const auto [where, fresh] = taken.emplace(row.Shortcut, row.Name);
        EXPECT_TRUE(fresh) << row.Shortcut << " is also " << where->second;

        const std::string name = row.AccessibleName;
        const std::string description = row.AccessibleDescription;
        EXPECT_FALSE(name.empty());
        EXPECT_NE(name.back(), '.');
        EXPECT_TRUE(names.insert(name).second) << "two controls called " << name;
        ASSERT_FALSE(description.empty());
        EXPECT_EQ(description.back(), '.');
    }
    EXPECT_EQ(ToolTipWithShortcut(ControlRow(TControlId::FieldLinesOn).ToolTip,
                                  ControlRow(TControlId::FieldLinesOn).Shortcut),
              "Draw the field lines (F)");
    EXPECT_EQ(ToolTipWithShortcut("Tip", ""), "Tip");
}

TEST(ControlTable, TheViewMenuShowsTheTeachingAidsUnderTheirTogglesShortcuts)
{
    const std::map<TViewAction, TControlId> toggles = {{TViewAction::Labels, TControlId::LabelsON},
                                                       {TViewAction::Probe, TControlId::ProbeON},
                                                       {TViewAction::Projector, TControlId::ProjectorON}};
    int found = 0;
    for (const TViewMenuItem& item : TWindowModel::ViewMenu()) {
        const auto toggle = toggles.find(item.Action);
        if (toggle != toggles.end()) {
            ++found;
            EXPECT_EQ(item.Shortcut, ControlRow(toggle->second).Shortcut) << item.Name;
            // The toggle's key is the model's; a view that bound it to the menu item as well would
            // have two owners for one key.
            EXPECT_TRUE(item.ShortcutShownOnly) << item.Name;
        } else {
            EXPECT_FALSE(item.ShortcutShownOnly) << item.Name;
        }
    }
    EXPECT_EQ(found, 3);
}

TEST(ControlTable, TabGoesDownTheLeftColumnThenTheBenchThenDownTheRightColumn)
{
    const std::vector<std::optional<TControlId>> order = FocusOrder();
    ASSERT_EQ(order.size(), ControlTable().size() + 1);
    std::set<int> seen;
    bool benchSeen = false;
    const TControlRow* previous = nullptr;
    for (const std::optional<TControlId>& stop : order) {
        if (!stop) {
            EXPECT_FALSE(benchSeen);
            benchSeen = true;
            previous = nullptr;
            continue;
        }
        const TControlRow& row = ControlRow(*stop);
        EXPECT_TRUE(seen.insert(ControlIndex(*stop)).second) << row.Name;
        EXPECT_EQ(row.Column, benchSeen ? TColumn::Right : TColumn::Left) << row.Name;
        if (previous != nullptr) {
            EXPECT_GE(row.StartRect.Y, previous->StartRect.Y) << row.Name << " after " << previous->Name;
        }
        previous = &row;
    }
    EXPECT_TRUE(benchSeen);
    EXPECT_EQ(order.front(), TControlId::PresetsBtn);
    EXPECT_EQ(order.back(), TControlId::ClearAllBtn);
}
