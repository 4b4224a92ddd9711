#pragma once

#include "raster/Color.h"
#include "raster/FastDIB.h"

#include <functional>
#include <vector>

// Arrowheads that show which way the field runs: along the drawn field lines and on the uniform
// field's edges. Their direction is never taken from the order in which a line was traced (a line
// is traced against the field as often as along it): every arrowhead points along the exact field
// at its own centre, the field a compass there turns to.

// The field lines of one frame as they were drawn, polylines back to back: Sizes[k] vertices of
// line k follow those of line k - 1, in drawing order (bench pixels, y downwards).
struct TDrawnLines {
    std::vector<TPoint> Vertices;
    std::vector<int> Sizes;

    void Clear()
    {
        Vertices.clear();
        Sizes.clear();
    }
};

// One arrowhead: its centre (bench pixels) and the unit vector it points along.
struct TArrowhead {
    double X = 0.0;
    double Y = 0.0;
    double Ux = 1.0;
    double Uy = 0.0;
};

// How arrowheads look: a filled, notched triangle Length pixels from the back to the tip and
// 2 x HalfWidth across its back, in Ink, with a Rim pixels wide outline of RimColour (0: none) so
// that it shows on white and on the map's dark greens alike.
struct TArrowStyle {
    double Length = 10.0;
    double HalfWidth = 4.5;
    TFColor Ink{};
    TFColor RimColour{255, 255, 255};
    int Rim = 1;
};

// The exact field at a bench point (added to Fx, Fy, which start at 0), and whether a bench point
// lies on or next to an object (an arrowhead there would be hidden or crowd it).
using TFieldAt = std::function<void(double x, double y, double& Fx, double& Fy)>;
using TBlockedAt = std::function<bool(double x, double y)>;

namespace FieldArrows {

constexpr double FirstAt = 60.0;  // pixels along a drawn line to its first arrowhead
constexpr double Spacing = 150.0; // pixels along a line between its arrowheads
constexpr double MinGap = 40.0;   // no arrowhead closer than this to another one
constexpr double EdgeMargin = 10.0; // arrowheads keep this far inside the frame

} // namespace FieldArrows

// Places arrowheads along the drawn lines on a width x height frame: on each line, at FirstAt
// pixels from its start and then every Spacing pixels of its length, wherever that point lies
// EdgeMargin inside the frame, is not blocked, is no closer than MinGap to an arrowhead already
// placed and has a field that is finite and not zero. Appends to `out` in line order.
void PlaceLineArrowheads(const TDrawnLines& lines, int width, int height, const TFieldAt& field,
                         const TBlockedAt& blocked, std::vector<TArrowhead>& out);

// Arrowheads down the left and right edges of a width x height frame, every 90 pixels, pointing
// along the field the uniform field gives (`field` is its routine alone). Appends to `out`.
void PlaceEdgeArrowheads(int width, int height, const TFieldAt& field, std::vector<TArrowhead>& out);

// Draws one arrowhead, upright pixels, no anti-aliasing: a pixel belongs to it when its centre
// lies inside the shape. Clipped to the surface.
void DrawArrowhead(TFastDIB& bmp, const TArrowhead& arrow, const TArrowStyle& style);
