// One frame of the bench: the scene advances (magnetisation, motion), then the picture is built from
// layers, bottom to top:
//   1. white background or the field-strength map
//   2. field lines
//   3. field grid                      -> snapshot into FilingsAddBMP
//   4. iron filings                    -> snapshot into CompassMoveBMP
//   5. objects that are not compasses, in list order
//   6. compasses, in list order
//   7. the bin icon, late in an object drag
//   8. the rubber-band rectangle
// The two snapshots are the cached backgrounds that a compass drag, a rubber band and filings
// editing reuse instead of recomputing the field layers. They are refreshed only by a full
// composition of a still scene, so during a drag or with motion on they keep the last still frame.
//
// Thread: the render thread, while the user-interface thread does not change the scene.
#include "bench/MagnetBench.h"

#include "objects/ExperimentalObject.h"
#include "objects/MagneticObject.h"
#include "raster/DashedOutline.h"
#include "raster/FastDIB.h"
#include "raster/FastDraw.h"
#include "support/Rounding.h"
#include "support/WorkerPool.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr TFColor White{255, 255, 255};

// The bin's distance to the right and bottom edges of the frame, in pixels.
constexpr int BinMargin = 4;
// The size the bin area assumes when no icon has been handed over (the window's icons are 44 x 44).
constexpr int DefaultBinIconSide = 44;
// The bin appears only after the big move has lasted longer than this, in milliseconds.
constexpr uint32_t BinDelayMs = 500;

// The look of the selection: dashes of black and of a strong yellow, each SelectionDash steps long,
// so that one of the two stands out on white, on the map's dark green and over black field lines
// (and on a projector). The outline runs SelectionMargin pixels outside a selected source's
// rectangle with a pen of SelectionThickness pixels; the rubber band uses a pen of BandThickness.
constexpr TFColor SelectionInk = MakeFColor(0, 0, 0);
constexpr TFColor SelectionPaper = MakeFColor(255, 214, 0);
constexpr int SelectionDash = 8;
constexpr int SelectionMargin = 8;
constexpr int SelectionThickness = 3;
constexpr int BandThickness = 3;

bool SameSize(const TFastDIB& a, const TFastDIB& b)
{
    return a.Width() == b.Width() && a.Height() == b.Height();
}

// Copies the whole of `source` onto `target` at (0, 0), clipped to `target`.
void CopyWhole(TFastDIB& target, const TFastDIB& source)
{
    target.CopyRect(source, 0, 0, source.Width(), source.Height(), 0, 0);
}

// Makes `cache` an exact copy of `frame`: created if absent, resized if its size differs.
void Snapshot(const TFastDIB& frame, std::unique_ptr<TFastDIB>& cache)
{
    if (!cache) {
        cache = std::make_unique<TFastDIB>();
    }
    if (!SameSize(*cache, frame)) {
        cache->SetSize(frame.Width(), frame.Height(), 24);
    }
    CopyWhole(*cache, frame);
}

} // namespace

void TMagnetBench::DrawBitmap(TFastDIB& BMP, double TickCount, bool NeedOnlyCompassRedraw)
{
    // A work area of no pixels (a minimised window) gets no frame at all: the scene does not
    // advance, and neither the caches nor the drawn size (the field cache's size and the bounds of
    // motion) take on a zero size that later frames would index.
    if (BMP.Width() <= 0 || BMP.Height() <= 0) {
        return;
    }

    const bool movementOn = AdvanceScene(TickCount);
    ComposeFrame(BMP, movementOn, NeedOnlyCompassRedraw);
}

bool TMagnetBench::AdvanceScene(double TickCount)
{
    // The window may switch motion at any moment; one frame works with one reading.
    const bool movementOn = FMovementON;

    UpdateMagnetisation();
    // Motion pauses while a rubber band is drawn. Slow motion divides the step's length, after the
    // frame time is bounded to 1 to 6 ticks: a 16 ms frame at half speed is a step of half a tick.
    // The divisor is 1, 2 or 4, so the division is exact and full speed is the step it always was.
    if (movementOn && !FNeedFocusRect) {
        DoMotionStep(TickCountToTicks(TickCount) / static_cast<double>(FTimeScaleDivisor.load()));
    }
    return movementOn;
}

