/*
 * Holds one row for each control on the window: its id, name, caption, kind, picture layout,
 * column, rectangle at the start client size, anchors, picture and sizes, tool tip, shortcut,
 * accessible name and long description. Every function here works from that single table.
 * FocusOrder sorts its rows into keyboard order, with the bench between the two columns.
 * PlaceAnchored moves or stretches a start rectangle by how much the client area differs from its
 * start size. MinClientSize measures both columns to find the smallest client area that still
 * keeps every control clear of the bench's minimum size.
 */
#include "window/ControlTable.h"

#include <algorithm>

namespace {

// Anchor pairs used by the rows. Under PlaceAnchored, a row anchored on the right but not the left
// shifts by the width change, and one anchored at the bottom but not the top shifts by the height
// change. No row here has both sides of an axis set, so no control stretches; controls only move.
constexpr unsigned TopLeft = AnchorLeft | AnchorTop;
constexpr unsigned BottomLeft = AnchorLeft | AnchorBottom;
constexpr unsigned TopRight = AnchorRight | AnchorTop;
constexpr unsigned BottomRight = AnchorRight | AnchorBottom;

using K = TControlKind;
using L = TPictureLayout;
using C = TColumn;

// Picture sizes of the button columns, in pixels: small beside a caption, tall for the bottom
// buttons, the display switches' scenes and the filings tools.
constexpr int Small = 24;
// Used only by ProjectorON, whose longer caption "Projector" leaves less room in its 88-pixel-wide
// rectangle than the Small picture would.
constexpr int Narrow = 20; // beside a caption that takes nearly the column's width
constexpr int Tall = 32;
// The picture size for the four display toggles in the right column, each of which sits in an 88 x
// 69 rectangle with no caption.
constexpr int DisplayWidth = 77;
constexpr int DisplayHeight = 61;
// The picture size for the two filings tools, which share one row as two 44 x 44 squares.
constexpr int Tool = 36;

// clang-format off
const std::array<TControlRow, ControlCount> Table = {{
    {TControlId::PresetsBtn, "PresetsBtn", "Presets", K::Push, L::Beside, C::Left, {8, 8, 94, 33}, TopLeft,
     "presets", Small, Small, "Set up one of the ready-made demonstrations", false, true, true, nullptr, nullptr, nullptr,
     "F10", "Presets",
     "Opens the menu of ready-made demonstrations: pairs of magnets, compasses round a magnet, a wire or a coil, wires and coils making a solenoid, the motor and scenes that move. The menu also holds the View settings and About."},
    {TControlId::AddMagnetClick, "AddMagnetClick", "Magnet  ", K::Push, L::Beside, C::Left, {8, 64, 94, 33}, TopLeft,
     "magnet", Small, Small, "Put a bar magnet somewhere on the bench", false, true, true, nullptr, nullptr, nullptr,
     "B", "Add bar magnet",
     "Puts a new bar magnet at a random place on the bench."},
    {TControlId::AddCompass, "AddCompass", "Compass", K::Toggle, L::Beside, C::Left, {8, 97, 94, 34}, TopLeft,
     "compass", Small, Small, "While this is down, a click on an empty spot of the bench places a compass there",
     false, true, true, nullptr, nullptr, nullptr,
     "C", "Place compasses",
     "A toggle. While it is on, each click on an empty spot of the bench places a compass there; any other button, or Escape, turns it off."},
    {TControlId::AddWire, "AddWire", "Wire       ", K::Push, L::Beside, C::Left, {8, 131, 94, 34}, TopLeft,
     "wire", Small, Small, "Put a straight wire on the bench, its current coming out of the screen",
     false, true, true, nullptr, nullptr, nullptr,
     "W", "Add wire",
     "Puts a straight wire at a random place on the bench, seen end-on, its current coming out of the screen."},
    {TControlId::AddSolonoid, "AddSolonoid", "Coil         ", K::Push, L::Beside, C::Left, {8, 165, 94, 34}, TopLeft,
     "coil", Small, Small, "Put a coil, seen edge-on, on the bench", false, true, true, nullptr, nullptr, nullptr,
     "O", "Add coil",
     "Puts a coil, seen edge-on, at a random place on the bench."},
    {TControlId::AddMotorBtn, "AddMotorBtn", "Motor       ", K::Push, L::Beside, C::Left, {8, 199, 94, 34}, TopLeft,
     "motor", Small, Small, "Put the motor's coil on the bench", false, true, true, nullptr, nullptr, nullptr,
     "T", "Add motor coil",
     "Puts the motor's coil on the bench. In a uniform field, with motion on, it turns."},
    {TControlId::AddUniformField, "AddUniformField", "Uniform  ", K::Toggle, L::Beside, C::Left, {8, 233, 94, 34},
     TopLeft, "uniform", Small, Small, "Lay an even field across the whole bench, or take it away",
     false, true, true, nullptr, nullptr, nullptr,
     "U", "Uniform field",
     "A toggle. Lays an even field across the whole bench, or takes it away."},
    {TControlId::UniformFlipBtn, "UniformFlipBtn", "Reverse", K::Push, L::Beside, C::Left, {8, 267, 94, 34}, TopLeft,
     "reverse", Small, Small, "Turn the even field round", false, false, true, nullptr, nullptr, nullptr,
     "Shift+U", "Reverse uniform field",
     "Turns the even field round, so that it points the other way. Shown only while there is a uniform field."},
    {TControlId::MoveBTN, "MoveBTN", "Move", K::Toggle, L::Beside, C::Left, {8, 512, 94, 49}, BottomLeft,
     "move", Tall, Tall, "Let the forces push, pull and turn the magnets, wires and coils",
     false, true, true, nullptr, nullptr, nullptr,
     "M", "Motion",
     "A toggle. While it is on, the forces between the magnets, wires and coils push, pull and turn them, and the motor spins."},
    {TControlId::CopyToCliboardBtn, "CopyToCliboardBtn", "Copy", K::Push, L::Beside, C::Left, {8, 567, 94, 47},
     BottomLeft, "copy", Tall, Tall, "Copy the picture of the bench to the clipboard",
     false, true, true, "copy-disabled", "copy-down", "copy-pressed",
     "Ctrl+C", "Copy picture",
     "Copies the picture of the bench to the clipboard, ready to paste into other programs."},
    {TControlId::HasGridON, "HasGridON", "", K::Toggle, L::Only, C::Right, {867, 8, 88, 69}, TopRight,
     "grid", DisplayWidth, DisplayHeight, "Show the field as a grid of short streaks",
     true, true, true, nullptr, nullptr, nullptr,
     "G", "Field grid",
     "A toggle. Shows the field as a grid of short streaks, each pointing along the field where it stands."},
    {TControlId::FieldStrengthON, "FieldStrengthON", "", K::Toggle, L::Only, C::Right, {867, 81, 88, 69}, TopRight,
     "fieldmap", DisplayWidth, DisplayHeight, "Show how strong the field is: the brighter the green, the stronger",
     false, true, true, nullptr, nullptr, nullptr,
     "S", "Field-strength map",
     "A toggle. Shades the bench green by the strength of the field: the brighter the green, the stronger the field."},
    {TControlId::FieldLinesOn, "FieldLinesOn", "", K::Toggle, L::Only, C::Right, {867, 154, 88, 69}, TopRight,
     "fieldlines", DisplayWidth, DisplayHeight, "Draw the field lines", false, true, true, nullptr, nullptr, nullptr,
     "F", "Field lines",
     "A toggle. Draws the field lines."},
    {TControlId::IronFilingsON, "IronFilingsON", "", K::Toggle, L::Only, C::Right, {867, 227, 88, 69}, TopRight,
     "filings", DisplayWidth, DisplayHeight, "Show iron filings, and sprinkle new ones by dragging on the bench",
     false, true, true, nullptr, nullptr, nullptr,
     "I", "Iron filings",
     "A toggle. Shows the iron filings, which line up along the field, and turns on the shaker, so that dragging on the bench sprinkles new ones."},
    {TControlId::AddingFilingsON, "AddingFilingsON", "", K::Toggle, L::Only, C::Right, {867, 300, 44, 44}, TopRight,
     "shaker", Tool, Tool,
     "While this is down, dragging on an empty part of the bench sprinkles filings; with the right button it wipes "
     "them away",
     false, false, false, nullptr, nullptr, nullptr,
     "Shift+I", "Filings shaker",
     "A toggle, shown while iron filings are on. While it is on, dragging on an empty part of the bench sprinkles filings; dragging with the right button wipes them away."},
    {TControlId::ClearFilings, "ClearFilings", "", K::Push, L::Only, C::Right, {911, 300, 44, 44}, TopRight,
     "brush", Tool, Tool, "Sweep all the iron filings away", false, false, false, nullptr, nullptr, nullptr,
     "Ctrl+I", "Filings brush",
     "Sweeps every iron filing off the bench. Shown while iron filings are on."},
    {TControlId::ClearAllBtn, "ClearAllBtn", "Reset", K::Push, L::Beside, C::Right, {867, 568, 88, 46}, BottomRight,
     "reset", Tall, Tall, "Clear the bench and start again with a single magnet",
     false, true, true, nullptr, nullptr, nullptr,
     "Ctrl+N", "Reset",
     "Asks first, then clears the bench and starts again with a single bar magnet and every display off."},
    {TControlId::LabelsON, "LabelsON", "Labels", K::Toggle, L::Beside, C::Right, {867, 352, 88, 34}, TopRight,
     "labels", Small, Small,
     "Mark north and south, the direction of each current and the direction of the field lines",
     false, true, true, nullptr, nullptr, nullptr,
     "L", "Labels",
     "A toggle. Marks the north and south poles, the direction of each current and the direction of the field lines."},
    {TControlId::ProbeON, "ProbeON", "Probe", K::Toggle, L::Beside, C::Right, {867, 388, 88, 34}, TopRight,
     "probe", Small, Small, "Read the field's strength and direction at the pointer",
     false, true, true, nullptr, nullptr, nullptr,
     "P", "Field probe",
     "A toggle. Reads the field's strength and direction at the pointer and shows them beside it."},
    {TControlId::ProjectorON, "ProjectorON", "Projector", K::Toggle, L::Beside, C::Right, {867, 424, 88, 34},
     TopRight, "projector", Narrow, Narrow,
     "Thicker lines and stronger colours that a projector shows clearly",
     false, true, true, nullptr, nullptr, nullptr,
     "J", "Projector colours",
     "A toggle. Draws thicker lines and stronger colours that a projector shows clearly."},
}};
// clang-format on

} // namespace

