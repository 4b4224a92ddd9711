#pragma once

#include <string>
#include <vector>

// What the colours, symbols and arrows on the bench mean, as short entries for a help window and
// the README's legend. English, UTF-8 (the symbols of a current seen end-on are U+2299 and U+2297).

struct TLegendEntry {
    const char* Term; // what one sees ("Red bar"), a few words
    const char* Text; // what it means, one or two sentences
};

// The entries in reading order: objects first, then the ways of showing the field.
const std::vector<TLegendEntry>& LegendEntries();

// The entries as plain text, one "Term: Text" line each, ending in a line break.
std::string LegendText();
