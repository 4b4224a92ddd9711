#pragma once

#include "raster/FastDIB.h"

#include <cstdint>
#include <string_view>

// Text drawn by our own bitmap font, so that every platform (desktop, browser, the headless
// renderer) gives the same pixels: no platform font, no anti-aliasing, no floating point.
//
// The font: every glyph is a 5 x 9 grid of font pixels, 7 rows above the baseline (capitals and
// digits fill them) and 2 below it (descenders of g, j, p, q, y, the comma). Glyphs are advanced
// by 6 font pixels (one column of space), lines are 10 font pixels apart. A font pixel is drawn as
// a Scale x Scale block of surface pixels (Scale 1 to 16): at 1 a capital is 7 pixels tall, at 4
// it is 28 pixels tall, which reads from the back of a classroom.
//
// Characters: UTF-8 text; printable ASCII (32 to 126) and the degree sign U+00B0, the micro sign
// U+00B5, the multiplication sign U+00D7, the middle dot U+00B7 and the minus sign U+2212. Any
// other code point, and any malformed byte, is drawn as a hollow box the size of a capital. '\n'
// starts a new line at the starting x; '\t' and other control bytes are drawn as the box too.
//
// Coordinates count y from the top; drawing is clipped to the surface. Nothing allocates but the
// halo's mask, and the font tables are built once, the first time they are used (thread-safe).

// How a piece of text is drawn.
struct TTextStyle {
    int Scale = 1;          // surface pixels per font pixel, 1 to 16 (clamped)
    TFColor Ink{};          // the letters
    bool HasHalo = false;   // an outline of HaloColour around every letter
    TFColor HaloColour{};   // contrasting colour, so the text reads over any background
    int HaloWidth = 1;      // in surface pixels, 1 to 8 (clamped): a square around every ink pixel
};

// Size of the box a text occupies, halo not included (the halo reaches HaloWidth pixels beyond
// it on every side).
struct TTextSize {
    int Width = 0;  // widest line: 6 x characters - 1, times Scale; 0 for empty text
    int Height = 0; // 9 font pixels for the first line, 10 more for each further line, times Scale
};

namespace Glyphs {

constexpr int CellWidth = 5;   // font pixels of a glyph's ink, across
constexpr int Ascent = 7;      // rows above the baseline: the height of a capital
constexpr int Descent = 2;     // rows below it
constexpr int CellHeight = Ascent + Descent;
constexpr int Advance = CellWidth + 1;
constexpr int LineHeight = CellHeight + 1;

// The 9 rows of a glyph, top first; bit 4 is the leftmost column, bit 0 the rightmost. The box
// glyph for a code point the font does not hold.
struct TGlyphRows {
    uint8_t Rows[CellHeight];
};
TGlyphRows GlyphFor(char32_t codePoint);
bool HasGlyph(char32_t codePoint);

} // namespace Glyphs

// The box the text occupies at the given scale (clamped to 1..16).
TTextSize MeasureText(std::string_view utf8, int scale);

// Draws text with the top-left corner of its box at (x, y): the top of the capitals of the first
// line lies on row y. The halo, if any, is drawn first, under every line, then the ink.
void DrawText(TFastDIB& bmp, int x, int y, std::string_view utf8, const TTextStyle& style);

// Draws one line of text centred on (cx, cy): the middle of its width and of the capitals' height
// (the descenders left out, so "N", "S" and "g" sit on one baseline). The box starts at
// cx - width / 2 and cy - capital height / 2 (integer division): for an odd size the middle pixel
// lies on cx (cy), for an even size the pixel right of (below) the middle does.
void DrawTextCentred(TFastDIB& bmp, int cx, int cy, std::string_view utf8, const TTextStyle& style);
