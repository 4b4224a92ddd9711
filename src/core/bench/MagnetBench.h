#pragma once

#include "bench/OverlapBroadPhase.h"
#include "fields/FieldKernels.h"
#include "layers/FieldArrows.h"
#include "objects/FieldTypes.h"
#include "raster/Color.h"
#include "support/Tick.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

class TExperimentalObject;
class TMagneticObject;
class TFastDIB;

// One reading of the field probe: the exact field at a bench point and its strength
// sqrt(Bx^2 + By^2), in the scene's own units (the standard uniform field is 0.1). Bench axes: x to
// the right, y downwards.
struct TFieldReading {
    double Bx = 0.0;
    double By = 0.0;
    double Strength = 0.0;
};

// The scene: every object on the work area, the iron filings, the display switches, the state of
// the pointer gesture in progress and the field caches the visualisations read.
//
// Object list MO: in order of addition; it is the z-order (compasses are painted last), the search
// order of a press (the last hit wins) and of a double click (the first source hit wins), and the
// order of every field sum.
//
// Threads: every operation that changes the scene runs in the user-interface thread inside the
// frame loop's synchronized step, while the render thread waits; DrawBitmap and
// BuildFullCacheFieldLUT run in the render thread while the user-interface thread is free. The
// seven switches the window writes directly (field lines, map, grid, filings, adding and removing
// filings, movement) are atomic booleans, read and written whole from both threads.
//
// The members of this class are implemented in several files of this directory and of layers/,
// one concern each.
class TMagnetBench {
public:
    TMagnetBench();
    ~TMagnetBench();

    TMagnetBench(const TMagnetBench&) = delete;
    TMagnetBench& operator=(const TMagnetBench&) = delete;

    // A generous estimate of the memory, in bytes, that drawing every layer on a surface of
    // width x height needs: the surface, both field caches, the layer caches, the grid's streaks,
    // the map's samples and the start-up tables. Callers check it before they allocate.
    static uint64_t MemoryNeeded(int32_t width, int32_t height);

    // The scene a program starts with on a work area of width x height: the grid on, the map and
    // the field lines off, one magnet at the centre, placed directly (no command).
    void PlaceStartScene(int32_t width, int32_t height);

    // ---- scene (MagnetBench.cpp) ----
    void AddMagnet(int32_t X, int32_t Y, double Rotation);
    void AddWire(int32_t X, int32_t Y, bool Flipped);
    void AddSolonoid(int32_t X, int32_t Y, double Rotation);
    void AddMotor(int32_t X, int32_t Y);
    void AddCompass(int32_t X, int32_t Y);
    void ClearAll();
    void ClearFilings();
    void ToggleUniformField(double FieldStrength);
    void FlipUniformField();
    void ObjectOnChanged(TExperimentalObject* Sender);

    // Puts `objects` on the bench in their order in place of every object there, and `filings` in
    // place of the filings: what opening a scene file and undoing a step do. A press in progress
    // is forgotten first; the sources are bound to this bench; the uniform-field switch follows the
    // objects. Switches, the compasses' needles and the bench's edges are left to the caller
    // (ApplyScene). (SceneReplace.cpp)
    void ReplaceObjects(std::vector<std::unique_ptr<TExperimentalObject>> objects, std::vector<TPoint> filings);

    // ---- the keyboard on the bench (KeyGestures.cpp) ----
    // What the keys do to the selection, each the keyboard's form of a pointer gesture and bound
    // by the same rules. None acts while a pointer press is in progress (the press owns the
    // selection and, with motion off, a move cache built for it). Each returns whether it changed
    // the scene.
    // Moves the selection by (dx, dy) bench pixels; what it pushes off the bench comes back onto
    // the edge, as after a drag.
    bool KeyMoveSelection(int32_t dx, int32_t dy);
    // Turns every selected source by `delta` radians about its own centre (positive: clockwise on
    // the screen), as a drag by the handle turns them; compasses keep their place.
    bool KeyTurnSelection(double delta);
    // Takes every selected object off the bench, as a drop into the bin does.
    bool KeyDeleteSelection();
    // Selects every object that a pointer can grab (the invisible uniform field stays out).
    bool KeySelectAll();
    // Selects only the object after the last selected one in list order (before the first
    // selected one when `backwards`), cycling round; with nothing selected, the first (the last).
    // The uniform field is skipped. So the keyboard alone reaches every object.
    bool KeySelectNext(bool backwards);
    bool KeyClearSelection();
    // Whether a pointer press (on an object or on empty bench) has not been released yet.
    bool PressInProgress() const { return FMouseDown || FOMouseDown; }

