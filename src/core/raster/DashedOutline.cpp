/*
 * Draws both dashed outlines through one clipped square-pen plot and one colour picker.
 * DashedPolygon counts Bresenham steps continuously across every edge. DashedRectangle walks only
 * the clipped span of each edge and takes each colour from the distance to the rectangle's own
 * left or top.
 */
#include "raster/DashedOutline.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

namespace {

// Out-of-range pens are pulled to the nearest end: 0 or less becomes 1, and 20 becomes 8.
int ClampThickness(int thickness) { return std::clamp(thickness, 1, 8); }

// One square of the pen, y from the top, clipped.
void Plot(TFastDIB& bmp, int64_t x, int64_t y, int thickness, TFColor c)
{
    const int width = bmp.Width();
    const int height = bmp.AbsHeight();
    // Odd sizes centre on the path; even sizes lean up and left. For example, thickness 4 at x =
    // 10 covers columns 9 to 12.
    const int64_t x0 = x - (thickness - 1) / 2;
    const int64_t y0 = y - (thickness - 1) / 2;
    const int64_t x1 = std::min<int64_t>(x0 + thickness, width);
    const int64_t y1 = std::min<int64_t>(y0 + thickness, height);
    // Starting at max(…, 0) and stopping below the surface size skips off-surface pixels instead
    // of wrapping into other rows.
    for (int64_t row = std::max<int64_t>(y0, 0); row < y1; ++row) {
        // A bottom-up surface (positive height) keeps the top row last in memory.
        TFColor* pixels = bmp.Pixels24(static_cast<int>(bmp.Height() > 0 ? height - 1 - row : row));
        for (int64_t column = std::max<int64_t>(x0, 0); column < x1; ++column) {
            pixels[column] = c;
        }
    }
}

TFColor DashColour(int64_t step, int dash, TFColor first, TFColor second)
{
    // The colour comes from the dash index. With dash 3, steps 0–2 take first, steps 3–5 take
    // second, and step 7 (index 2) takes first again.
    return (step / dash) % 2 == 0 ? first : second;
}

} // namespace

void DashedPolygon(TFastDIB& bmp, const TPoint* corners, int count, int thickness, int dash, TFColor first,
                   TFColor second)
{
    if (count < 2 || bmp.Width() <= 0 || bmp.AbsHeight() <= 0) {
        return;
    }
    thickness = ClampThickness(thickness);
    dash = std::max(dash, 1);
    int64_t minX = corners[0].X;
    int64_t maxX = minX;
    int64_t minY = corners[0].Y;
    int64_t maxY = minY;
    for (int i = 1; i < count; ++i) {
        minX = std::min<int64_t>(minX, corners[i].X);
        maxX = std::max<int64_t>(maxX, corners[i].X);
        minY = std::min<int64_t>(minY, corners[i].Y);
        maxY = std::max<int64_t>(maxY, corners[i].Y);
    }
    // The bounding box is widened by a pen's width. If even that misses the surface, no edge is
    // walked.
    if (maxX + thickness < 0 || minX - thickness >= bmp.Width() || maxY + thickness < 0 ||
        minY - thickness >= bmp.AbsHeight()) {
        return;
    }
    int64_t step = 0;
    for (int i = 0; i < count; ++i) {
        const TPoint from = corners[i];
        // The modulo closes the polygon back to corner 0. With two corners, the outline goes there
        // and back.
        const TPoint to = corners[(i + 1) % count];
        // Bresenham from `from` up to, not including, `to`: the next edge starts there.
        const int64_t dx = std::llabs(int64_t{to.X} - from.X);
        const int64_t dy = -std::llabs(int64_t{to.Y} - from.Y);
        const int64_t sx = from.X < to.X ? 1 : -1;
        const int64_t sy = from.Y < to.Y ? 1 : -1;
        // dx is positive and dy negative, so one error term serves every octant. A diagonal move
        // steps both axes. An edge whose ends coincide plots nothing.
        int64_t error = dx + dy;
        int64_t x = from.X;
        int64_t y = from.Y;
        while (x != to.X || y != to.Y) {
            Plot(bmp, x, y, thickness, DashColour(step, dash, first, second));
            ++step;
            const int64_t twice = 2 * error;
            if (twice >= dy) {
                error += dy;
                x += sx;
            }
            if (twice <= dx) {
                error += dx;
                y += sy;
            }
        }
    }
}

void DashedRectangle(TFastDIB& bmp, const TRect& r, int thickness, int dash, TFColor first, TFColor second)
{
    const int width = bmp.Width();
    const int height = bmp.AbsHeight();
    if (width <= 0 || height <= 0) {
        return;
    }
    thickness = ClampThickness(thickness);
    dash = std::max(dash, 1);
    // Corners given in either order are normalised so that left <= right and top <= bottom.
    const int64_t left = std::min(r.Left, r.Right);
    const int64_t right = std::max(r.Left, r.Right);
    const int64_t top = std::min(r.Top, r.Bottom);
    const int64_t bottom = std::max(r.Top, r.Bottom);
    // Only the part of each edge within a pen's width of the surface is walked.
    const int64_t fromX = std::max<int64_t>(left, -thickness);
    const int64_t toX = std::min<int64_t>(right, width + thickness);
    const int64_t fromY = std::max<int64_t>(top, -thickness);
    const int64_t toY = std::min<int64_t>(bottom, height + thickness);
    for (const int64_t y : {top, bottom}) {
        // An edge lying more than a pen's width beyond the surface is skipped whole.
        if (y < -thickness || y > height + thickness) {
            continue;
        }
        for (int64_t x = fromX; x <= toX; ++x) {
            // With left = -10 and dash 4, x = -3 gives 7, dash index 1, so it is drawn in second.
            Plot(bmp, x, y, thickness, DashColour(x - left, dash, first, second));
        }
    }
    // Corner pixels are plotted by both passes. The vertical edge's colour is the one kept.
    for (const int64_t x : {left, right}) {
        if (x < -thickness || x > width + thickness) {
            continue;
        }
        for (int64_t y = fromY; y <= toY; ++y) {
            Plot(bmp, x, y, thickness, DashColour(y - top, dash, first, second));
        }
    }
}
