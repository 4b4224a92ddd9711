/*
 * Turns a built-in 5 x 9 bitmap font into filled blocks on a 24-bit surface. On first use, the art
 * strings are packed into one byte per row. They go into a table indexed by ASCII code, plus a
 * short list that is searched for the few other code points; GlyphFor and HasGlyph read from
 * these. NextCodePoint decodes text from UTF-8 one code point at a time, and ForEachInkPixel walks
 * each glyph's set bits in font pixels. DrawText scales those to Scale x Scale blocks clipped by
 * FillClipped, with the whole halo pass before the whole ink pass. MeasureText counts code points
 * and lines the same way, so DrawTextCentred can offset the box.
 */
#include "raster/Glyphs.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <vector>

namespace {

// One glyph as drawn: up to 9 rows of 5 characters, '#' ink and '.' space, top row first. Rows
// left out (the descender rows of most glyphs) are blank.
struct TGlyphArt {
    char32_t CodePoint;
    // Rows not given in an entry's initializer are null pointers, and ToRows reads them as blank
    // rows.
    const char* Rows[Glyphs::CellHeight];
};

// The font. Capitals and digits fill the 7 rows above the baseline; lower case letters are 5 rows
// tall (ascenders 7); g, j, p, q, y and the comma reach into the two rows below.
constexpr TGlyphArt Font[] = {
    {U' ', {".....", ".....", ".....", ".....", ".....", ".....", "....."}},
    {U'!', {"..#..", "..#..", "..#..", "..#..", "..#..", ".....", "..#.."}},
    {U'"', {".#.#.", ".#.#.", ".#.#.", ".....", ".....", ".....", "....."}},
    {U'#', {".#.#.", ".#.#.", "#####", ".#.#.", "#####", ".#.#.", ".#.#."}},
    {U'$', {"..#..", ".####", "#.#..", ".###.", "..#.#", "####.", "..#.."}},
    {U'%', {"##...", "##..#", "...#.", "..#..", ".#...", "#..##", "...##"}},
    {U'&', {".##..", "#..#.", "#.#..", ".#...", "#.#.#", "#..#.", ".##.#"}},
    {U'\'', {"..#..", "..#..", "..#..", ".....", ".....", ".....", "....."}},
    {U'(', {"...#.", "..#..", ".#...", ".#...", ".#...", "..#..", "...#."}},
    {U')', {".#...", "..#..", "...#.", "...#.", "...#.", "..#..", ".#..."}},
    {U'*', {".....", "..#..", "#.#.#", ".###.", "#.#.#", "..#..", "....."}},
    {U'+', {".....", "..#..", "..#..", "#####", "..#..", "..#..", "....."}},
    {U',', {".....", ".....", ".....", ".....", ".....", ".##..", ".##..", "..#..", ".#..."}},
    {U'-', {".....", ".....", ".....", "#####", ".....", ".....", "....."}},
    {U'.', {".....", ".....", ".....", ".....", ".....", ".##..", ".##.."}},
    {U'/', {".....", "....#", "...#.", "..#..", ".#...", "#....", "....."}},
    {U'0', {".###.", "#...#", "#..##", "#.#.#", "##..#", "#...#", ".###."}},
    {U'1', {"..#..", ".##..", "..#..", "..#..", "..#..", "..#..", ".###."}},
    {U'2', {".###.", "#...#", "....#", "...#.", "..#..", ".#...", "#####"}},
    {U'3', {"#####", "...#.", "..#..", "...#.", "....#", "#...#", ".###."}},
    {U'4', {"...#.", "..##.", ".#.#.", "#..#.", "#####", "...#.", "...#."}},
    {U'5', {"#####", "#....", "####.", "....#", "....#", "#...#", ".###."}},
    {U'6', {"..##.", ".#...", "#....", "####.", "#...#", "#...#", ".###."}},
    {U'7', {"#####", "....#", "...#.", "..#..", ".#...", ".#...", ".#..."}},
    {U'8', {".###.", "#...#", "#...#", ".###.", "#...#", "#...#", ".###."}},
    {U'9', {".###.", "#...#", "#...#", ".####", "....#", "...#.", ".##.."}},
    {U':', {".....", ".##..", ".##..", ".....", ".##..", ".##..", "....."}},
    {U';', {".....", ".##..", ".##..", ".....", ".##..", ".##..", "..#..", ".#..."}},
    {U'<', {"...#.", "..#..", ".#...", "#....", ".#...", "..#..", "...#."}},
    {U'=', {".....", ".....", "#####", ".....", "#####", ".....", "....."}},
    {U'>', {".#...", "..#..", "...#.", "....#", "...#.", "..#..", ".#..."}},
    {U'?', {".###.", "#...#", "....#", "...#.", "..#..", ".....", "..#.."}},
    {U'@', {".###.", "#...#", "....#", ".##.#", "#.#.#", "#.#.#", ".###."}},
    {U'A', {".###.", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"}},
    {U'B', {"####.", "#...#", "#...#", "####.", "#...#", "#...#", "####."}},
    {U'C', {".###.", "#...#", "#....", "#....", "#....", "#...#", ".###."}},
    {U'D', {"###..", "#..#.", "#...#", "#...#", "#...#", "#..#.", "###.."}},
    {U'E', {"#####", "#....", "#....", "####.", "#....", "#....", "#####"}},
    {U'F', {"#####", "#....", "#....", "####.", "#....", "#....", "#...."}},
    {U'G', {".###.", "#...#", "#....", "#.###", "#...#", "#...#", ".####"}},
    {U'H', {"#...#", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"}},
    {U'I', {".###.", "..#..", "..#..", "..#..", "..#..", "..#..", ".###."}},
    {U'J', {"..###", "...#.", "...#.", "...#.", "...#.", "#..#.", ".##.."}},
    {U'K', {"#...#", "#..#.", "#.#..", "##...", "#.#..", "#..#.", "#...#"}},
    {U'L', {"#....", "#....", "#....", "#....", "#....", "#....", "#####"}},
    {U'M', {"#...#", "##.##", "#.#.#", "#.#.#", "#...#", "#...#", "#...#"}},
    {U'N', {"#...#", "#...#", "##..#", "#.#.#", "#..##", "#...#", "#...#"}},
    {U'O', {".###.", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."}},
    {U'P', {"####.", "#...#", "#...#", "####.", "#....", "#....", "#...."}},
    {U'Q', {".###.", "#...#", "#...#", "#...#", "#.#.#", "#..#.", ".##.#"}},
    {U'R', {"####.", "#...#", "#...#", "####.", "#.#..", "#..#.", "#...#"}},
    {U'S', {".####", "#....", "#....", ".###.", "....#", "....#", "####."}},
    {U'T', {"#####", "..#..", "..#..", "..#..", "..#..", "..#..", "..#.."}},
    {U'U', {"#...#", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."}},
    {U'V', {"#...#", "#...#", "#...#", "#...#", "#...#", ".#.#.", "..#.."}},
    {U'W', {"#...#", "#...#", "#...#", "#.#.#", "#.#.#", "#.#.#", ".#.#."}},
    {U'X', {"#...#", "#...#", ".#.#.", "..#..", ".#.#.", "#...#", "#...#"}},
    {U'Y', {"#...#", "#...#", ".#.#.", "..#..", "..#..", "..#..", "..#.."}},
    {U'Z', {"#####", "....#", "...#.", "..#..", ".#...", "#....", "#####"}},
    {U'[', {".###.", ".#...", ".#...", ".#...", ".#...", ".#...", ".###."}},
    {U'\\', {".....", "#....", ".#...", "..#..", "...#.", "....#", "....."}},
    {U']', {".###.", "...#.", "...#.", "...#.", "...#.", "...#.", ".###."}},
    {U'^', {"..#..", ".#.#.", "#...#", ".....", ".....", ".....", "....."}},
    {U'_', {".....", ".....", ".....", ".....", ".....", ".....", ".....", "#####"}},
    {U'`', {".#...", "..#..", ".....", ".....", ".....", ".....", "....."}},
    {U'a', {".....", ".....", ".###.", "....#", ".####", "#...#", ".####"}},
    {U'b', {"#....", "#....", "#.##.", "##..#", "#...#", "#...#", "####."}},
    {U'c', {".....", ".....", ".###.", "#....", "#....", "#...#", ".###."}},
    {U'd', {"....#", "....#", ".##.#", "#..##", "#...#", "#...#", ".####"}},
    {U'e', {".....", ".....", ".###.", "#...#", "#####", "#....", ".###."}},
    {U'f', {"..##.", ".#..#", ".#...", "###..", ".#...", ".#...", ".#..."}},
    {U'g', {".....", ".....", ".####", "#...#", "#...#", "#...#", ".####", "....#", ".###."}},
    {U'h', {"#....", "#....", "#.##.", "##..#", "#...#", "#...#", "#...#"}},
    {U'i', {"..#..", ".....", ".##..", "..#..", "..#..", "..#..", ".###."}},
    {U'j', {"...#.", ".....", "..##.", "...#.", "...#.", "...#.", "...#.", "#..#.", ".##.."}},
    {U'k', {"#....", "#....", "#..#.", "#.#..", "##...", "#.#..", "#..#."}},
    {U'l', {".##..", "..#..", "..#..", "..#..", "..#..", "..#..", ".###."}},
    {U'm', {".....", ".....", "##.#.", "#.#.#", "#.#.#", "#.#.#", "#.#.#"}},
    {U'n', {".....", ".....", "#.##.", "##..#", "#...#", "#...#", "#...#"}},
    {U'o', {".....", ".....", ".###.", "#...#", "#...#", "#...#", ".###."}},
    {U'p', {".....", ".....", "####.", "#...#", "#...#", "#...#", "####.", "#....", "#...."}},
    {U'q', {".....", ".....", ".####", "#...#", "#...#", "#...#", ".####", "....#", "....#"}},
    {U'r', {".....", ".....", "#.##.", "##..#", "#....", "#....", "#...."}},
    {U's', {".....", ".....", ".####", "#....", ".###.", "....#", "####."}},
    {U't', {".#...", ".#...", "###..", ".#...", ".#...", ".#..#", "..##."}},
    {U'u', {".....", ".....", "#...#", "#...#", "#...#", "#..##", ".##.#"}},
    {U'v', {".....", ".....", "#...#", "#...#", "#...#", ".#.#.", "..#.."}},
    {U'w', {".....", ".....", "#...#", "#...#", "#.#.#", "#.#.#", ".#.#."}},
    {U'x', {".....", ".....", "#...#", ".#.#.", "..#..", ".#.#.", "#...#"}},
    {U'y', {".....", ".....", "#...#", "#...#", "#...#", "#...#", ".####", "....#", ".###."}},
    {U'z', {".....", ".....", "#####", "...#.", "..#..", ".#...", "#####"}},
    {U'{', {"...#.", "..#..", "..#..", ".#...", "..#..", "..#..", "...#."}},
    {U'|', {"..#..", "..#..", "..#..", "..#..", "..#..", "..#..", "..#.."}},
    {U'}', {".#...", "..#..", "..#..", "...#.", "..#..", "..#..", ".#..."}},
    {U'~', {".....", ".....", ".#...", "#.#.#", "...#.", ".....", "....."}},
    // Beyond ASCII: what a read-out of a field needs.
    {U'\u00B0', {".##..", "#..#.", "#..#.", ".##..", ".....", ".....", "....."}},          // degree
    {U'\u00B5', {".....", ".....", "#...#", "#...#", "#...#", "##..#", "#.##.", "#....", "#...."}}, // micro
    {U'\u00B7', {".....", ".....", ".....", "..#..", ".....", ".....", "....."}},          // middle dot
    {U'\u00D7', {".....", "#...#", ".#.#.", "..#..", ".#.#.", "#...#", "....."}},          // times
    {U'\u2212', {".....", ".....", ".....", "#####", ".....", ".....", "....."}},          // minus
};

// Drawn for a code point the font does not hold: a hollow box the size of a capital.
constexpr TGlyphArt MissingGlyph = {0, {"#####", "#...#", "#...#", "#...#", "#...#", "#...#", "#####"}};

// Packs each art row into the low five bits of a byte, with the leftmost column in the highest
// bit: ".#.#." gives binary 01010, which is 10.
Glyphs::TGlyphRows ToRows(const TGlyphArt& art)
{
    Glyphs::TGlyphRows rows{};
    for (int r = 0; r < Glyphs::CellHeight; ++r) {
        const char* row = art.Rows[r];
        uint8_t bits = 0;
        // The null test covers rows left out of the art's initializer, and the '\0' test stops at
        // a short string; the bits not reached stay clear.
        for (int c = 0; row != nullptr && c < Glyphs::CellWidth && row[c] != '\0'; ++c) {
            if (row[c] == '#') {
                bits = static_cast<uint8_t>(bits | (1u << (Glyphs::CellWidth - 1 - c)));
            }
        }
        rows.Rows[r] = bits;
    }
    return rows;
}

// ASCII by index, the few others by search.
struct TFontTables {
    std::array<Glyphs::TGlyphRows, 128> Ascii{};
    // True only for code points the font holds, so HasGlyph can tell them apart from the box
    // copies that fill the rest of Ascii.
    std::array<bool, 128> HasAscii{};
    // Code points 128 and above, in font order; GlyphFor and HasGlyph search them linearly.
    std::vector<std::pair<char32_t, Glyphs::TGlyphRows>> Others;
    Glyphs::TGlyphRows Missing{};

    TFontTables()
    {
        Missing = ToRows(MissingGlyph);
        // Filled before the font is copied in, so control bytes and DEL, which the font leaves
        // out, map to the box.
        Ascii.fill(Missing);
        for (const TGlyphArt& art : Font) {
            if (art.CodePoint < 128) {
                Ascii[art.CodePoint] = ToRows(art);
                HasAscii[art.CodePoint] = true;
            } else {
                Others.emplace_back(art.CodePoint, ToRows(art));
            }
        }
    }
};

const TFontTables& Tables()
{
    // A function-local static is built on the first call, and C++ runs that initialisation once
    // even when several threads reach it together.
    static const TFontTables tables;
    return tables;
}

// Reads one code point from text at i and moves i past it. Malformed bytes (a stray continuation
// byte, a truncated or overlong sequence, a surrogate, beyond U+10FFFF) give U+FFFD and move one
// byte on, so every byte is consumed and nothing reads past the end.
char32_t NextCodePoint(std::string_view text, size_t& i)
{
    const auto byte = [&](size_t k) { return static_cast<uint8_t>(text[k]); };
    // Requires i < text.size(); both callers loop only while that holds.
    const uint8_t lead = byte(i);
    if (lead < 0x80) {
        ++i;
        return lead;
    }
    int length = 0;
    char32_t cp = 0;
    // The lead byte's high bits give the sequence length, and its low bits give the first payload
    // bits: 0xC2 gives length 2 and payload 0x02.
    if ((lead & 0xE0) == 0xC0) {
        length = 2;
        cp = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        cp = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        cp = lead & 0x07;
    } else {
        // Continuation bytes 0x80..0xBF and leads 0xF8..0xFF match none of the patterns above.
        ++i;
        return U'\uFFFD';
    }
    // Compares the bytes left from i with the length, so a sequence cut off by the end of the text
    // reads no byte past it.
    if (text.size() - i < static_cast<size_t>(length)) {
        ++i;
        return U'\uFFFD';
    }
    for (int k = 1; k < length; ++k) {
        const uint8_t next = byte(i + static_cast<size_t>(k));
        if ((next & 0xC0) != 0x80) {
            ++i;
            return U'\uFFFD';
        }
        // Each continuation byte adds six payload bits: C2 B0 gives (0x02 << 6) | 0x30 = 0xB0, the
        // degree sign.
        cp = (cp << 6) | (next & 0x3F);
    }
    // Indexed by length, this holds the smallest code point each length may encode, so C0 80 (zero
    // written in two bytes) is rejected as overlong.
    static constexpr char32_t Smallest[5] = {0, 0, 0x80, 0x800, 0x10000};
    if (cp < Smallest[length] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        // Only the lead byte is skipped, so the bytes after it are read again on their own: C0 80
        // yields two U+FFFD, drawn as two boxes.
        ++i;
        return U'\uFFFD';
    }
    i += static_cast<size_t>(length);
    return cp;
}

// Measuring and drawing both pass through this clamp, so a measured box matches what is drawn for
// any Scale.
int ClampScale(int scale) { return std::clamp(scale, 1, 16); }

// Calls plot(x, y) for the top-left corner of every ink font pixel of the text, in font pixels
// relative to the text's top-left corner.
template <typename Plot> void ForEachInkPixel(std::string_view utf8, Plot plot)
{
    // Column and line count glyph cells, not pixels.
    int column = 0;
    int line = 0;
    for (size_t i = 0; i < utf8.size();) {
        const char32_t cp = NextCodePoint(utf8, i);
        // A newline moves to the first cell of the next line and draws nothing; '\r' and other
        // control bytes fall through and draw the box.
        if (cp == U'\n') {
            column = 0;
            ++line;
            continue;
        }
        const Glyphs::TGlyphRows glyph = Glyphs::GlyphFor(cp);
        for (int r = 0; r < Glyphs::CellHeight; ++r) {
            for (int c = 0; c < Glyphs::CellWidth; ++c) {
                if ((glyph.Rows[r] >> (Glyphs::CellWidth - 1 - c)) & 1u) {
                    // Cell origins are Advance (6) and LineHeight (10) font pixels apart: the
                    // third glyph of the second line starts at x 12, y 10.
                    plot(column * Glyphs::Advance + c, line * Glyphs::LineHeight + r);
                }
            }
        }
        // Every other code point takes one cell, including U+FFFD from malformed bytes.
        ++column;
    }
}

// Fills the rectangle [x0, x1) x [y0, y1) (y from the top), clipped. 64-bit so that text far off
// the surface cannot overflow.
void FillClipped(TFastDIB& bmp, int64_t x0, int64_t y0, int64_t x1, int64_t y1, TFColor c)
{
    // The clip bounds are applied in 64 bits; a rectangle wholly off the surface leaves x0 >= x1
    // or y0 >= y1, and the loops do not run.
    const int64_t width = bmp.Width();
    const int64_t height = bmp.AbsHeight();
    x0 = std::max<int64_t>(x0, 0);
    y0 = std::max<int64_t>(y0, 0);
    x1 = std::min(x1, width);
    y1 = std::min(y1, height);
    for (int64_t row = y0; row < y1; ++row) {
        // A positive Height means the rows lie bottom first in memory, so row r from the top is
        // memory row height - 1 - r; otherwise the rows already lie top first.
        TFColor* pixels = bmp.Pixels24(static_cast<int>(bmp.Height() > 0 ? height - 1 - row : row));
        for (int64_t column = x0; column < x1; ++column) {
            pixels[column] = c;
        }
    }
}

} // namespace

Glyphs::TGlyphRows Glyphs::GlyphFor(char32_t codePoint)
{
    // Code points below 128 index the table directly, which gives the box for those the font
    // lacks; other code points are searched in Others and fall back to the box.
    const TFontTables& tables = Tables();
    if (codePoint < 128) {
        return tables.Ascii[codePoint];
    }
    for (const auto& [cp, rows] : tables.Others) {
        if (cp == codePoint) {
            return rows;
        }
    }
    return tables.Missing;
}

bool Glyphs::HasGlyph(char32_t codePoint)
{
    // Unlike GlyphFor, this tells a real glyph from the box: HasAscii is false for the ASCII codes
    // the font leaves out, and other code points count only if they are in Others.
    const TFontTables& tables = Tables();
    if (codePoint < 128) {
        return tables.HasAscii[codePoint];
    }
    return std::any_of(tables.Others.begin(), tables.Others.end(),
                       [&](const auto& entry) { return entry.first == codePoint; });
}

TTextSize MeasureText(std::string_view utf8, int scale)
{
    // Counts code points per line as cells, so a malformed byte counts as one cell, like the box
    // drawn for it.
    scale = ClampScale(scale);
    int64_t widest = 0;
    int64_t column = 0;
    int64_t lines = 0;
    for (size_t i = 0; i < utf8.size();) {
        const char32_t cp = NextCodePoint(utf8, i);
        // The line count starts at one only once a code point has been read, so empty text
        // measures 0 x 0, while "\n" alone measures two lines of width 0.
        if (lines == 0) {
            lines = 1;
        }
        if (cp == U'\n') {
            column = 0;
            ++lines;
            continue;
        }
        ++column;
        widest = std::max(widest, column);
    }
    TTextSize size;
    if (lines == 0) {
        return size;
    }
    // Clamped so that an absurdly long text cannot overflow; such text lies off any surface.
    const int64_t width = widest == 0 ? 0 : (widest * Glyphs::Advance - 1) * scale;
    const int64_t height = (Glyphs::CellHeight + (lines - 1) * Glyphs::LineHeight) * scale;
    size.Width = static_cast<int>(std::min<int64_t>(width, INT32_MAX));
    size.Height = static_cast<int>(std::min<int64_t>(height, INT32_MAX));
    return size;
}

void DrawText(TFastDIB& bmp, int x, int y, std::string_view utf8, const TTextStyle& style)
{
    // Returns early on an empty surface or empty text; all other clipping is done per block by
    // FillClipped.
    if (bmp.Width() <= 0 || bmp.AbsHeight() <= 0 || utf8.empty()) {
        return;
    }
    // Held in 64 bits, so x + fx * scale is also computed in 64 bits.
    const int64_t scale = ClampScale(style.Scale);
    if (style.HasHalo) {
        // The halo: every ink block grown by the halo width on every side, drawn before any ink so
        // that one letter's halo never covers its neighbour's ink.
        const int64_t halo = std::clamp(style.HaloWidth, 1, 8);
        // Example: at scale 2 with halo 1, a font pixel at (0, 0) drawn at x 10, y 20 has its halo
        // fill [9, 13) x [19, 23) around an ink block of [10, 12) x [20, 22).
        ForEachInkPixel(utf8, [&](int fx, int fy) {
            const int64_t left = x + fx * scale;
            const int64_t top = y + fy * scale;
            FillClipped(bmp, left - halo, top - halo, left + scale + halo, top + scale + halo, style.HaloColour);
        });
    }
    // This second pass runs after every halo block is drawn, so ink always lands on top.
    ForEachInkPixel(utf8, [&](int fx, int fy) {
        const int64_t left = x + fx * scale;
        const int64_t top = y + fy * scale;
        FillClipped(bmp, left, top, left + scale, top + scale, style.Ink);
    });
}

void DrawTextCentred(TFastDIB& bmp, int cx, int cy, std::string_view utf8, const TTextStyle& style)
{
    const int scale = ClampScale(style.Scale);
    const TTextSize size = MeasureText(utf8, scale);
    // The centre uses the cap height (Ascent rows), not the full box with its descenders: "AB" at
    // scale 2 is 22 wide with capitals 14 tall, so its box starts at cx - 11, cy - 7.
    const int capHeight = Glyphs::Ascent * scale;
    DrawText(bmp, cx - size.Width / 2, cy - capHeight / 2, utf8, style);
}