// Returns the same static table on every call, in declaration order. Callers index or iterate it;
// it is never copied or changed.
const std::array<TControlRow, ControlCount>& ControlTable() { return Table; }

std::string ToolTipWithShortcut(const std::string& toolTip, const std::string& shortcut)
{
    // The shortcut is added in parentheses, for example "Draw the field lines" with "F" gives
    // "Draw the field lines (F)". An empty shortcut leaves the tool tip as it is, with no empty
    // brackets.
    return shortcut.empty() ? toolTip : toolTip + " (" + shortcut + ")";
}

std::vector<std::optional<TControlId>> FocusOrder()
{
    // Pointers into the table are sorted, not the rows, so the long rows are never copied and
    // their ids are read back afterwards.
    std::vector<const TControlRow*> rows;
    for (const TControlRow& row : Table) {
        rows.push_back(&row);
    }
    // Within a column by the place at the start size: top to bottom, then left to right.
    std::stable_sort(rows.begin(), rows.end(), [](const TControlRow* a, const TControlRow* b) {
        // Any left-column row comes before any right-column row. Within a column, a smaller start
        // Y comes first, and equal Y is ordered by X. For example, ClearAllBtn is declared before
        // LabelsON, but at Y 568 it ends up last in the right column. AddingFilingsON (X 867) and
        // ClearFilings (X 911) share Y 300 and so go left to right.
        if (a->Column != b->Column) {
            return a->Column == TColumn::Left;
        }
        if (a->StartRect.Y != b->StartRect.Y) {
            return a->StartRect.Y < b->StartRect.Y;
        }
        return a->StartRect.X < b->StartRect.X;
    });
    std::vector<std::optional<TControlId>> order;
    // std::nullopt marks the bench's place in the order. It is put once, just before the first
    // right-column control, so focus moves through the left column, then the bench, then the right
    // column.
    bool benchPlaced = false;
    for (const TControlRow* row : rows) {
        if (!benchPlaced && row->Column == TColumn::Right) {
            order.push_back(std::nullopt);
            benchPlaced = true;
        }
        order.push_back(row->Id);
    }
    // With no right-column row at all, the bench is still included, as the last entry.
    if (!benchPlaced) {
        order.push_back(std::nullopt);
    }
    return order;
}

