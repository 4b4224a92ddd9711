/*
 * Holds the bench legend as a table built once and returned by reference, and flattens it into
 * plain text. The texts here are not marked for translation. The end-on current symbols are
 * written as universal character names, so the source stays ASCII and the literals take the
 * compiler's execution character set.
 */
#include "window/Legend.h"

const std::vector<TLegendEntry>& LegendEntries()
{
    // A function-local static, initialised on the first call and kept for the whole run. The order
    // is the reading order: objects first, then the field displays, then the selection marks and
    // the bin. Anything that lists the entries, LegendText included, follows this order.
    static const std::vector<TLegendEntry> entries = {
        {"Red bar", "A bar magnet. With Labels on, N marks its north end, where the field leaves it, and S its "
                    "south end, where the field comes back in."},
        {"Green knob", "The handle at a magnet's north end: drag it to turn the magnet. A coil or the motor is "
                       "turned by either of its outer ends."},
        {"Compass", "The needle turns to the field at its centre: the red half is its north end and points along "
                    "the field, the blue half is its south end."},
        {"Red disc with +, or \u2299",
         "A wire whose current comes out of the page, towards you; its field circles it anticlockwise. With "
         "Labels on it is shown as \u2299, a dot in a circle (the point of an arrow coming at you)."},
        {"Blue disc with \u2212, or \u2297",
         "A wire whose current goes into the page, away from you; its field circles it clockwise. With Labels on "
         "it is shown as \u2297, a cross in a circle (the tail of an arrow going away)."},
        {"Black bar with a red and a blue half",
         "A coil seen edge-on: the current comes out of the page at its red end and goes into it at its blue "
         "end. With Labels on, \u2299 and \u2297 mark the two ends, and N and S its two faces: the field runs "
         "through the coil from S to N. Right-hand rule: curl the fingers of your right hand along the current "
         "and your thumb points to N."},
        {"Red and blue split ring", "The motor's commutator. The motor is a coil on an axle; the split ring "
                                    "reverses its current every half turn, so it keeps turning in a uniform "
                                    "field."},
        {"Red and blue edges", "A uniform field over the whole bench, running from the red edge to the blue edge. "
                               "With Labels on, arrowheads along the edges show its direction."},
        {"Field lines", "Black lines along the field; where they crowd together, the field is strong. With Labels "
                        "on, arrowheads show the field's direction: out of a magnet's N end, round, and back into "
                        "its S end."},
        {"Green map", "The field's strength: the brighter the green, the stronger the field, black where it is "
                      "weak. The brightness grows with the logarithm of the strength, so each step is the same "
                      "factor stronger."},
        {"Streaks", "The grid: a short streak through each point of a 10-pixel grid, lying along the field there, "
                    "like a tiny compass needle without its colours."},
        {"Filings", "Iron filings, painted on and rubbed out with the pointer: each grain lines up with the field "
                    "at its place."},
        {"Black and yellow dashes", "The selected objects, or the rectangle being dragged to select them."},
        {"Bin", "Appears at the lower right during a long drag: drop objects on it to delete them."},
    };
    // Every call returns the same vector, so a caller may keep the reference or the Term and Text
    // pointers for the whole run.
    return entries;
}

// Builds one "Term: Text" line for each entry, each ending in '\n'. The first line reads "Red bar:
// A bar magnet. …" and the text ends in a line break; an empty table would give "".
std::string LegendText()
{
    std::string text;
    // Each call walks the whole table again and builds a new string; nothing is cached between
    // calls.
    for (const TLegendEntry& entry : LegendEntries()) {
        text += entry.Term;
        text += ": ";
        text += entry.Text;
        text += '\n';
    }
    return text;
}
