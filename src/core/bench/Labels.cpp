// Labels on the bench, shown while ShowLabels() is on: N and S, the currents' symbols, arrowheads
// on the uniform field's edges (all above the sources, below the compasses), and arrowheads along
// the field lines (with the field-line layer, so under every object and in the cached
// backgrounds). With labels off nothing here runs and every frame is as without them.
//
// Thread: the render thread, inside the frame composition.
#include "bench/MagnetBench.h"

#include "layers/FieldArrows.h"
#include "layers/SourceLabels.h"
#include "objects/ExperimentalObject.h"
#include "objects/MagneticObject.h"
#include "raster/FastDIB.h"

#include <cmath>
#include <vector>

namespace {

constexpr TFColor Black = MakeFColor(0, 0, 0);
constexpr TFColor White = MakeFColor(255, 255, 255);

// Arrowheads along field lines: black with a white rim, which shows on the map's dark greens; for
// a projector larger, on the ink surface that is laid over the frame in the lines' own colour.
constexpr TArrowStyle LineArrow{12.0, 5.0, Black, White, 1};
constexpr TArrowStyle ProjectorLineArrow{15.0, 7.0, Black, White, 0};
// Arrowheads on the uniform field's edges, larger: they stand for the field of the whole bench.
constexpr TArrowStyle EdgeArrow{16.0, 7.0, Black, White, 2};
constexpr TArrowStyle ProjectorEdgeArrow{20.0, 9.0, Black, White, 2};

// Arrowheads keep this far from every object (pixels).
constexpr double ArrowClearance = 8.0;

} // namespace

bool TMagnetBench::NearObject(double x, double y, double pad, const TExperimentalObject* except) const
{
    for (const auto& object : MO) {
        if (object.get() == except) {
            continue;
        }
        if (object->IsCompass()) {
            // The case is a disc of radius 16 around the middle of its 32 x 32 box.
            const double dx = x - (object->Left() + object->Width() / 2.0);
            const double dy = y - (object->Top() + object->Height() / 2.0);
            const double reach = object->Width() / 2.0 + pad;
            if (dx * dx + dy * dy <= reach * reach) {
                return true;
            }
            continue;
        }
        const TMagneticObject* source = object->AsMagnetic();
        if (source == nullptr || source->MagWidth() <= 0 || source->MagHeight() <= 0) {
            continue; // the uniform field has no rectangle
        }
        double lx = x;
        double ly = y;
        source->DoInRotation(lx, ly);
        if (std::fabs(lx) <= source->MagHalfWidth() + pad && std::fabs(ly) <= source->MagHalfHeight() + pad) {
            return true;
        }
    }
    return false;
}

void TMagnetBench::DrawLabels(TFastDIB& BMP)
{
    const bool projector = FFrameLabelsProjector;
    std::vector<TSourceLabel> labels;
    for (const auto& object : MO) {
        TMagneticObject* source = object->AsMagnetic();
        if (source == nullptr) {
            continue;
        }
        if (source->IsUniformField()) {
            std::vector<TArrowhead> arrows;
            PlaceEdgeArrowheads(BMP.Width(), BMP.AbsHeight(),
                                [source](double x, double y, double& fx, double& fy) {
                                    source->GetCurrentFieldVector(x, y, fx, fy);
                                },
                                arrows);
            for (const TArrowhead& arrow : arrows) {
                DrawArrowhead(BMP, arrow, projector ? ProjectorEdgeArrow : EdgeArrow);
            }
            continue;
        }
        labels.clear();
        SourceLabels(*source, labels);
        for (const TSourceLabel& label : labels) {
            // A coil's N and S lie beside it; among stacked coils they would cover the neighbours,
            // and only the outer faces of the stack, the ends of the solenoid, keep theirs.
            if (label.Beside && NearObject(label.X, label.Y, LabelReach(label, projector), object.get())) {
                continue;
            }
            DrawSourceLabel(BMP, label, projector);
        }
    }
}

void TMagnetBench::DrawFieldLineArrowheads(TFastDIB& BMP)
{
    // The uniform field's own arrowheads down the edges keep the lines' ones out of the strips they
    // stand in, so that the lines entering from the left do not each get a second, smaller
    // arrowhead there.
    std::vector<TArrowhead> edgeArrows;
    for (const auto& object : MO) {
        TMagneticObject* source = object->AsMagnetic();
        if (source != nullptr && source->IsUniformField()) {
            PlaceEdgeArrowheads(BMP.Width(), BMP.AbsHeight(),
                                [source](double x, double y, double& fx, double& fy) {
                                    source->GetCurrentFieldVector(x, y, fx, fy);
                                },
                                edgeArrows);
        }
    }
    const auto blocked = [&](double x, double y) {
        for (const TArrowhead& edge : edgeArrows) {
            if (std::fabs(edge.X - x) < FieldArrows::MinGap) {
                return true;
            }
        }
        return NearObject(x, y, ArrowClearance, nullptr);
    };
    std::vector<TArrowhead> arrows;
    PlaceLineArrowheads(
        FDrawnLines, BMP.Width(), BMP.AbsHeight(),
        [this](double x, double y, double& fx, double& fy) { GetOverallCurrentFieldVector(x, y, fx, fy); }, blocked,
        arrows);
    const TArrowStyle& style = FFrameLabelsProjector ? ProjectorLineArrow : LineArrow;
    for (const TArrowhead& arrow : arrows) {
        DrawArrowhead(BMP, arrow, style);
    }
}