    // ---- field sums and caches (FieldSums.cpp, FieldCache.cpp) ----
    void GetOverallCurrentFieldVector(double x, double y, double& Fx, double& Fy);
    void GetOverallCurrentFieldVectorQuick(double x, double y, double& Fx, double& Fy);
    void GetOverallCurrentFieldVectorOnlySelectedQuick(double x, double y, double& Fx, double& Fy);
    void GetSourcesCurrentFieldVector(double x, double y, double& Fx, double& Fy);
    void GetOverallDipoleFieldVector(double x, double y, double& Fx, double& Fy);
    void BuildFullCacheFieldLUT();
    void BuildMoveCacheFieldLUT();
    void UpdateMagnetisation();

    // ---- compasses (MagnetBench.cpp) ----
    void CalculateCompass();

    // ---- the field probe (FieldProbe.cpp) ----
    // The exact field of every source at (x, y): the sum a compass whose sample point lies there
    // turns to (CalculateCompass reads it here), the one the probe shows and the renderer prints.
    TFieldReading ReadField(double x, double y);

    // ---- motion (Motion.cpp) ----
    static double TickCountToTicks(double TickCount);
    void DoMotionStep(double ticks);

    // ---- frame composition (FrameComposition.cpp) ----
    void DrawBitmap(TFastDIB& BMP, double TickCount, bool NeedOnlyCompassRedraw);
    // The two halves of DrawBitmap, for a frame loop that skips frames nobody would see.
    // AdvanceScene: the magnetisation update and, with motion on, one motion step; returns the
    // motion switch as it was read for this frame. ComposeFrame: the picture of the scene as it
    // now stands, with that reading; does nothing on a surface without pixels.
    bool AdvanceScene(double TickCount);
    void ComposeFrame(TFastDIB& BMP, bool movementOn, bool NeedOnlyCompassRedraw);

    // ---- the bench's edges (BenchEdges.cpp) ----
    // Whether the centre of `object`, (Left + Width div 2, Top + Height div 2), lies on a bench of
    // width x height pixels: within [0, width] x [0, height], the range CheckWithinBounds keeps.
    static bool CentreOnBench(const TExperimentalObject& object, int32_t width, int32_t height);
    // Moves every object (only the selected ones with selectedOnly) whose centre lies off a bench
    // of width x height by the least amount that puts its centre on it (CheckWithinBounds), then
    // turns the compasses and refreshes the move cache of a press in progress. Returns whether
    // anything moved. Called by a frame drawn smaller than the one before and by a release.
    bool KeepCentresOnBench(int32_t width, int32_t height, bool selectedOnly);

    // ---- pointer gestures (Gestures.cpp) ----
    void PaintBox1MouseDown(int32_t X, int32_t Y, bool HasRightDown, bool HasCtrlDown);
    void PaintBox1MouseMove(int32_t X, int32_t Y, bool HasRightDown);
    void PaintBox1MouseUp(int32_t X, int32_t Y, bool HasShiftDown);
    void DoDoubleClick(int32_t X, int32_t Y);
    void clearSelection();
    // Up to N filings scattered around (X, Y); none beyond MaxFilings.
    void AddFilings(int32_t X, int32_t Y, int32_t N);

    // The most iron filings the bench holds; painting adds none beyond it. A shaker stroke leaves
    // five filings in a 40 x 40 pixel square, so a 1920 x 1080 bench covered edge to edge holds
    // about 6 500 of them: 50 000 is more than seven such coverings, which painting in a class never
    // reaches, while it keeps the memory (8 bytes a filing, twice that in the still-layer key) and
    // a frame's filings (one exact field sum each) bounded however long the pointer paints.
    static constexpr size_t MaxFilings = 50000;