void TMagnetBench::ComposeFrame(TFastDIB& BMP, bool movementOn, bool NeedOnlyCompassRedraw)
{
    if (BMP.Width() <= 0 || BMP.Height() <= 0) {
        return;
    }
    ReleaseOversizedScratch(static_cast<int64_t>(BMP.Width()) * BMP.Height());
    FFrameProjector = FProjectorColours.load();
    // The bench learns its size from the frame: one narrower or lower than the last brings every
    // object whose centre it would leave off back onto its edge before anything is drawn.
    if (FLastDrawnWidth > 0 && FLastDrawnHeight > 0 &&
        (BMP.Width() < FLastDrawnWidth || BMP.Height() < FLastDrawnHeight)) {
        KeepCentresOnBench(BMP.Width(), BMP.Height(), false);
    }
    const bool moving = FMouseDown || FOMouseDown || movementOn;
    FFrameLabels = FShowLabels.load();
    FFrameLabelsProjector = FProjectorColours.load();

    const bool draggingCompass = FOMouseDown && FMouseSender != nullptr && FMouseSender->IsCompass();
    if (NeedOnlyCompassRedraw || FNeedFocusRect || draggingCompass) {
        // Objects on the background of the last still frame. A cache of another size (the work
        // area was resized since) is rebuilt first, so that no stale edge is copied.
        if (!CompassMoveBMP || !SameSize(*CompassMoveBMP, BMP) ||
            (movementOn && FNeedUpdateForFocusRectangleWhenMoving)) {
            BuildLayerCache(BMP, CompassMoveBMP, true);
        }
        FNeedUpdateForFocusRectangleWhenMoving = false;
        CopyWhole(BMP, *CompassMoveBMP);
    } else if (FMouseDown && FMouseSender == nullptr && (FIsAddingFilings || FIsRemovingFilings)) {
        // Filings editing: the field layers from the cache, then every filing again, so that new
        // ones show at once and erased ones vanish at once. The cache is built without the
        // filings; with them baked in, erased filings would stay visible.
        if (!FilingsAddBMP || !SameSize(*FilingsAddBMP, BMP)) {
            BuildLayerCache(BMP, FilingsAddBMP, false);
        }
        CopyWhole(BMP, *FilingsAddBMP);
        if (FHasIronFilings && FFrameProjector) {
            DrawProjectorFilings(BMP, moving, FHasFieldMap);
        } else if (FHasIronFilings) {
            DrawFilings(BMP, moving);
        }
    } else {
        ComposeLayers(BMP, moving, FHasFieldMap, FHasFieldLines, FHasGrid, FHasIronFilings);
    }

    PaintObjects(BMP);
    DrawBinIcon(BMP);
    DrawFocusRectangle(BMP);
    DrawProbe(BMP);

    const bool firstSize = FLastDrawnWidth <= 0 || FLastDrawnHeight <= 0;
    FLastDrawnWidth = BMP.Width();
    FLastDrawnHeight = BMP.Height();
    if (firstSize) {
        // Objects placed before the bench had a size are known to lie on it once it has one.
        for (const auto& object : MO) {
            if (object->PlacedOffBench() && CentreOnBench(*object, FLastDrawnWidth, FLastDrawnHeight)) {
                object->SetPlacedOffBench(false);
            }
        }
    }
    if (FullCacheFieldLUT.empty()) {
        BuildFullCacheFieldLUT();
    }
}

void TMagnetBench::ReleaseOversizedScratch(int64_t pixels)
{
    // These buffers only grow while frames use them, so after a large work area they would stay at
    // its size for good. Their contents are rewritten before every read (the move cache at the
    // next press), so freeing them changes no picture; below half, the memory is worth more than
    // the reallocation, and a window resized by a little is never reallocated.
    if (pixels >= FScratchPixels / 2) {
        FScratchPixels = std::max(FScratchPixels, pixels);
        return;
    }
    FScratchPixels = pixels;
    std::vector<TPoint>().swap(FGridPoints);
    std::vector<TFColor>().swap(FMapColours);
    FInkBMP.reset();
    std::vector<uint8_t>().swap(FInkCore);
    std::vector<uint8_t>().swap(FInkEdge);
    if (!FOMouseDown) {
        std::vector<TFieldLUT>().swap(MoveCacheFieldLUT);
        FMoveCacheWidth = 0;
        FMoveCacheHeight = 0;
    }
}

void TMagnetBench::FillBackground(TFastDIB& BMP, TFColor Colour)
{
    // GradientRect with four equal corners fills every row of the surface with the one colour; the
    // rows are independent, so they are filled on all cores. A surface whose height is not
    // positive is left to GradientRect, which then fills nothing.
    const int width = BMP.Width();
    const int height = BMP.Height();
    if (width <= 0 || height <= 0) {
        GradientRect(BMP, 0, 0, width, height, Colour, Colour, Colour, Colour);
        return;
    }
    // A grey (white above all) is one byte repeated, which memset writes many bytes at a time; any
    // other colour is written pixel by pixel into a chunk's first row, which the chunk's other rows
    // copy. The same bytes either way.
    const size_t rowBytes = static_cast<size_t>(width) * sizeof(TFColor);
    const bool grey = Colour.r == Colour.g && Colour.g == Colour.b;
    ParallelFor(height, [&](int begin, int end) {
        const TFColor* first = BMP.Pixels24(begin);
        for (int row = begin; row < end; ++row) {
            TFColor* pixels = BMP.Pixels24(row);
            if (grey) {
                std::memset(reinterpret_cast<uint8_t*>(pixels), Colour.r, rowBytes);
            } else if (row == begin) {
                std::fill(pixels, pixels + width, Colour);
            } else {
                std::memcpy(reinterpret_cast<uint8_t*>(pixels), reinterpret_cast<const uint8_t*>(first), rowBytes);
            }
        }
    });
}

