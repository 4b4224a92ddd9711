// Laying ink over a picture: exact pixels on small surfaces. The ink is white with black marks;
// coverage is 255 minus the darkest channel, widened by the core and edge squares, blended as
// (p (255 - a) + c a + 127) / 255.
#include "raster/FastDIB.h"
#include "raster/InkComposite.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr TFColor White = MakeFColor(255, 255, 255);
constexpr TFColor Black = MakeFColor(0, 0, 0);
constexpr TFColor Grey = MakeFColor(100, 100, 100);
constexpr TFColor Yellow = MakeFColor(255, 228, 0);

void Fill(TFastDIB& bmp, int w, int h, TFColor c)
{
    bmp.SetSize(w, h, 24);
    for (int row = 0; row < h; ++row) {
        for (int x = 0; x < w; ++x) {
            bmp.SetPixel(row, x, c);
        }
    }
}

// y from the top.
void Put(TFastDIB& bmp, int x, int y, TFColor c) { bmp.SetPixel(bmp.AbsHeight() - 1 - y, x, c); }

// One character a pixel, rows from the top: 'Y' yellow, 'B' black, '.' grey, '?' anything else.
std::vector<std::string> Picture(const TFastDIB& bmp)
{
    std::vector<std::string> rows;
    for (int y = 0; y < bmp.AbsHeight(); ++y) {
        std::string row;
        for (int x = 0; x < bmp.Width(); ++x) {
            const TFColor c = bmp.GetPixel(bmp.AbsHeight() - 1 - y, x);
            row += c == Yellow ? 'Y' : c == Black ? 'B' : c == Grey ? '.' : '?';
        }
        rows.push_back(row);
    }
    return rows;
}

} // namespace

TEST(InkComposite, ADotBecomesACoreWithARim)
{
    TFastDIB picture;
    TFastDIB ink;
    Fill(picture, 9, 7, Grey);
    Fill(ink, 9, 7, White);
    Put(ink, 3, 3, Black);
    Put(ink, 8, 0, Black); // at the corner: clipped, nothing wraps to the other side
    std::vector<uint8_t> core;
    std::vector<uint8_t> edge;
    CompositeInk(picture, ink, TInkStyle{Yellow, -1, 1, Black, 1}, core, edge);
    const std::vector<std::string> expected = {
        "......BYY",
        ".BBBBBBYY",
        ".BYYYBBBB",
        ".BYYYB...",
        ".BYYYB...",
        ".BBBBB...",
        ".........",
    };
    EXPECT_EQ(Picture(picture), expected);
}

TEST(InkComposite, UnevenCoreAndNoRim)
{
    // A core from offset 0 to 1 covers the pixel and the ones after it: right and down.
    TFastDIB picture;
    TFastDIB ink;
    Fill(picture, 5, 4, Grey);
    Fill(ink, 5, 4, White);
    Put(ink, 1, 1, Black);
    std::vector<uint8_t> core;
    std::vector<uint8_t> edge;
    CompositeInk(picture, ink, TInkStyle{Yellow, 0, 1, Black, 0}, core, edge);
    const std::vector<std::string> expected = {
        "YY...",
        "YY...",
        ".....",
        ".....",
    };
    // Offsets count back to the inked pixel: the pixel at x sees ink at x + 0 and x + 1, so the ink
    // at (1, 1) covers (0..1, 0..1).
    EXPECT_EQ(Picture(picture), expected);
}

TEST(InkComposite, PartialCoverageBlendsAndAlphaScalesTheCore)
{
    TFastDIB picture;
    TFastDIB ink;
    Fill(picture, 3, 1, Grey);
    Fill(ink, 3, 1, White);
    Put(ink, 1, 0, MakeFColor(155, 200, 155)); // coverage 255 - 155 = 100
    std::vector<uint8_t> core;
    std::vector<uint8_t> edge;
    CompositeInk(picture, ink, TInkStyle{White, 0, 0, Black, 0}, core, edge);
    // 100 (255 - 100) + 255 x 100 = 41000; (41000 + 127) / 255 = 161.
    EXPECT_EQ(picture.GetPixel(0, 1), MakeFColor(161, 161, 161));
    EXPECT_EQ(picture.GetPixel(0, 0), Grey);

    Fill(picture, 3, 1, Grey);
    Fill(ink, 3, 1, White);
    Put(ink, 1, 0, Black);
    TInkStyle veiled{White, 0, 0, Black, 0};
    veiled.CoreAlpha = 51; // a fifth: coverage 255 becomes 51
    CompositeInk(picture, ink, veiled, core, edge);
    // 100 x 204 + 255 x 51 = 33405; (33405 + 127) / 255 = 131.
    EXPECT_EQ(picture.GetPixel(0, 1), MakeFColor(131, 131, 131));
}
