// The legend: the README's list says exactly what LegendEntries() says, entry for entry.
#include "window/Legend.h"

#include <gtest/gtest.h>

#include <cctype>
#include <fstream>
#include <sstream>
#include <string>

namespace {

// The README with every run of spaces and line breaks made one space.
std::string ReadmeOnOneLine()
{
    std::ifstream in(std::string(FERROVANE_TEST_DATA_DIR) + "/../../README.md");
    std::stringstream buffer;
    buffer << in.rdbuf();
    std::string flat;
    for (const char c : buffer.str()) {
        const bool space = c == ' ' || c == '\n';
        if (space && (flat.empty() || flat.back() == ' ')) {
            continue;
        }
        flat += space ? ' ' : c;
    }
    return flat;
}

} // namespace

TEST(Legend, ReadmeListsEveryEntryWordForWord)
{
    const std::string readme = ReadmeOnOneLine();
    ASSERT_FALSE(readme.empty());
    const std::string list = readme.substr(readme.find("The legend (the help window shows the same list):"));
    size_t position = 0;
    for (const TLegendEntry& entry : LegendEntries()) {
        // "- **Term**: text", the text's first letter in lower case, in the order of the entries.
        std::string text = entry.Text;
        text[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(text[0])));
        const std::string line = std::string("- **") + entry.Term + "**: " + text;
        const size_t found = list.find(line, position);
        EXPECT_NE(found, std::string::npos) << line;
        if (found != std::string::npos) {
            position = found + line.size();
        }
    }
}

TEST(Legend, PlainTextHasOneLinePerEntry)
{
    const std::string text = LegendText();
    size_t lines = 0;
    for (const char c : text) {
        lines += c == '\n' ? 1 : 0;
    }
    EXPECT_EQ(lines, LegendEntries().size());
    EXPECT_EQ(text.substr(0, 9), "Red bar: ");
}