TLayoutRect PlaceAnchored(TLayoutRect start, unsigned anchors, int clientWidth, int clientHeight)
{
    // The growth of the client area since the start size; either value is negative when the window
    // is smaller. For example, ClearAllBtn at {867, 568, 88, 46}, anchored bottom-right, in a
    // client 100 wider and 50 taller becomes {967, 618, 88, 46}.
    const int dw = clientWidth - StartClientWidth;
    const int dh = clientHeight - StartClientHeight;
    TLayoutRect r = start;
    if ((anchors & AnchorRight) != 0) {
        if ((anchors & AnchorLeft) != 0) {
            // A rectangle anchored on both sides stretches instead of moving, and is held at a
            // width of 0 rather than going negative when the client shrinks below its start size.
            r.Width = std::max(0, r.Width + dw);
        } else {
            r.X += dw;
        }
    }
    if ((anchors & AnchorBottom) != 0) {
        if ((anchors & AnchorTop) != 0) {
            r.Height = std::max(0, r.Height + dh);
        } else {
            r.Y += dh;
        }
    }
    return r;
}

TLayoutSize MinClientSize()
{
    // Each column: what hangs from the top (every control, shown at start or not, since any may
    // appear), a gap, then what stands on the bottom, measured from the bottom edge.
    int height = WorkAreaStartRect.Y + MinWorkAreaHeight + (StartClientHeight - WorkAreaStartRect.Y -
                                                            WorkAreaStartRect.Height);
    int leftColumnRight = 0;
    int rightColumnWidth = 0;
    for (const TColumn column : {TColumn::Left, TColumn::Right}) {
        int topGroupBottom = 0;
        int bottomGroupHeight = 0;
        for (const TControlRow& row : Table) {
            if (row.Column != column) {
                continue;
            }
            const TLayoutRect& r = row.StartRect;
            // A control anchored only to the bottom is measured as its distance from the client's
            // bottom edge. MoveBTN at Y 512 counts as StartClientHeight - 512, which keeps the
            // bottom group the same height as the window changes. Every other control counts by
            // its bottom edge from the top, for example 267 + 34 = 301 for UniformFlipBtn.
            if ((row.Anchors & AnchorBottom) != 0 && (row.Anchors & AnchorTop) == 0) {
                bottomGroupHeight = std::max(bottomGroupHeight, StartClientHeight - r.Y);
            } else {
                topGroupBottom = std::max(topGroupBottom, r.Y + r.Height);
            }
            // The left column's extent is its furthest right edge, 8 + 94 = 102 for these rows.
            // The right column's extent is its distance from the client's right edge, which is
            // StartClientWidth - 867 here.
            if (column == TColumn::Left) {
                leftColumnRight = std::max(leftColumnRight, r.X + r.Width);
            } else {
                rightColumnWidth = std::max(rightColumnWidth, StartClientWidth - r.X);
            }
        }
        // Each column needs its top group, a gap and its bottom group stacked without overlap. The
        // tallest of these, or the bench's own need, sets the minimum height.
        height = std::max(height, topGroupBottom + ColumnGroupGap + bottomGroupHeight);
    }
    // On each side, the bench's margin is the larger of its start margin and the width of that
    // side's column. The minimum width is the left margin, plus MinWorkAreaWidth, plus the right
    // margin.
    const int workAreaLeft = std::max(leftColumnRight, WorkAreaStartRect.X);
    const int workAreaRight = std::max(rightColumnWidth, StartClientWidth - WorkAreaStartRect.X - WorkAreaStartRect.Width);
    return TLayoutSize{workAreaLeft + MinWorkAreaWidth + workAreaRight, height};
}
