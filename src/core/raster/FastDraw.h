#pragma once

#include "raster/FastDIB.h"

#include <cstdint>
#include <utility>

// Integer drawing primitives working straight on the rows of a 24-bit surface. Coordinates of
// ClipLine, Line, SmoothLine and SmoothPolyline count y from the top; GradientRect takes memory
// rows. Fixed point uses 16 fraction bits; nothing allocates.

// Moves the end points of a line onto the surface. False when nothing is to be drawn: both ends
// outside, or the line lies wholly in the first or last column or row.
bool ClipLine(const TFastDIB& bmp, int& x1, int& y1, int& x2, int& y2);

// One-pixel Bresenham line, both ends included. Not clipped: the caller passes on-surface points.
void Line(TFastDIB& bmp, int x1, int y1, int x2, int y2, TFColor c);

// Clipped anti-aliased line (Wu-style blending with a 16-bit error fraction); horizontal and
// vertical lines are drawn solid with Line.
void SmoothLine(TFastDIB& bmp, int x1, int y1, int x2, int y2, TFColor c);

// Wu blending with weight w (0..255, in 1/256): the pixel on the line keeps w/256 of its old
// value and takes the rest from the line colour; its neighbour takes w/256 of the line colour.
// The floor is taken of the signed product, so every result lies between the two blended values.
inline void BlendMain(TFColor& p, TFColor c, int w)
{
    p.b = static_cast<uint8_t>(c.b + (((p.b - c.b) * w) >> 8));
    p.g = static_cast<uint8_t>(c.g + (((p.g - c.g) * w) >> 8));
    p.r = static_cast<uint8_t>(c.r + (((p.r - c.r) * w) >> 8));
}

inline void BlendNeighbour(TFColor& q, TFColor c, int w)
{
    q.b = static_cast<uint8_t>(q.b + (((c.b - q.b) * w) >> 8));
    q.g = static_cast<uint8_t>(q.g + (((c.g - q.g) * w) >> 8));
    q.r = static_cast<uint8_t>(q.r + (((c.r - q.r) * w) >> 8));
}

// SmoothLine for end points that already lie on the surface (clipped, or known to be inside): the
// same pixels in the same order. Inline, for callers that draw many segments a few pixels long
// (the field grid's streaks) and skip the clipping work where it changes nothing. Anti-aliased
// after Xiaolin Wu: a 16-bit error fraction decides how the colour is shared between the pixel on
// the line and its neighbour one step along the minor axis. With both ends on the surface all of
// this stays below 2^31.
inline void SmoothLineOnSurface(TFastDIB& bmp, int x1, int y1, int x2, int y2, TFColor c)
{
    if (x1 == x2 || y1 == y2) {
        Line(bmp, x1, y1, x2, y2, c);
        return;
    }

    if (bmp.Height() > 0) {
        y1 = bmp.AbsHeight() - 1 - y1;
        y2 = bmp.AbsHeight() - 1 - y2;
    }
    if (y1 > y2) {
        std::swap(x1, x2);
        std::swap(y1, y2);
    }
    int dx = x2 - x1;
    int sx = 1;
    if (dx < 0) {
        sx = -1;
        dx = -dx;
    }
    const int dy = y2 - y1;
    int e = 0;

    bmp.Pixels24(y1)[x1] = c;
    if (dy > dx) {
        const int step = (dx * 65536) / dy;
        for (int k = 0; k < dy - 1; ++k) {
            const int next = (e + step) & 0xFFFF;
            if (next <= e) {
                x1 += sx;
            }
            e = next;
            ++y1;
            const int w = e >> 8;
            TFColor* row = bmp.Pixels24(y1);
            BlendMain(row[x1], c, w);
            BlendNeighbour(row[x1 + sx], c, w);
        }
    } else {
        const int step = (dy * 65536) / dx;
        for (int k = 0; k < dx - 1; ++k) {
            const int next = (e + step) & 0xFFFF;
            if (next <= e) {
                ++y1;
            }
            e = next;
            x1 += sx;
            const int w = e >> 8;
            BlendMain(bmp.Pixels24(y1)[x1], c, w);
            // The neighbour one memory row up.
            BlendNeighbour(bmp.Pixels24(y1 + 1)[x1], c, w);
        }
    }
    bmp.Pixels24(y2)[x2] = c;
}

// SmoothLine through points 0, step, 2*step, ... and on to the last point; nothing when
// count - 1 < step.
void SmoothPolyline(TFastDIB& bmp, const TPoint* points, TFColor c, int count, int step);

// Four-corner gradient over columns x1..x2-1 of memory rows y1..y2-1.
void GradientRect(TFastDIB& bmp, int x1, int y1, int x2, int y2, TFColor c1, TFColor c2, TFColor c3, TFColor c4);

// Every pixel of the surface becomes c (a gradient with four equal corners over the whole surface).
void FillSurface(TFastDIB& bmp, TFColor c);
