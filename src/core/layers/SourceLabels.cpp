#include "layers/SourceLabels.h"

#include "objects/MagneticObject.h"
#include "raster/Glyphs.h"
#include "support/Rounding.h"

#include <algorithm>
#include <cmath>

namespace {

using namespace SourceLabelGeometry;

// The source's own field at the local point (lx, ly), turned into local axes.
void OwnLocalField(TMagneticObject& source, double lx, double ly, double& fx, double& fy)
{
    double x = lx;
    double y = ly;
    source.DoOutRotation(x, y);
    fx = 0.0;
    fy = 0.0;
    source.GetCurrentFieldVector(x, y, fx, fy);
    source.DoRotation(fx, fy);
}

TSourceLabel AtLocal(const TMagneticObject& source, TLabelKind kind, double lx, double ly)
{
    source.DoOutRotation(lx, ly);
    TSourceLabel label;
    label.Kind = kind;
    label.X = lx;
    label.Y = ly;
    return label;
}

// The current through the conductor at the local point (cx, 0), read from the field a little
// further out along local x: z = d x F for the offset d from the conductor is negative when the
// field circles it anticlockwise on the screen (y down), that is for a current out of the page.
// The frame's rotation is a rotation, so the sign is the same in local axes.
TLabelKind CurrentAt(TMagneticObject& source, double cx)
{
    const double dx = cx >= 0.0 ? ProbeDistance : -ProbeDistance;
    double fx = 0.0;
    double fy = 0.0;
    OwnLocalField(source, cx + dx, 0.0, fx, fy);
    const double z = dx * fy;
    return z < 0.0 ? TLabelKind::CurrentOut : TLabelKind::CurrentIn;
}

void MagnetLabels(TMagneticObject& source, std::vector<TSourceLabel>& out)
{
    // Beyond the end at local -y the field of an N end points further out, to -y.
    const double end = source.MagHalfHeight();
    double fx = 0.0;
    double fy = 0.0;
    OwnLocalField(source, 0.0, -(end + ProbeDistance), fx, fy);
    const bool northAtMinusY = fy < 0.0;
    const double inset = std::min(MagnetLetterInset, end);
    TSourceLabel minus = AtLocal(source, northAtMinusY ? TLabelKind::North : TLabelKind::South, 0.0, -(end - inset));
    TSourceLabel plus = AtLocal(source, northAtMinusY ? TLabelKind::South : TLabelKind::North, 0.0, end - inset);
    minus.OnMagnet = true;
    plus.OnMagnet = true;
    out.push_back(minus);
    out.push_back(plus);
}

void WireLabels(TMagneticObject& source, std::vector<TSourceLabel>& out)
{
    TSourceLabel label = AtLocal(source, CurrentAt(source, 0.0), 0.0, 0.0);
    label.Radius = WireSymbolRadius;
    out.push_back(label);
}

void CoilLabels(TMagneticObject& source, std::vector<TSourceLabel>& out)
{
    // The two conductors lie 7.5 pixels inside the ends of the rectangle along local x.
    const double a = source.MagHalfWidth() - 7.5;
    for (const double cx : {a, -a}) {
        TSourceLabel label = AtLocal(source, CurrentAt(source, cx), cx, 0.0);
        label.Radius = CoilSymbolRadius;
        out.push_back(label);
    }
    // Between the conductors the field runs along the coil's axis, local y, and leaves at N.
    double fx = 0.0;
    double fy = 0.0;
    OwnLocalField(source, 0.0, 0.0, fx, fy);
    const bool northAtPlusY = fy > 0.0;
    TSourceLabel plus = AtLocal(source, northAtPlusY ? TLabelKind::North : TLabelKind::South, 0.0, FaceGap);
    TSourceLabel minus = AtLocal(source, northAtPlusY ? TLabelKind::South : TLabelKind::North, 0.0, -FaceGap);
    plus.Beside = true;
    minus.Beside = true;
    out.push_back(plus);
    out.push_back(minus);
}

TTextStyle LetterStyle(const TSourceLabel& label, bool projector)
{
    TTextStyle style;
    // Capitals 21 pixels tall: they fit across a magnet's 30-pixel width with their rim.
    style.Scale = 3;
    style.HasHalo = true;
    style.HaloWidth = projector || !label.OnMagnet ? 2 : 1;
    // Light letters with a dark rim on the red bar; dark letters with a light rim beside a coil,
    // where the background is white, the map or field lines.
    style.Ink = label.OnMagnet ? MakeFColor(255, 255, 255) : MakeFColor(0, 0, 0);
    style.HaloColour = label.OnMagnet ? MakeFColor(0, 0, 0) : MakeFColor(255, 255, 255);
    return style;
}

// The symbol of a current seen end-on, upright: a disc of radius R with a ring, and a dot (out of
// the page) or a cross (into it). A pixel belongs to a part when its centre lies inside it.
void DrawCurrentSymbol(TFastDIB& bmp, const TSourceLabel& label, bool projector)
{
    const bool out = label.Kind == TLabelKind::CurrentOut;
    const double radius = label.Radius;
    const double ring = projector ? 3.0 : 2.0;
    const double dot = radius * 0.32;
    const double arm = radius - ring - 2.0;         // half the length of each stroke of the cross
    const double stroke = projector ? 1.7 : 1.3;    // half the thickness of a stroke
    // The colours the plus and minus discs had: red out of the page, blue into it; black and
    // heavier for a projector.
    const TFColor ink = projector ? MakeFColor(0, 0, 0) : out ? MakeFColor(220, 0, 0) : MakeFColor(0, 0, 230);
    const TFColor paper = MakeFColor(255, 255, 255);

    const int width = bmp.Width();
    const int height = bmp.AbsHeight();
    const double limit = 1.0e6;
    if (!std::isfinite(label.X) || !std::isfinite(label.Y) || width <= 0 || height <= 0) {
        return;
    }
    const int x0 = static_cast<int>(std::floor(std::clamp(label.X - radius - 1.0, -limit, limit)));
    const int x1 = static_cast<int>(std::ceil(std::clamp(label.X + radius + 1.0, -limit, limit)));
    const int y0 = static_cast<int>(std::floor(std::clamp(label.Y - radius - 1.0, -limit, limit)));
    const int y1 = static_cast<int>(std::ceil(std::clamp(label.Y + radius + 1.0, -limit, limit)));
    for (int y = std::max(y0, 0); y <= std::min(y1, height - 1); ++y) {
        TFColor* row = bmp.Pixels24(bmp.Height() > 0 ? height - 1 - y : y);
        for (int x = std::max(x0, 0); x <= std::min(x1, width - 1); ++x) {
            const double dx = x + 0.5 - label.X;
            const double dy = y + 0.5 - label.Y;
            // Each circle is taken half a pixel's worth smaller in r^2 (r^2 <= R^2 - R / 2), which
            // leaves out the lone pixel a whole-pixel centre would put at each of its four tips.
            const double r2 = dx * dx + dy * dy;
            if (r2 > radius * radius - radius / 2.0) {
                continue;
            }
            const double inner = radius - ring;
            bool inked = r2 > inner * inner - inner / 2.0;
            if (out) {
                inked = inked || r2 <= dot * dot;
            } else {
                // The strokes along the two diagonals: 1/sqrt(2) of |dx -+ dy| is the distance to each.
                const double toFirst = std::fabs(dx - dy) * 0.70710678118654752;
                const double toSecond = std::fabs(dx + dy) * 0.70710678118654752;
                const double alongFirst = std::fabs(dx + dy) * 0.70710678118654752;
                const double alongSecond = std::fabs(dx - dy) * 0.70710678118654752;
                inked = inked || (toFirst <= stroke && alongFirst <= arm) || (toSecond <= stroke && alongSecond <= arm);
            }
            row[x] = inked ? ink : paper;
        }
    }
}

} // namespace

