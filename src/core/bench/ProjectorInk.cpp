// Projector colours: the field layers thick and in colours a projector keeps visible. Each layer is
// drawn by its own code, unchanged, black on a white ink surface, and laid over the frame with
// CompositeInk. The grid goes first and the field lines above it, so that lines stay in view among
// the streaks; on the map the lines are yellow with a black rim and the streaks pale, and on
// white the lines are dark blue with a white rim that parts them from the grey streaks.
//
// Thread: the render thread, inside the frame composition.
#include "bench/MagnetBench.h"

#include "raster/FastDIB.h"
#include "raster/InkComposite.h"

namespace {

constexpr TFColor Black = MakeFColor(0, 0, 0);
constexpr TFColor White = MakeFColor(255, 255, 255);

// Widths: lines 3 pixels, streaks and filings 2, rims 1 on each side. The streaks on the map are a
// light veil rather than white, so that the map's strength still shows through them.
constexpr TInkStyle LinesOnMap{MakeFColor(255, 228, 0), -1, 1, Black, 1};
constexpr TInkStyle GridOnMap{White, 0, 1, Black, 0, 150};
constexpr TInkStyle FilingsOnMap{MakeFColor(255, 160, 40), 0, 1, Black, 1};
constexpr TInkStyle LinesOnWhite{MakeFColor(0, 40, 200), -1, 1, White, 1};
constexpr TInkStyle GridOnWhite{MakeFColor(125, 125, 125), 0, 1, White, 0};
constexpr TInkStyle FilingsOnWhite{Black, 0, 1, White, 0};

} // namespace

void TMagnetBench::DrawProjectorFieldLayers(TFastDIB& BMP, bool Quick, bool OnMap, bool HasFieldLines, bool HasGrid)
{
    if (!HasFieldLines && !HasGrid) {
        return;
    }
    if (!FInkBMP) {
        FInkBMP = std::make_unique<TFastDIB>();
    }
    if (FInkBMP->Width() != BMP.Width() || FInkBMP->Height() != BMP.Height()) {
        FInkBMP->SetSize(BMP.Width(), BMP.Height(), 24);
    }
    if (HasGrid) {
        FillBackground(*FInkBMP, White);
        DrawGrid(*FInkBMP, Quick);
        CompositeInk(BMP, *FInkBMP, OnMap ? GridOnMap : GridOnWhite, FInkCore, FInkEdge);
    }
    if (HasFieldLines) {
        FillBackground(*FInkBMP, White);
        DrawFieldLines(*FInkBMP);
        CompositeInk(BMP, *FInkBMP, OnMap ? LinesOnMap : LinesOnWhite, FInkCore, FInkEdge);
    }
}

void TMagnetBench::DrawProjectorFilings(TFastDIB& BMP, bool Quick, bool OnMap)
{
    if (Filings.empty()) {
        return;
    }
    if (!FInkBMP) {
        FInkBMP = std::make_unique<TFastDIB>();
    }
    if (FInkBMP->Width() != BMP.Width() || FInkBMP->Height() != BMP.Height()) {
        FInkBMP->SetSize(BMP.Width(), BMP.Height(), 24);
    }
    FillBackground(*FInkBMP, White);
    DrawFilings(*FInkBMP, Quick);
    CompositeInk(BMP, *FInkBMP, OnMap ? FilingsOnMap : FilingsOnWhite, FInkCore, FInkEdge);
}
