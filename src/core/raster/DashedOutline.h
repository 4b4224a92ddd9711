#pragma once

#include "raster/Color.h"
#include "raster/FastDIB.h"

// Two-colour dashed outlines, meant to stay visible on any background: dashes of `first` and
// `second` alternate with no gap, so one of the two contrasts with white, with the dark green of
// the field map and with black field lines alike. Coordinates count y from the top; everything is
// clipped to the surface. Each outline pixel is a `thickness` x `thickness` square (1 to 8) whose
// top-left pixel lies (thickness - 1) / 2 up and left of the path. Nothing allocates.

// The closed polygon through `count` corners (at least 2), walked corner to corner with Bresenham
// steps; a dash is `dash` steps long (at least 1) and the dash pattern runs on around the corners.
// A polygon that lies wholly off the surface draws nothing and costs nothing; one that reaches it
// is walked whole, so the caller keeps its corners within a few thousand pixels of the surface.
void DashedPolygon(TFastDIB& bmp, const TPoint* corners, int count, int thickness, int dash, TFColor first,
                   TFColor second);

// The rectangle with corners (r.Left, r.Top) and (r.Right, r.Bottom), any 32-bit values: its edges
// are clipped before they are walked, and each dash is placed by its distance from the left or
// top edge, so the pattern does not shift when the rectangle reaches past the surface.
void DashedRectangle(TFastDIB& bmp, const TRect& r, int thickness, int dash, TFColor first, TFColor second);
