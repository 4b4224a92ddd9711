#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The main window's controls as data: one row a control, in the order they are created. Every
// view (the Qt window, the web page) builds its buttons from this table and places them by its
// rectangles and anchors; the rules that change their states live in TWindowModel.

// The controls, by the names the window's handlers use.
enum class TControlId : uint8_t {
    PresetsBtn,
    AddMagnetClick,
    AddCompass,
    AddWire,
    AddSolonoid,
    AddMotorBtn,
    AddUniformField,
    UniformFlipBtn,
    MoveBTN,
    CopyToCliboardBtn,
    HasGridON,
    FieldStrengthON,
    FieldLinesOn,
    IronFilingsON,
    AddingFilingsON,
    ClearFilings,
    ClearAllBtn,
    LabelsON,
    ProbeON,
    ProjectorON,
};
constexpr int ControlCount = 20;

constexpr int ControlIndex(TControlId id) { return static_cast<int>(id); }

// A push button acts on each click; a toggle stays down until it is clicked again.
enum class TControlKind : uint8_t { Push, Toggle };

// Where the picture goes: left of the caption, above it, or alone.
enum class TPictureLayout : uint8_t { Beside, Above, Only };

// The button column a control belongs to: beside the work area on the left or on the right.
enum class TColumn : uint8_t { Left, Right };

// The window edges a control keeps its distance to; anchored to two opposite edges it stretches.
enum TAnchor : unsigned { AnchorLeft = 1, AnchorTop = 2, AnchorRight = 4, AnchorBottom = 8 };

// A rectangle in window client pixels.
struct TLayoutRect {
    int X = 0;
    int Y = 0;
    int Width = 0;
    int Height = 0;
    friend bool operator==(const TLayoutRect&, const TLayoutRect&) = default;
};

struct TControlRow {
    TControlId Id;
    const char* Name;    // the control's name, also its object name in a view
    const char* Caption; // exact, trailing spaces included; empty for picture-only buttons
    TControlKind Kind;
    TPictureLayout Layout;
    TColumn Column;
    TLayoutRect StartRect; // at the window's start size
    unsigned Anchors;
    const char* Picture; // the picture's resource name
    int PictureWidth;
    int PictureHeight;
    const char* ToolTip;
    // The state at start.
    bool StartsDown;
    bool StartsVisible;
    bool StartsEnabled;
    // Extra pictures for the disabled, down and pressed looks, or null (the normal picture serves).
    const char* DisabledPicture;
    const char* DownPicture;
    const char* PressedPicture;
    // The keyboard shortcut that clicks the control from anywhere in the window, in the portable
    // form "G", "Shift+U", "Ctrl+C" (KeyChord.h reads it); the tooltip shows it in brackets.
    const char* Shortcut;
    // What a screen reader says: a short name (a few words, no trailing full stop) and a
    // description of what the control does, in full sentences.
    const char* AccessibleName;
    const char* AccessibleDescription;
};

const std::array<TControlRow, ControlCount>& ControlTable();
// The row's tooltip with its shortcut in brackets: "Draw the field lines (F)". A view that
// translates the tooltip passes the translation and the shortcut as the user's keyboard names it.
std::string ToolTipWithShortcut(const std::string& toolTip, const std::string& shortcut);
inline const TControlRow& ControlRow(TControlId id) { return ControlTable()[static_cast<size_t>(ControlIndex(id))]; }

// The order in which Tab takes the keyboard focus round the window: the left column from top to
// bottom, then the work area (std::nullopt), then the right column from top to bottom. A view
// skips the controls that are hidden or disabled at the time.
std::vector<std::optional<TControlId>> FocusOrder();

struct TLayoutSize {
    int Width = 0;
    int Height = 0;
    friend bool operator==(const TLayoutSize&, const TLayoutSize&) = default;
};

// The window: its client size at start, the work area and the hidden timing label.
constexpr int StartClientWidth = 959;
constexpr int StartClientHeight = 622;
constexpr TLayoutRect WorkAreaStartRect{108, 8, 753, 606};
constexpr unsigned WorkAreaAnchors = AnchorLeft | AnchorTop | AnchorRight | AnchorBottom;
constexpr int TimingLabelX = 8;
constexpr int TimingLabelY = 432;
constexpr unsigned TimingLabelAnchors = AnchorLeft | AnchorBottom;

// Where a control with `start` and `anchors` lies in a client area of clientWidth x clientHeight:
// it keeps its distance to each edge it is anchored to; anchored to both opposite edges it grows
// and shrinks with the window (never below zero).
TLayoutRect PlaceAnchored(TLayoutRect start, unsigned anchors, int clientWidth, int clientHeight);

// The smallest work area the window allows, in window pixels (a little over 200 x 200 bench
// pixels at 100 %, 106 x 247 at 200 %).
constexpr int MinWorkAreaWidth = 212;
constexpr int MinWorkAreaHeight = 494;
// The least space, in pixels, between a column's buttons that hang from the top edge and those that
// stand on the bottom edge.
constexpr int ColumnGroupGap = 8;

// The smallest client size of the window, from the table: each column's top and bottom groups
// with ColumnGroupGap between them, and the work area of at least MinWorkAreaWidth x
// MinWorkAreaHeight between the columns. At this size and above no two controls overlap.
TLayoutSize MinClientSize();
