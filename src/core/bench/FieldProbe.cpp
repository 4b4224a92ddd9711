// The field probe: the exact field at one bench point, shown as an arrow at that point and a
// read-out of strength and direction in a corner of the frame, large enough to read across a
// classroom. The renderer prints the same reading (--probe).
//
// Thread: ReadField runs wherever the scene may be read (the user-interface thread inside a
// command, the render thread while drawing); DrawProbe runs in the render thread.
#include "bench/MagnetBench.h"

#include "bench/ProbeReadout.h"
#include "raster/FastDIB.h"
#include "raster/FastDraw.h"
#include "raster/Glyphs.h"
#include "support/Rounding.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace {

constexpr TFColor Black{0, 0, 0};
constexpr TFColor White{255, 255, 255};
// Magenta: apart from the yellow of field lines in projector colours, the map's greens and the red
// of the magnets; with its black rim it reads on white too.
constexpr TFColor ProbeInk = MakeFColor(255, 40, 255);
constexpr TFColor DialGrey = MakeFColor(150, 150, 150);
constexpr TFColor DialArrow = MakeFColor(200, 0, 0);

// The text's scale (surface pixels per font pixel) on a bench of width x height: a capital 21
// pixels tall on the default 753 x 606 bench, 28 from 800 pixels on the shorter side up.
int ReadoutScale(int width, int height) { return std::clamp(std::min(width, height) / 200, 2, 4); }

// An anti-aliased line drawn once for every offset within `radius` (the corners of the square left
// out from 2 up), which makes it 2 radius + 1 pixels wide.
void WideLine(TFastDIB& bmp, int x1, int y1, int x2, int y2, int radius, TFColor c)
{
    for (int dy = -radius; dy <= radius; ++dy) {
        for (int dx = -radius; dx <= radius; ++dx) {
            if (radius >= 2 && std::abs(dx) == radius && std::abs(dy) == radius) {
                continue;
            }
            SmoothLine(bmp, x1 + dx, y1 + dy, x2 + dx, y2 + dy, c);
        }
    }
}

struct TArrowPoints {
    TPoint Tail, Tip, Left, Right;
};

// An arrow of `length` pixels from (x, y) along the unit vector (ux, uy), with a head of `head`.
TArrowPoints ArrowFrom(double x, double y, double ux, double uy, double length, double head)
{
    const double tipX = x + ux * length;
    const double tipY = y + uy * length;
    const double backX = tipX - ux * head;
    const double backY = tipY - uy * head;
    const double wing = head * 0.5;
    TArrowPoints a;
    a.Tail = TPoint{RoundHalfEven(x), RoundHalfEven(y)};
    a.Tip = TPoint{RoundHalfEven(tipX), RoundHalfEven(tipY)};
    a.Left = TPoint{RoundHalfEven(backX - uy * wing), RoundHalfEven(backY + ux * wing)};
    a.Right = TPoint{RoundHalfEven(backX + uy * wing), RoundHalfEven(backY - ux * wing)};
    return a;
}

void DrawArrow(TFastDIB& bmp, const TArrowPoints& a, int radius, TFColor c)
{
    WideLine(bmp, a.Tail.X, a.Tail.Y, a.Tip.X, a.Tip.Y, radius, c);
    WideLine(bmp, a.Tip.X, a.Tip.Y, a.Left.X, a.Left.Y, radius, c);
    WideLine(bmp, a.Tip.X, a.Tip.Y, a.Right.X, a.Right.Y, radius, c);
}

} // namespace

TFieldReading TMagnetBench::ReadField(double x, double y)
{
    TFieldReading reading;
    GetOverallCurrentFieldVector(x, y, reading.Bx, reading.By);
    reading.Strength = std::sqrt(reading.Bx * reading.Bx + reading.By * reading.By);
    return reading;
}

std::string FormatFieldStrength(double strength)
{
    if (!(strength > 0.0)) {
        return "0";
    }
    if (strength >= 999999.5) {
        return ">999999";
    }
    // Decimals for three significant digits: none from 100 up, one from 10, two in [1, 10) and one
    // more for each factor of ten below; at most 12.
    int decimals = 0;
    if (strength < 10.0) {
        decimals = 2;
        double bound = 1.0;
        while (strength < bound && decimals < 12) {
            bound /= 10.0;
            ++decimals;
        }
    } else if (strength < 100.0) {
        decimals = 1;
    }
    double scale = 1.0;
    for (int i = 0; i < decimals; ++i) {
        scale *= 10.0;
    }
    // At most 999999.5 x 10^0 or 10 x 10^12 (the 13th digit rounds): within 64 bits either way.
    const double scaled = std::nearbyint(strength * scale);
    const auto units = static_cast<int64_t>(std::min(scaled, 1e15));
    std::string digits = std::to_string(units);
    if (decimals == 0) {
        return digits;
    }
    if (digits.size() <= static_cast<size_t>(decimals)) {
        digits.insert(0, static_cast<size_t>(decimals) + 1 - digits.size(), '0');
    }
    digits.insert(digits.size() - static_cast<size_t>(decimals), 1, '.');
    return digits;
}