    // ---- properties ----
    bool AddCompassesMode() const { return FAddCompassesMode; }
    void SetAddCompassesMode(bool value) { FAddCompassesMode = value; }
    bool GravityON() const { return FGravityON; }
    void SetGravityON(bool value) { FGravityON = value; }
    bool HasFieldLines() const { return FHasFieldLines.load(); }
    void SetHasFieldLines(bool value) { FHasFieldLines.store(value); }
    bool HasFieldMap() const { return FHasFieldMap.load(); }
    void SetHasFieldMap(bool value) { FHasFieldMap.store(value); }
    bool HasGrid() const { return FHasGrid.load(); }
    void SetHasGrid(bool value) { FHasGrid.store(value); }
    bool HasIronFilings() const { return FHasIronFilings.load(); }
    void SetHasIronFilings(bool value) { FHasIronFilings.store(value); }
    bool HasUniformField() const { return FHasUniformField; }
    void SetHasUniformField(bool value) { FHasUniformField = value; }
    bool IsAddingFilings() const { return FIsAddingFilings.load(); }
    void SetIsAddingFilings(bool value) { FIsAddingFilings.store(value); }
    bool IsRemovingFilings() const { return FIsRemovingFilings.load(); }
    void SetIsRemovingFilings(bool value) { FIsRemovingFilings.store(value); }
    bool MouseDown() const { return FMouseDown; }
    void SetMouseDown(bool value) { FMouseDown = value; }
    bool MovementON() const { return FMovementON.load(); }
    void SetMovementON(bool value) { FMovementON.store(value); }
    bool OMouseDown() const { return FOMouseDown; }
    void SetOMouseDown(bool value) { FOMouseDown = value; }

    // Teaching aids, all off at start (off, every picture is as without them). Set by the window's
    // thread, read by the render thread at the start of a frame.
    // N and S, the current's direction and the field's direction drawn on the bench.
    bool ShowLabels() const { return FShowLabels.load(); }
    void SetShowLabels(bool value) { FShowLabels.store(value); }
    // The field probe: an arrow at ProbePoint() along the field, and a read-out.
    bool ProbeOn() const { return FProbeOn.load(); }
    void SetProbeOn(bool value) { FProbeOn.store(value); }
    // Where the probe reads, in bench pixels; meaningful only while ProbeOn() and ProbeInside().
    int32_t ProbeX() const { return FProbeX.load(); }
    int32_t ProbeY() const { return FProbeY.load(); }
    bool ProbeInside() const { return FProbeInside.load(); }
    void SetProbePoint(int32_t x, int32_t y, bool inside)
    {
        FProbeX.store(x);
        FProbeY.store(y);
        FProbeInside.store(inside);
    }
    // Colours for a projector: thicker lines and streaks, colours that stand out over the map.
    bool ProjectorColours() const { return FProjectorColours.load(); }
    void SetProjectorColours(bool value) { FProjectorColours.store(value); }
    // Slow motion: each motion step covers 1 / TimeScaleDivisor() of the time that really passed;
    // 1 (full speed), 2 or 4.
    int32_t TimeScaleDivisor() const { return FTimeScaleDivisor.load(); }
    void SetTimeScaleDivisor(int32_t value) { FTimeScaleDivisor.store(value == 2 || value == 4 ? value : 1); }

    // The bin icons, handed over by the window right after creation; the bench owns them.
    void SetGarbageIcon(std::unique_ptr<TFastDIB> icon);
    void SetGarbageIconOpen(std::unique_ptr<TFastDIB> icon);
    const TFastDIB* GarbageIcon() const { return FGarbageIcon.get(); }
    const TFastDIB* GarbageIconOpen() const { return FGarbageIconOpen.get(); }

    // The millisecond tick the gestures and the bin delay read; the system clock by default.
    void SetTickSource(TTickSource source) { FTick = source; }
    uint32_t TickNow() const { return FTick.Now(); }

