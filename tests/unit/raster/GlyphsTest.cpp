#include "RasterTestUtil.h"

#include "raster/Glyphs.h"

#include <string>

namespace {

// The text drawn in white on black on a w x h surface at (x, y), as a picture.
std::string Drawn(int w, int h, int x, int y, const std::string& text, TTextStyle style)
{
    auto bmp = MakeSurface(w, h);
    DrawText(*bmp, x, y, text, style);
    return Picture(*bmp, Black, White);
}

TTextStyle Plain(int scale = 1)
{
    TTextStyle style;
    style.Scale = scale;
    style.Ink = White;
    return style;
}

} // namespace

TEST(Glyphs, CapitalsAndDigitsAtScaleOne)
{
    EXPECT_EQ(Drawn(13, 9, 1, 1, "N0", Plain()),
              ".............\n"
              ".#...#..###..\n"
              ".#...#.#...#.\n"
              ".##..#.#..##.\n"
              ".#.#.#.#.#.#.\n"
              ".#..##.##..#.\n"
              ".#...#.#...#.\n"
              ".#...#..###..\n"
              ".............\n");
}

TEST(Glyphs, DescendersAndDegreeSign)
{
    // "g" reaches two rows below the baseline; the degree sign sits at the top of the cell.
    EXPECT_EQ(Drawn(11, 9, 0, 0, "g\u00B0", Plain()),
              ".......##..\n"
              "......#..#.\n"
              ".####.#..#.\n"
              "#...#..##..\n"
              "#...#......\n"
              "#...#......\n"
              ".####......\n"
              "....#......\n"
              ".###.......\n");
}

TEST(Glyphs, ScaleDrawsBlocks)
{
    // "-" at scale 2: its one row of five font pixels becomes a 10 x 2 bar on row 3 * 2.
    EXPECT_EQ(Drawn(12, 10, 1, 0, "-", Plain(2)),
              "............\n"
              "............\n"
              "............\n"
              "............\n"
              "............\n"
              "............\n"
              ".##########.\n"
              ".##########.\n"
              "............\n"
              "............\n");
}

TEST(Glyphs, HaloSurroundsInkAndNeverCoversIt)
{
    TTextStyle style = Plain();
    style.HasHalo = true;
    style.HaloColour = Red;
    auto bmp = MakeSurface(9, 11);
    DrawText(*bmp, 2, 2, "!", style);
    std::string picture;
    for (int y = 0; y < 11; ++y) {
        for (int x = 0; x < 9; ++x) {
            const TFColor p = At(*bmp, x, y);
            picture += p == Black ? '.' : p == White ? '#' : p == Red ? 'o' : '?';
        }
        picture += '\n';
    }
    EXPECT_EQ(picture,
              ".........\n"
              "...ooo...\n"
              "...o#o...\n"
              "...o#o...\n"
              "...o#o...\n"
              "...o#o...\n"
              "...o#o...\n"
              "...ooo...\n"
              "...o#o...\n"
              "...ooo...\n"
              ".........\n");
}

TEST(Glyphs, MeasureText)
{
    struct Case {
        std::string Text;
        int Scale;
        int Width;
        int Height;
    };
    const Case cases[] = {
        {"", 1, 0, 0},
        {"N", 1, 5, 9},
        {"N", 3, 15, 27},
        {"12.5 T", 1, 35, 9},
        {"45\u00B0", 2, 34, 18},      // the degree sign is one character, not two bytes' worth
        {"ab\ncde", 1, 17, 19},        // widest line, two lines
        {"x", 0, 5, 9},                // scales clamp to 1..16
        {"x", 99, 80, 144},
        {"\xC2", 1, 5, 9},             // a truncated sequence is one box
        {"\xE2\x88\x92" "1", 1, 11, 9}, // U+2212 minus and a digit
    };
    for (const Case& c : cases) {
        const TTextSize size = MeasureText(c.Text, c.Scale);
        EXPECT_EQ(size.Width, c.Width) << c.Text;
        EXPECT_EQ(size.Height, c.Height) << c.Text;
    }
}

TEST(Glyphs, EveryPrintableAsciiCharacterHasItsOwnGlyph)
{
    // A missing glyph would silently draw the box; every printable character but the space has ink
    // and no two share a picture.
    for (char32_t cp = 32; cp < 127; ++cp) {
        EXPECT_TRUE(Glyphs::HasGlyph(cp)) << static_cast<int>(cp);
        const Glyphs::TGlyphRows rows = Glyphs::GlyphFor(cp);
        int ink = 0;
        for (uint8_t row : rows.Rows) {
            ink += row != 0 ? 1 : 0;
        }
        EXPECT_EQ(ink == 0, cp == U' ') << static_cast<int>(cp);
        for (char32_t other = 32; other < cp; ++other) {
            const Glyphs::TGlyphRows o = Glyphs::GlyphFor(other);
            EXPECT_FALSE(std::equal(std::begin(o.Rows), std::end(o.Rows), std::begin(rows.Rows)))
                << static_cast<int>(other) << " and " << static_cast<int>(cp);
        }
    }
    EXPECT_FALSE(Glyphs::HasGlyph(U'\u2299'));
}

TEST(Glyphs, UnknownAndMalformedTextDrawsBoxes)
{
    const std::string box = Drawn(5, 7, 0, 0, "\u2299", Plain());
    EXPECT_EQ(box,
              "#####\n"
              "#...#\n"
              "#...#\n"
              "#...#\n"
              "#...#\n"
              "#...#\n"
              "#####\n");
    // A stray continuation byte, an overlong encoding and a surrogate each draw one box per byte
    // consumed, never reading past the end.
    for (const std::string text : {"\x80", "\xC0\xAF", "\xED\xA0\x80"}) {
        EXPECT_EQ(Drawn(5, 7, 0, 0, text, Plain()), box) << text.size();
    }
}

TEST(Glyphs, ClippedAtEveryEdge)
{
    // Text hanging over each edge draws only its on-surface part; far away it draws nothing.
    struct Case {
        int X, Y;
        std::string Expected;
    };
    const Case cases[] = {
        {-3, 0, ".#...\n.#...\n.#...\n.#...\n##...\n"},
        {3, -4, "...#.\n...#.\n...#.\n.....\n.....\n"},
        {-2000000000, 2000000000, ".....\n.....\n.....\n.....\n.....\n"},
    };
    for (const Case& c : cases) {
        TTextStyle style = Plain();
        EXPECT_EQ(Drawn(5, 5, c.X, c.Y, "N", style), c.Expected) << c.X << "," << c.Y;
    }
}

TEST(Glyphs, CentredOnCapitals)
{
    // "N" at scale 1 is 5 x 7: centred on (4, 4) it covers columns 2..6 and rows 1..7.
    TTextStyle style = Plain();
    auto bmp = MakeSurface(9, 9);
    DrawTextCentred(*bmp, 4, 4, "N", style);
    EXPECT_EQ(Picture(*bmp, Black, White),
              ".........\n"
              "..#...#..\n"
              "..#...#..\n"
              "..##..#..\n"
              "..#.#.#..\n"
              "..#..##..\n"
              "..#...#..\n"
              "..#...#..\n"
              ".........\n");
}