std::vector<double> TMagnetBench::StillLayerInputs(const TFastDIB& BMP, bool HasFieldMap, bool HasFieldLines,
                                                   bool HasGrid, bool HasIronFilings) const
{
    std::vector<double> inputs = {static_cast<double>(BMP.Width()), static_cast<double>(BMP.Height()),
                                  HasFieldMap ? 1.0 : 0.0, HasFieldLines ? 1.0 : 0.0, HasGrid ? 1.0 : 0.0,
                                  HasIronFilings ? 1.0 : 0.0, FFrameProjector ? 1.0 : 0.0};
    for (const auto& object : MO) {
        inputs.insert(inputs.end(), {static_cast<double>(object->Kind()), static_cast<double>(object->Left()),
                                     static_cast<double>(object->Top()), static_cast<double>(object->Width()),
                                     static_cast<double>(object->Height())});
        const TMagneticObject* source = object->AsMagnetic();
        if (source == nullptr) {
            continue;
        }
        const TFieldKernelSource field = source->DescribeForKernels();
        if (field.Kind == TFieldKernelKind::None) {
            return {};
        }
        inputs.insert(inputs.end(),
                      {source->Rotation(), source->CentreX(), source->CentreY(), source->Cos(), source->Sin(),
                       source->LeftFloat(), source->TopFloat(), source->RotationFloat(),
                       static_cast<double>(source->MagWidth()), static_cast<double>(source->MagHeight()),
                       source->LinesAreLoops() ? 1.0 : 0.0, source->IsMagneticSource() ? 1.0 : 0.0,
                       static_cast<double>(field.Kind), field.A, field.B, field.Strength, field.Current,
                       field.Flipped ? 1.0 : 0.0});
    }
    inputs.push_back(static_cast<double>(Filings.size()));
    for (const TPoint& filing : Filings) {
        inputs.push_back(filing.X);
        inputs.push_back(filing.Y);
    }
    return inputs;
}

void TMagnetBench::ComposeLayers(TFastDIB& BMP, bool Quick, bool HasFieldMap, bool HasFieldLines, bool HasGrid,
                                 bool HasIronFilings)
{
    // A still frame drawn from exactly what the cached still layers were drawn from gets them by a
    // copy. Not with the map on a surface of odd width and height: the map leaves its bottom-right
    // pixel as the previous frame left it, which the cache cannot know.
    std::vector<double> inputs;
    if (!Quick) {
        inputs = StillLayerInputs(BMP, HasFieldMap, HasFieldLines, HasGrid, HasIronFilings);
        if (!inputs.empty()) {
            // Labels put arrowheads on the field lines.
            inputs.push_back(FFrameLabels ? 1.0 : 0.0);
            inputs.push_back(FFrameLabelsProjector ? 1.0 : 0.0);
        }
        const bool oddCorner = HasFieldMap && (BMP.Width() & 1) != 0 && (BMP.Height() & 1) != 0;
        if (!inputs.empty() && !oddCorner && CompassMoveBMP && FilingsAddBMP && SameSize(*CompassMoveBMP, BMP) &&
            SameSize(*FilingsAddBMP, BMP) && inputs.size() == FStillLayerInputs.size() &&
            std::memcmp(inputs.data(), FStillLayerInputs.data(), inputs.size() * sizeof(double)) == 0) {
            CopyWhole(BMP, *CompassMoveBMP);
            ++StillLayersReusedCount;
            return;
        }
        FStillLayerInputs.clear();
    }
    if (HasFieldMap) {
        DrawFieldMap(BMP, Quick);
    } else {
        FillBackground(BMP, White);
    }
    if (FFrameProjector) {
        DrawProjectorFieldLayers(BMP, Quick, HasFieldMap, HasFieldLines, HasGrid);
    } else {
        if (HasFieldLines) {
            DrawFieldLines(BMP);
        }
        if (HasGrid) {
            DrawGrid(BMP, Quick);
        }
    }
    // Only a still scene refreshes the caches: while something moves, they keep the last still
    // frame, which is what the cached paths want to show.
    if (!Quick) {
        Snapshot(BMP, FilingsAddBMP);
    }
    if (HasIronFilings && FFrameProjector) {
        DrawProjectorFilings(BMP, Quick, HasFieldMap);
    } else if (HasIronFilings) {
        DrawFilings(BMP, Quick);
    }
    if (!Quick) {
        Snapshot(BMP, CompassMoveBMP);
        FStillLayerInputs = std::move(inputs);
    }
}

