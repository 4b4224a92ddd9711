#pragma once

#include <vector>

// The help window's fixed texts: what the pointer does on the bench and the keys. The buttons' part
// of the help comes from the control table (each control's name, shortcut and tooltip), which a
// view already shows in its own language, and what the pictures on the bench mean from the legend
// (Legend.h).
//
// Every text is English and marked for the translators in the context "Help"; a view translates
// each one as it shows it.

struct THelpRow {
    // Keys in the portable form of the View menu's shortcuts ("Ctrl+A"); several keys that do the
    // same are separated by "; " ("Left; Right; Up; Down"). Null for a row without keys.
    const char* Keys;
    // What the row is about ("Double click", "Red bar"); null when Keys says it.
    const char* Term;
    const char* Text;
};

struct THelpSection {
    const char* Title;
    std::vector<THelpRow> Rows;
};

// The gestures and the keys, in that order.
const std::vector<THelpSection>& HelpSections();

// The help window's title and its short introduction, marked in the context "Help".
const char* HelpTitle();
const char* HelpIntroduction();
// The titles of the buttons' section and of the legend's.
const char* HelpButtonsTitle();
const char* HelpLegendTitle();
