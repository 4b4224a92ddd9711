/*
 * Returns the help window's fixed English texts as pointers to string literals. Each text is
 * wrapped in QT_TRANSLATE_NOOP under the context "Help", so the translation tools collect it while
 * the function still hands back the English; a view translates each text when it shows it.
 * HelpSections builds its table on the first call and returns the same vector every time after
 * that. Rows in the gestures section carry a term and no keys, and rows in the keys section carry
 * keys and no term.
 */
#include "window/HelpContent.h"

#include "support/Translatable.h"

// The window's title, in the same "Help" context as every other text here, so all of them sit
// together for the translators.
const char* HelpTitle() { return QT_TRANSLATE_NOOP("Help", "Ferrovane Help"); }

const char* HelpIntroduction()
{
    // The introduction's mention of Escape is about closing the help window; the Esc row in the
    // keys section says what Escape does on the bench.
    return QT_TRANSLATE_NOOP("Help", "Put magnets, wires, coils, the motor and compasses on the bench and see their "
                                     "magnetic field in four ways. Press Escape to close this window.");
}

// Only the section titles come from here; the rows under these two titles are built by the view
// from the control table and from LegendEntries.
const char* HelpButtonsTitle() { return QT_TRANSLATE_NOOP("Help", "Buttons"); }

const char* HelpLegendTitle() { return QT_TRANSLATE_NOOP("Help", "What you see"); }

const std::vector<THelpSection>& HelpSections()
{
    // A function-local static is initialised once, on the first call, and lives until the program
    // ends, so the returned reference and its literal pointers stay valid. The key strings are not
    // marked, so translators are never offered them. Each piece between "; " parses with
    // ParseKeyChord; for example, "Tab; Shift+Tab" splits into "Tab" and "Shift+Tab", which read
    // as Tab and Tab with Shift.
    static const std::vector<THelpSection> sections = {
        {QT_TRANSLATE_NOOP("Help", "On the bench"),
         {
             {nullptr, QT_TRANSLATE_NOOP("Help", "Click"),
              QT_TRANSLATE_NOOP("Help", "Selects the object under the pointer. A click on an empty spot clears the "
                                        "selection, or places a compass while Compass is down.")},
             {nullptr, QT_TRANSLATE_NOOP("Help", "Drag"),
              QT_TRANSLATE_NOOP("Help", "Moves the selected objects. Dragging on an empty spot draws a band that "
                                        "selects what lies inside it.")},
             {nullptr, QT_TRANSLATE_NOOP("Help", "Drag the round handle"),
              QT_TRANSLATE_NOOP("Help", "Turns a magnet, a coil or the motor, and the other selected ones with it.")},
             {nullptr, QT_TRANSLATE_NOOP("Help", "Double click"),
              QT_TRANSLATE_NOOP("Help", "Reverses a magnet, or the current of a wire or a coil.")},
             {nullptr, QT_TRANSLATE_NOOP("Help", "Ctrl and click"),
              QT_TRANSLATE_NOOP("Help", "Adds the object to the selection.")},
             {nullptr, QT_TRANSLATE_NOOP("Help", "Shift and click"),
              QT_TRANSLATE_NOOP("Help", "Takes a selected object out of the selection.")},
             {nullptr, QT_TRANSLATE_NOOP("Help", "The bin"),
              QT_TRANSLATE_NOOP("Help", "During a long drag a bin appears in the bottom right corner: let go over it "
                                        "to delete what you are dragging.")},
             {nullptr, QT_TRANSLATE_NOOP("Help", "Filings"),
              QT_TRANSLATE_NOOP("Help", "While the shaker is down, dragging on an empty spot sprinkles iron filings; "
                                        "with the right button it wipes them away.")},
             {nullptr, QT_TRANSLATE_NOOP("Help", "Edges"),
              QT_TRANSLATE_NOOP("Help", "Nothing is lost off the bench: what you leave outside comes back to the "
                                        "nearest edge.")},
         }},
        {QT_TRANSLATE_NOOP("Help", "Keys"),
         {
             {"Tab; Shift+Tab", nullptr,
              QT_TRANSLATE_NOOP("Help", "Move the focus from button to button and to the bench.")},
             {"Space; Enter", nullptr,
              QT_TRANSLATE_NOOP("Help", "Press the button that has the focus. On the bench, Space selects the next "
                                        "object.")},
             {"Left; Right; Up; Down", nullptr,
              QT_TRANSLATE_NOOP("Help", "Move the selection by one pixel, by ten with Shift.")},
             {"R; Shift+R", nullptr,
              QT_TRANSLATE_NOOP("Help", "Turn the selected magnets, wires and coils by 15 degrees one way or the "
                                        "other.")},
             {"Del", nullptr, QT_TRANSLATE_NOOP("Help", "Delete the selection, as the bin does.")},
             {"Ctrl+A", nullptr, QT_TRANSLATE_NOOP("Help", "Select everything on the bench.")},
             {"Esc", nullptr,
              QT_TRANSLATE_NOOP("Help", "Leave compass placing or the filings tools and clear the selection.")},
             {"F1", nullptr, QT_TRANSLATE_NOOP("Help", "Open this help.")},
             {"F11", nullptr, QT_TRANSLATE_NOOP("Help", "Full screen, for a projector, and back.")},
         }},
    };
    // Every call returns the same vector, so the sections and their rows keep their order from one
    // call to the next.
    return sections;
}