    // Read access for the frame loop, the window, the renderer's state dump and tests.
    const std::vector<std::unique_ptr<TExperimentalObject>>& Objects() const { return MO; }
    const std::vector<TPoint>& FilingPoints() const { return Filings; }
    TExperimentalObject* MouseSender() const { return FMouseSender; }
    bool NeedFocusRect() const { return FNeedFocusRect; }
    const TRect& FocusRect() const { return FFocusRect; }
    int32_t LastDrawnWidth() const { return FLastDrawnWidth; }
    int32_t LastDrawnHeight() const { return FLastDrawnHeight; }
    const std::array<int32_t, 1002>& RandonGridOFFSet() const { return FRandonGridOFFSet; }
    const std::array<double, 256>& IntensityLUT() const { return FIntensityLUT; }
    // Field caches, flat and column-major: cell [x][y] at index x * CacheHeight + y.
    const std::vector<TFieldLUT>& FullCache() const { return FullCacheFieldLUT; }
    const std::vector<TFieldLUT>& MoveCache() const { return MoveCacheFieldLUT; }
    int32_t FullCacheWidth() const { return FFullCacheWidth; }
    int32_t FullCacheHeight() const { return FFullCacheHeight; }
    int32_t MoveCacheWidth() const { return FMoveCacheWidth; }
    int32_t MoveCacheHeight() const { return FMoveCacheHeight; }
    // Forgets the full cache, so that the next frame builds it anew.
    void ClearFullCache();
    const TFastDIB* CompassMoveCache() const { return CompassMoveBMP.get(); }
    const TFastDIB* FilingsAddCache() const { return FilingsAddBMP.get(); }
    bool BinIconShown() const { return FBinIconShown; }
    int32_t BinLeft() const { return BinIconLeft; }
    int32_t BinTop() const { return BinIconTop; }
    bool IsOMouseBigMove() const { return OMouseBigMove; }

    int32_t ForceCalcCount = 0;    // motion steps run; diagnostic
    int32_t FullLUTBuildsCount = 0; // builds of the full cache; diagnostic
    int32_t FullLUTSkippedCount = 0; // rebuilds skipped because nothing had changed; diagnostic
    int32_t StillLayersReusedCount = 0; // still frames whose field layers came from the cache
    // The field lines' budget: once the lines a frame has drawn took this much work (steps times
    // the sources each step sums), its remaining lines are left out, so that a pathological scene
    // (a hundred sources stacked on one point) still draws in seconds. The busiest preset takes
    // 9.2 million, forty sources spread over a 1920 x 1080 bench about 38 million; 2^27 (134
    // million) is about 4 s on two cores even for 120 stacked magnets. Tests may lower it.
    static constexpr int64_t MaxLineWorkPerFrame = int64_t{1} << 27;
    int64_t LineWorkLimit = MaxLineWorkPerFrame;
    int64_t LastLineWork = 0;  // work of the last frame's field lines; diagnostic
    int32_t LinesCutCount = 0; // frames whose field lines the budget cut short; diagnostic

private:
    friend class TMagnetBenchTestAccess;

    // ---- helpers of the scene operations ----
    void AddSource(std::unique_ptr<TMagneticObject> source, int32_t X, int32_t Y, double Rotation);
    void BindCallbacks(TMagneticObject& source);
    TMagneticObject* FindUniformField() const;
    // Marks a newly placed object that lies off the bench, or was placed before the bench had a
    // size, so that the invariant check knows that no rule has brought it on yet.
    void NotePlacement(TExperimentalObject& object) const;
    // The quick sum over every source, never through the move cache.
    void QuickSumOfAllSources(double x, double y, double& Fx, double& Fy);
    // Ends a press and forgets the grabbed object; called before objects are destroyed.
    void ForgetPress();
    // Takes one object off the bench and destroys it, forgetting it first if a press holds it.
    void RemoveObject(TExperimentalObject* object);

    // ---- motion phases (Motion.cpp), in the order DoMotionStep runs them ----
    // FMotionSources := the sources of MO in list order; refilled at the start of every step.
    void GatherMotionSources();
    // Forces to velocities, every force from the poses at the start of the step.
    void PreCalculateMotion(double ticks);
    // The fractional poses in sub-steps of at most one tick, with the collision test after each.
    void AdvanceAndCollide(double ticks);
    // The new poses, then the bench's edges.
    void ApplyMotion();