void SourceLabels(TMagneticObject& source, std::vector<TSourceLabel>& out)
{
    switch (source.Kind()) {
    case TObjectKind::Magnet:
        MagnetLabels(source, out);
        break;
    case TObjectKind::Wire:
        WireLabels(source, out);
        break;
    case TObjectKind::Coil:
    case TObjectKind::Motor:
        CoilLabels(source, out);
        break;
    case TObjectKind::UniformField:
    case TObjectKind::Compass:
        break;
    }
}

void DrawSourceLabel(TFastDIB& bmp, const TSourceLabel& label, bool projector)
{
    switch (label.Kind) {
    case TLabelKind::North:
    case TLabelKind::South: {
        if (!std::isfinite(label.X) || !std::isfinite(label.Y)) {
            return;
        }
        // Letters sit on whole pixels; far off the surface they draw nothing.
        constexpr int32_t FarOff = 1 << 24;
        const int x = RoundHalfEvenClamped(label.X, -FarOff, FarOff);
        const int y = RoundHalfEvenClamped(label.Y, -FarOff, FarOff);
        DrawTextCentred(bmp, x, y, label.Kind == TLabelKind::North ? "N" : "S", LetterStyle(label, projector));
        break;
    }
    case TLabelKind::CurrentOut:
    case TLabelKind::CurrentIn:
        DrawCurrentSymbol(bmp, label, projector);
        break;
    }
}

double LabelReach(const TSourceLabel& label, bool projector)
{
    if (label.Kind == TLabelKind::CurrentOut || label.Kind == TLabelKind::CurrentIn) {
        return label.Radius;
    }
    const TTextStyle style = LetterStyle(label, projector);
    return Glyphs::Ascent * style.Scale / 2.0 + style.HaloWidth;
}
