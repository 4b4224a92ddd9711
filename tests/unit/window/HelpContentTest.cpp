// The help's keys are the window's keys: every key the help names is one the window model answers
// with the focus on the bench, except those the toolkit itself answers (Tab and Shift+Tab move the
// focus; Enter presses a focused button), so the help cannot drift from what the keys do.
#include "window/HelpContent.h"
#include "window/KeyChord.h"
#include "window/WindowModel.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

class TQuietView : public TWindowView {
public:
    void ShowControlStates() override {}
    void SetPointerShape(TPointerShape) override {}
    void OpenPresetMenu() override {}
    void AskResetQuestion(const std::string&) override {}
    void ShowAbout() override {}
    void WakeLoop() override {}
};

} // namespace

TEST(HelpContent, EveryKeyItNamesIsAnsweredOnTheBench)
{
    TQuietView view;
    TWindowModel model(view, 400, 300, 1);
    const std::set<std::string> toolkitKeys = {"Tab", "Shift+Tab", "Enter"};
    int keys = 0;
    for (const THelpSection& section : HelpSections()) {
        for (const THelpRow& row : section.Rows) {
            ASSERT_NE(row.Text, nullptr);
            ASSERT_TRUE(row.Keys != nullptr || row.Term != nullptr);
            if (row.Keys == nullptr) {
                continue;
            }
            std::string rest = row.Keys;
            while (!rest.empty()) {
                const size_t end = rest.find("; ");
                const std::string key = rest.substr(0, end);
                rest = end == std::string::npos ? std::string() : rest.substr(end + 2);
                SCOPED_TRACE(key);
                const TKeyChord chord = ParseKeyChord(key);
                ASSERT_NE(chord.Key, TKey::None);
                EXPECT_EQ(KeyChordText(chord), key) << "written as the window writes it";
                if (toolkitKeys.count(key) == 0) {
                    EXPECT_TRUE(model.KeyPress(chord, TKeyFocus::OnBench()));
                }
                ++keys;
            }
        }
    }
    EXPECT_GE(keys, 10);
}