    // ---- frame composition (FrameComposition.cpp) ----
    void FillBackground(TFastDIB& BMP, TFColor Colour);
    void ComposeLayers(TFastDIB& BMP, bool Quick, bool HasFieldMap, bool HasFieldLines, bool HasGrid,
                       bool HasIronFilings);
    void BuildLayerCache(TFastDIB& BMP, std::unique_ptr<TFastDIB>& Cache, bool IncludeFilings);
    // Frees the buffers sized by the work area (the grid's traced points, the map's colours and,
    // with no press holding it, the move cache) when a frame of `pixels` pixels needs less than half
    // of what they were last sized for; they grow again at the next frame that uses them.
    void ReleaseOversizedScratch(int64_t pixels);
    // Everything the field layers of a still frame are drawn from, as numbers: the frame's size,
    // the four layer switches, every object's place and pose, each source's field numbers and the
    // filings. Two equal lists give equal layers. Empty when some source's field is not known
    // by its numbers (a kind the batch kernels do not describe): such a scene is always drawn.
    std::vector<double> StillLayerInputs(const TFastDIB& BMP, bool HasFieldMap, bool HasFieldLines, bool HasGrid,
                                         bool HasIronFilings) const;
    void PaintObjects(TFastDIB& BMP);
    // The dashed outline that shows a selected source, around its turned rectangle.
    void DrawSelectionOutline(TFastDIB& BMP, const TMagneticObject& source);
    void DrawBinIcon(TFastDIB& BMP);
    void DrawFocusRectangle(TFastDIB& BMP);
    // The probe's arrow at its point and its read-out in a corner, when it is on and over the
    // bench (FieldProbe.cpp).
    void DrawProbe(TFastDIB& BMP);
    // Projector colours (ProjectorInk.cpp): the grid, then the field lines above it, and the
    // filings, each drawn black on a white ink surface and laid over BMP thick and in colours that
    // stand out on white or, with `OnMap`, on the map's greens.
    void DrawProjectorFieldLayers(TFastDIB& BMP, bool Quick, bool OnMap, bool HasFieldLines, bool HasGrid);
    void DrawProjectorFilings(TFastDIB& BMP, bool Quick, bool OnMap);

    // ---- visualisation layers (layers/) ----
    void DrawFieldLines(TFastDIB& BMP);
    void TraceFieldLine(TFastDIB& BMP, TMagneticObject* Owner, TSeedPoint& Seed);
    void DrawFilings(TFastDIB& BMP, bool Quick);
    void DrawFieldMap(TFastDIB& BMP, bool Quick);
    int IntensityIndex(double v) const;
    void DrawGrid(TFastDIB& BMP, bool Quick);
    void DrawGridStreak(TFastDIB& BMP, int32_t X, int32_t Y, int32_t N, bool Quick);

    // ---- labels (Labels.cpp) ----
    // N and S, the currents' symbols and the uniform field's edge arrowheads, above the sources.
    void DrawLabels(TFastDIB& BMP);
    // Arrowheads along the lines in FDrawnLines, pointing along the exact field.
    void DrawFieldLineArrowheads(TFastDIB& BMP);
    // Whether (x, y) lies within `pad` pixels of an object's rectangle (a compass's case), `except`
    // left out.
    bool NearObject(double x, double y, double pad, const TExperimentalObject* except) const;

    // The sources of the field-line layer, taken when the layer (or a single trace) starts, in list
    // order; written only by the thread that draws the frame, read by the pool's threads while
    // they trace.
    std::vector<TMagneticObject*> FLineSources;
    // Labels and projector colours as read once for the frame being composed, and, while labels
    // are on, the field lines that frame drew, for their arrowheads (render thread only).
    bool FFrameLabels = false;
    bool FFrameLabelsProjector = false;
    TDrawnLines FDrawnLines;
    // The traced points of every grid streak of a frame, a fixed slot per node, kept from frame to
    // frame. Used only inside DrawGrid: the pool's threads write the slots of one band of columns
    // while one of them reads the completed slots of the band before to draw them.
    std::vector<TPoint> FGridPoints;
    // The field map's sample colours of a frame, row of samples after row, kept from frame to frame;
    // used only inside DrawFieldMap.
    std::vector<TFColor> FMapColours;
    // The largest frame, in pixels, drawn since the buffers sized by the work area were last freed.
    int64_t FScratchPixels = 0;
    // What the still layers in CompassMoveBMP (and FilingsAddBMP) were drawn from; empty when the
    // caches hold anything else. A still frame drawn from the same inputs copies the cache instead
    // of drawing the layers again.
    std::vector<double> FStillLayerInputs;
    // The sources the full field cache was built from, and whether that build is still valid for
    // them: a rebuild at rest for the same sources and size is skipped.
    std::vector<TFieldKernelSource> FFullCacheSources;
    bool FFullCacheSourcesValid = false;

