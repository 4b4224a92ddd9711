#pragma once

#include <string>
#include <vector>

// The English texts of the Qt-free core that the window shows, and the translation contexts the
// window looks them up in. The core keeps its texts exactly as they are (captions with their
// trailing spaces, preset names the renderer's --preset also takes); the window translates them
// with QCoreApplication::translate(context, text). lupdate cannot read the core's tables, so
// src/app/translations/CoreTextList.cpp lists them for it, written from CoreTexts() by the
// update_core_texts target (ferrovane-list-texts).
//
// Texts the core marks itself with QT_TRANSLATE_NOOP (the help, the scene summary, the notices)
// are not listed here: lupdate reads those in the core's own sources.

// The control table's captions, tooltips, accessible names and descriptions.
constexpr const char* ControlTableContext = "ControlTable";
// The preset menu's entries: the sixteen presets, About and Help.
constexpr const char* PresetMenuContext = "PresetMenu";
// The View menu's title and entries.
constexpr const char* ViewMenuContext = "ViewMenu";
// The reset question (and the model's notices, which the core marks itself).
constexpr const char* WindowModelContext = "TWindowModel";
// What the pictures mean, in the help window: the legend's terms and texts.
constexpr const char* LegendContext = "Legend";

struct TCoreText {
    const char* Context;
    std::string Text;
    friend bool operator==(const TCoreText& a, const TCoreText& b)
    {
        return std::string(a.Context) == b.Context && a.Text == b.Text;
    }
};

// Every such text once, in table order: the control table row by row, the preset menu, the View
// menu, the reset question, the legend. Empty texts and menu separators are left out.
std::vector<TCoreText> CoreTexts();

// The C++ source of src/app/translations/CoreTextList.cpp for `texts`.
std::string CoreTextsSource(const std::vector<TCoreText>& texts);