int FieldDirectionDegrees(double bx, double by)
{
    if (bx == 0.0 && by == 0.0) {
        return -1;
    }
    if (!std::isfinite(bx) || !std::isfinite(by)) {
        return -1;
    }
    const double degrees = std::atan2(-by, bx) * (180.0 / std::numbers::pi);
    int whole = RoundHalfEven(degrees);
    if (whole < 0) {
        whole += 360;
    }
    return whole % 360;
}

TProbeReadout MakeProbeReadout(double bx, double by, double strength)
{
    TProbeReadout readout;
    readout.Strength = "B = " + FormatFieldStrength(strength);
    const int degrees = FieldDirectionDegrees(bx, by);
    readout.Direction = degrees < 0 ? std::string("-") : std::to_string(degrees) + "\u00B0";
    return readout;
}

void TMagnetBench::DrawProbe(TFastDIB& BMP)
{
    // One reading of the three values; the window may move the probe while this frame is drawn.
    if (!FProbeOn.load() || !FProbeInside.load()) {
        return;
    }
    const int32_t px = FProbeX.load();
    const int32_t py = FProbeY.load();
    const int width = BMP.Width();
    const int height = BMP.AbsHeight();
    if (width <= 0 || height <= 0 || px < 0 || py < 0 || px >= width || py >= height) {
        return;
    }
    const TFieldReading field = ReadField(px, py);
    const int scale = ReadoutScale(width, height);
    const int degrees = FieldDirectionDegrees(field.Bx, field.By);
    double ux = 0.0;
    double uy = 0.0;
    if (degrees >= 0) {
        ux = field.Bx / field.Strength;
        uy = field.By / field.Strength;
    }

    // The arrow: a fixed length along the field (its strength is in the read-out: over the bench
    // it spans many powers of ten), on a black edge so it reads on white, on the map and across
    // black lines. The point itself is a ring.
    if (degrees >= 0) {
        const TArrowPoints arrow = ArrowFrom(px, py, ux, uy, 18.0 * scale, 6.0 * scale);
        DrawArrow(BMP, arrow, 2, Black);
        DrawArrow(BMP, arrow, 1, ProbeInk);
    }
    BMP.SetPen(PenSolid, 2, FColorToColorRef(Black));
    BMP.SetBrush(BrushSolid, 0, FColorToColorRef(ProbeInk));
    BMP.Ellipse(px - 5, py - 5, px + 6, py + 6);

    // The read-out: a white panel with a black border, the two lines of text and a dial whose grey
    // spoke marks 0 degrees (to the right) and whose red arrow points along the field.
    const TProbeReadout readout = MakeProbeReadout(field.Bx, field.By, field.Strength);
    const TTextSize first = MeasureText(readout.Strength, scale);
    const TTextSize second = MeasureText(readout.Direction, scale);
    // Wide enough for "B = 0.000123", so that the panel keeps its size as the probe moves.
    const int textWidth = std::max({first.Width, second.Width, MeasureText("B = 0.000000", scale).Width});
    const int pad = 3 * scale;
    const int lineGap = 2 * scale;
    const int textHeight = first.Height + lineGap + second.Height;
    const int dial = textHeight;
    const int panelWidth = pad + textWidth + pad + dial + pad;
    const int panelHeight = pad + textHeight + pad;
    const int margin = 3 * scale;
    // Top left, unless the probe is near that corner: then top right.
    int left = margin;
    const int top = margin;
    if (px < left + panelWidth + 4 * margin && py < top + panelHeight + 4 * margin) {
        left = std::max(margin, width - margin - panelWidth);
    }
    BMP.SetPen(PenSolid, 2, FColorToColorRef(Black));
    BMP.SetBrush(BrushSolid, 0, FColorToColorRef(White));
    BMP.Rectangle(left, top, left + panelWidth, top + panelHeight);

    TTextStyle style;
    style.Scale = scale;
    style.Ink = Black;
    DrawText(BMP, left + pad, top + pad, readout.Strength, style);
    DrawText(BMP, left + pad, top + pad + first.Height + lineGap, readout.Direction, style);

    const int dialLeft = left + pad + textWidth + pad;
    const int dialTop = top + pad;
    const int centreX = dialLeft + dial / 2;
    const int centreY = dialTop + dial / 2;
    const int radius = dial / 2;
    BMP.SetPen(PenSolid, 2, FColorToColorRef(Black));
    BMP.SetBrush(BrushHollow, 0, FColorToColorRef(White));
    BMP.Ellipse(dialLeft, dialTop, dialLeft + dial, dialTop + dial);
    WideLine(BMP, centreX, centreY, centreX + radius - 2, centreY, 0, DialGrey);
    if (degrees >= 0) {
        const double length = radius - 3.0;
        DrawArrow(BMP, ArrowFrom(centreX, centreY, ux, uy, length, length * 0.4), 1, DialArrow);
    }
}
