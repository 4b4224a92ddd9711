#include "layers/FieldArrows.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace {

// The field at (x, y) as a unit vector; false where it is zero or not finite.
bool FieldDirection(const TFieldAt& field, double x, double y, double& ux, double& uy)
{
    double fx = 0.0;
    double fy = 0.0;
    field(x, y, fx, fy);
    const double length = std::sqrt(fx * fx + fy * fy);
    if (!(length > 0.0) || !std::isfinite(length)) {
        return false;
    }
    ux = fx / length;
    uy = fy / length;
    return true;
}

// Whether the pixel whose centre lies at (qx, qy) from the arrowhead's centre belongs to the
// arrowhead: a triangle from its tip Length / 2 ahead of the centre to its back corners Length / 2
// behind and HalfWidth to either side, its back notched a quarter of the length deep in the middle.
bool InsideArrowhead(double qx, double qy, const TArrowhead& arrow, const TArrowStyle& style)
{
    const double along = qx * arrow.Ux + qy * arrow.Uy;
    const double across = std::fabs(qy * arrow.Ux - qx * arrow.Uy);
    const double half = style.Length / 2.0;
    if (along > half || across > style.HalfWidth * (half - along) / style.Length) {
        return false;
    }
    const double notch = style.Length / 4.0;
    return along >= -half + notch * (1.0 - across / style.HalfWidth);
}

} // namespace

void PlaceLineArrowheads(const TDrawnLines& lines, int width, int height, const TFieldAt& field,
                         const TBlockedAt& blocked, std::vector<TArrowhead>& out)
{
    using namespace FieldArrows;
    const size_t firstOfFrame = out.size();
    const double minX = EdgeMargin;
    const double maxX = width - 1 - EdgeMargin;
    const double minY = EdgeMargin;
    const double maxY = height - 1 - EdgeMargin;
    const auto tryPlace = [&](double x, double y) {
        if (!(x >= minX && x <= maxX && y >= minY && y <= maxY)) {
            return;
        }
        for (size_t k = firstOfFrame; k < out.size(); ++k) {
            const double dx = out[k].X - x;
            const double dy = out[k].Y - y;
            if (dx * dx + dy * dy < MinGap * MinGap) {
                return;
            }
        }
        if (blocked && blocked(x, y)) {
            return;
        }
        TArrowhead arrow{x, y, 1.0, 0.0};
        if (FieldDirection(field, x, y, arrow.Ux, arrow.Uy)) {
            out.push_back(arrow);
        }
    };

    size_t start = 0;
    for (const int size : lines.Sizes) {
        if (size < 0 || start + static_cast<size_t>(size) > lines.Vertices.size()) {
            break;
        }
        const TPoint* v = lines.Vertices.data() + start;
        start += static_cast<size_t>(size);
        double walked = 0.0;
        double next = FirstAt;
        for (int i = 0; i + 1 < size; ++i) {
            const double x0 = v[i].X;
            const double y0 = v[i].Y;
            const double dx = v[i + 1].X - x0;
            const double dy = v[i + 1].Y - y0;
            const double length = std::sqrt(dx * dx + dy * dy);
            while (length > 0.0 && next <= walked + length) {
                const double t = (next - walked) / length;
                tryPlace(x0 + t * dx, y0 + t * dy);
                next += Spacing;
            }
            walked += length;
        }
    }
}

void PlaceEdgeArrowheads(int width, int height, const TFieldAt& field, std::vector<TArrowhead>& out)
{
    constexpr int Pitch = 90;
    constexpr int Inset = 14; // beyond the uniform field's two-pixel edge bars
    if (width < 2 * Inset + 1 || height <= 0) {
        return;
    }
    const int count = std::max(1, height / Pitch);
    const int first = (height - (count - 1) * Pitch) / 2;
    for (const int x : {Inset, width - 1 - Inset}) {
        for (int k = 0; k < count; ++k) {
            TArrowhead arrow{static_cast<double>(x), static_cast<double>(first + k * Pitch), 1.0, 0.0};
            if (FieldDirection(field, arrow.X, arrow.Y, arrow.Ux, arrow.Uy)) {
                out.push_back(arrow);
            }
        }
    }
}

void DrawArrowhead(TFastDIB& bmp, const TArrowhead& arrow, const TArrowStyle& style)
{
    const int width = bmp.Width();
    const int height = bmp.AbsHeight();
    if (width <= 0 || height <= 0 || !std::isfinite(arrow.X) || !std::isfinite(arrow.Y)) {
        return;
    }
    const int rim = std::clamp(style.Rim, 0, 4);
    const double reach = std::max(style.Length, 2.0 * style.HalfWidth) / 2.0 + rim + 2.0;
    // Clamped in double before converting: an arrowhead far off the surface draws nothing.
    const double limit = 1.0e6;
    const int x0 = static_cast<int>(std::floor(std::clamp(arrow.X - reach, -limit, limit)));
    const int x1 = static_cast<int>(std::ceil(std::clamp(arrow.X + reach, -limit, limit)));
    const int y0 = static_cast<int>(std::floor(std::clamp(arrow.Y - reach, -limit, limit)));
    const int y1 = static_cast<int>(std::ceil(std::clamp(arrow.Y + reach, -limit, limit)));
    if (x1 < 0 || x0 >= width || y1 < 0 || y0 >= height) {
        return;
    }
    // The arrowhead's pixels in its box, then the rim: every pixel within Rim pixels (across or
    // along a row or column, or diagonally) of one of them that is not one itself.
    const int boxWidth = x1 - x0 + 1;
    const int boxHeight = y1 - y0 + 1;
    std::vector<uint8_t> inside(static_cast<size_t>(boxWidth) * static_cast<size_t>(boxHeight), 0);
    for (int y = 0; y < boxHeight; ++y) {
        for (int x = 0; x < boxWidth; ++x) {
            inside[static_cast<size_t>(y * boxWidth + x)] =
                InsideArrowhead(x0 + x - arrow.X, y0 + y - arrow.Y, arrow, style) ? 1 : 0;
        }
    }
    const auto isInside = [&](int x, int y) {
        return x >= 0 && x < boxWidth && y >= 0 && y < boxHeight && inside[static_cast<size_t>(y * boxWidth + x)] != 0;
    };
    for (int y = 0; y < boxHeight; ++y) {
        const int row = y0 + y;
        if (row < 0 || row >= height) {
            continue;
        }
        TFColor* pixels = bmp.Pixels24(bmp.Height() > 0 ? height - 1 - row : row);
        for (int x = 0; x < boxWidth; ++x) {
            const int column = x0 + x;
            if (column < 0 || column >= width) {
                continue;
            }
            if (isInside(x, y)) {
                pixels[column] = style.Ink;
                continue;
            }
            bool nearInk = false;
            for (int dy = -rim; dy <= rim && !nearInk; ++dy) {
                for (int dx = -rim; dx <= rim && !nearInk; ++dx) {
                    nearInk = isInside(x + dx, y + dy);
                }
            }
            if (nearInk) {
                pixels[column] = style.RimColour;
            }
        }
    }
}