    // ---- gestures (Gestures.cpp) ----
    void ApplyFilingsTool(int32_t X, int32_t Y, bool RightDown);
    // Moves every selected object by (dx, dy), cut so that no box leaves the coordinate range;
    // returns whether anything moved.
    bool ShiftSelection(int64_t dx, int64_t dy);
    // Turns every selected source by `delta`; returns whether there was one.
    bool TurnSelectedSources(double delta);
    // Takes every selected object off the bench, then turns the compasses left to the field;
    // returns whether there was one.
    bool RemoveSelection();
    // The end of an object press: the selection it carried off the bench comes back onto its edge.
    void ReturnCarriedObjects();

    // ---- fields, in declaration order ----
    TRect FFocusRect{};
    std::unique_ptr<TFastDIB> FGarbageIcon;
    std::unique_ptr<TFastDIB> FGarbageIconOpen;
    std::atomic<bool> FHasFieldLines{false};
    std::atomic<bool> FHasFieldMap{false};
    std::atomic<bool> FHasGrid{false};
    std::atomic<bool> FHasIronFilings{false};
    std::atomic<bool> FShowLabels{false};
    std::atomic<bool> FProbeOn{false};
    std::atomic<int32_t> FProbeX{0};
    std::atomic<int32_t> FProbeY{0};
    std::atomic<bool> FProbeInside{false};
    std::atomic<bool> FProjectorColours{false};
    std::atomic<int32_t> FTimeScaleDivisor{1};
    std::vector<std::unique_ptr<TExperimentalObject>> MO;
    std::vector<TPoint> Filings;
    int32_t FirstMouseX = 0;
    int32_t FirstMouseY = 0;
    std::atomic<bool> FIsAddingFilings{false};
    std::atomic<bool> FIsRemovingFilings{false};
    bool FMouseDown = false;
    TExperimentalObject* FMouseSender = nullptr; // not owned; always an element of MO or null
    int32_t FMouseX = 0;
    int32_t FMouseY = 0;
    bool FNeedFocusRect = false;
    bool FOMouseDown = false;
    bool FOMouseIsRotating = false;
    bool FSenderSelected = false;
    int32_t BinIconLeft = 0;
    int32_t BinIconTop = 0;
    std::unique_ptr<TFastDIB> CompassMoveBMP;
    bool FAddCompassesMode = false;
    bool FGravityON = false;
    bool FHasUniformField = false;
    std::unique_ptr<TFastDIB> FilingsAddBMP;
    std::array<int32_t, 1002> FRandonGridOFFSet{};
    std::array<double, 256> FIntensityLUT{};
    // Where IntensityIndex starts looking, by the top bits of a squared magnitude (see the
    // constructor): the key of a value is its bit pattern shifted right by IntensityKeyShift.
    static constexpr int IntensityKeyShift = 45;
    static uint64_t IntensityKey(double v)
    {
        uint64_t bits = 0;
        std::memcpy(&bits, &v, sizeof bits);
        return bits >> IntensityKeyShift;
    }
    std::vector<uint8_t> FIntensityBuckets;
    uint64_t FIntensityKeyBase = 0;
    int32_t FLastDrawnHeight = 0;
    int32_t FLastDrawnWidth = 0;
    std::atomic<bool> FMovementON{false};
    bool FNeedUpdateForFocusRectangleWhenMoving = false;
    bool OMouseBigMove = false;
    uint32_t OMouseBigMoveStartT = 0;
    std::vector<TFieldLUT> FullCacheFieldLUT; // FFullCacheWidth columns of FFullCacheHeight cells
    std::vector<TFieldLUT> MoveCacheFieldLUT; // same shape as the full cache it was built from
    int32_t FFullCacheWidth = 0;
    int32_t FFullCacheHeight = 0;
    int32_t FMoveCacheWidth = 0;
    int32_t FMoveCacheHeight = 0;

    TTickSource FTick{};
    // Motion step state, used only inside DoMotionStep (the pointers are refilled at its start).
    std::vector<TMagneticObject*> FMotionSources;
    TOverlapBroadPhase FBroadPhase;
    // The broad phase never changes which pairs collide; tests switch it off to prove that.
    bool FOverlapBroadPhase = true;
    bool FBinIconShown = false; // whether the last frame showed the bin (for tests and the dump)
    // Projector colours as read once at the start of the frame being composed (render thread).
    bool FFrameProjector = false;
    // The ink surface of projector colours and its two coverage masks, kept from frame to frame
    // and freed with the other buffers sized by the work area.
    std::unique_ptr<TFastDIB> FInkBMP;
    std::vector<uint8_t> FInkCore;
    std::vector<uint8_t> FInkEdge;
};