void TMagnetBench::BuildLayerCache(TFastDIB& BMP, std::unique_ptr<TFastDIB>& Cache, bool IncludeFilings)
{
    if (!Cache) {
        Cache = std::make_unique<TFastDIB>();
    }
    if (!SameSize(*Cache, BMP)) {
        Cache->SetSize(BMP.Width(), BMP.Height(), 24);
    }
    // Quick is true, so this composition refreshes neither cache (it is drawing into one of them);
    // what it leaves in the cache is no longer the still layers.
    FStillLayerInputs.clear();
    ComposeLayers(*Cache, true, FHasFieldMap, FHasFieldLines, FHasGrid, IncludeFilings && FHasIronFilings);
}

void TMagnetBench::PaintObjects(TFastDIB& BMP)
{
    // Compasses lie above everything, whatever their place in the list.
    for (const auto& object : MO) {
        if (!object->IsCompass()) {
            object->Paint(BMP);
        }
    }
    if (FFrameLabels) {
        DrawLabels(BMP);
    }
    // The selection's outlines lie above every source, so that one source cannot hide another's;
    // a compass shows its own selection and covers them.
    for (const auto& object : MO) {
        if (object->Selected() && object->IsMagnetic()) {
            DrawSelectionOutline(BMP, *object->AsMagnetic());
        }
    }
    for (const auto& object : MO) {
        if (object->IsCompass()) {
            object->Paint(BMP);
        }
    }
}

void TMagnetBench::DrawSelectionOutline(TFastDIB& BMP, const TMagneticObject& source)
{
    // The source's own rectangle, turned with it, SelectionMargin pixels larger on every side, so
    // the outline hugs the object and leaves the field around it in view. The uniform field has
    // no rectangle and nothing to outline. A source whose box does not reach the frame has no
    // visible outline either; testing the box first keeps the walk short for far-off objects.
    if (source.MagWidth() <= 0 || source.MagHeight() <= 0) {
        return;
    }
    const int64_t reach = SelectionMargin + SelectionThickness;
    if (int64_t{source.Left()} + source.Width() + reach < 0 || int64_t{source.Left()} - reach >= BMP.Width() ||
        int64_t{source.Top()} + source.Height() + reach < 0 || int64_t{source.Top()} - reach >= BMP.AbsHeight()) {
        return;
    }
    const double halfWidth = source.MagWidth() / 2.0 + SelectionMargin;
    const double halfHeight = source.MagHeight() / 2.0 + SelectionMargin;
    const double local[4][2] = {
        {-halfWidth, -halfHeight}, {halfWidth, -halfHeight}, {halfWidth, halfHeight}, {-halfWidth, halfHeight}};
    TPoint corners[4];
    for (int i = 0; i < 4; ++i) {
        double x = local[i][0];
        double y = local[i][1];
        source.DoOutRotation(x, y);
        corners[i] = TPoint{RoundHalfEven(x), RoundHalfEven(y)};
    }
    DashedPolygon(BMP, corners, 4, SelectionThickness, SelectionDash, SelectionInk, SelectionPaper);
}

void TMagnetBench::DrawBinIcon(TFastDIB& BMP)
{
    // The bin area is also the drop area of the gestures, so it follows the frame on every frame.
    const int iconWidth = FGarbageIcon ? FGarbageIcon->Width() : DefaultBinIconSide;
    const int iconHeight = FGarbageIcon ? FGarbageIcon->Height() : DefaultBinIconSide;
    BinIconLeft = BMP.Width() - iconWidth - BinMargin;
    BinIconTop = BMP.Height() - iconHeight - BinMargin;

    FBinIconShown = false;
    if (!FOMouseDown || !OMouseBigMove) {
        return;
    }
    if (TickDifference(TickNow(), OMouseBigMoveStartT) <= BinDelayMs) {
        return;
    }
    const bool overBin = FMouseX > BinIconLeft && FMouseY > BinIconTop;
    const TFastDIB* icon = overBin ? FGarbageIconOpen.get() : FGarbageIcon.get();
    if (icon == nullptr) {
        return;
    }
    // White is the icons' background and is left out.
    icon->TransDraw(BMP, BinIconLeft, BinIconTop, White);
    FBinIconShown = true;
}

void TMagnetBench::DrawFocusRectangle(TFastDIB& BMP)
{
    if (!FNeedFocusRect) {
        return;
    }
    // The selection's two-colour dashes with the outlines' pen and dashes, so the band reads over
    // the grid, the map and the field lines alike.
    DashedRectangle(BMP, FFocusRect, BandThickness, SelectionDash, SelectionInk, SelectionPaper);
}
