#pragma once

#include "commands/BasePropertySetter.h"
#include "fields/FieldKernels.h"
#include "scenes/SceneFile.h"
#include "window/Zoom.h"

#include <cstdint>
#include <optional>
#include <string>

// The renderer's command line, fully checked before anything is created or written.
struct TRenderOptions {
    // The bench's size: --size divided by --zoom, rounded down.
    int Width = 753;
    int Height = 606;
    // --zoom: the bench is shown scaled up by this. --size and --resize are shown sizes, divided
    // by the zoom while parsing; ShownWidth x ShownHeight is the last of them, the size of the
    // picture --out writes.
    TZoom Zoom = Zoom100;
    int ShownWidth = 753;
    int ShownHeight = 606;
    uint64_t Seed = 1;
    bool Empty = false;
    // --open FILE: the scene file, read and checked while parsing; it replaces the start scene (or
    // the empty bench) before the scene options run.
    bool HasOpen = false;
    TSceneRecord OpenScene;
    // --save FILE: the scene file written at the end, beside --out and --state.
    std::string SavePath;
    // The scene options as commands, in command-line order; run as one batch.
    TSetterList Batch;
    // --layers: the grid, map, lines and filings switches to set after the batch.
    bool HasLayers = false;
    bool LayerGrid = false;
    bool LayerMap = false;
    bool LayerLines = false;
    bool LayerFilings = false;
    // Teaching aids, set with --layers' switches: --labels, --projector, and --probe X,Y (the probe
    // on at X,Y, its reading printed after the last frame).
    bool Labels = false;
    bool Projector = false;
    bool HasProbe = false;
    int32_t ProbeX = 0;
    int32_t ProbeY = 0;
    // --time-scale 1|0.5|0.25: slow motion, as the divisor of each step's time (1, 2 or 4).
    int32_t TimeScaleDivisor = 1;
    // --resize WxH: the work area's new size, taken after --layers as the window takes a resize.
    bool HasResize = false;
    int ResizeWidth = 0;
    int ResizeHeight = 0;
    // --select X,Y: a click (press and release) at X,Y, after the resize and before the drag.
    bool HasSelect = false;
    int32_t SelectX = 0;
    int32_t SelectY = 0;
    // --drag X0,Y0:X1,Y1[:N]: a press, N moves in equal steps and a release, after --layers.
    bool HasDrag = false;
    int32_t DragX0 = 0;
    int32_t DragY0 = 0;
    int32_t DragX1 = 0;
    int32_t DragY1 = 0;
    int DragMoves = 10;
    bool DragHold = false; // ":hold": no release, so the last frame is one drawn during the drag
    int Steps = 0;
    double Ticks = 1.0; // a motion frame lasts 20 * Ticks milliseconds
    int Frames = 1;
    int Threads = 0; // 0: one per core
    // --isa: the field kernels' instruction set; unset means the best this processor runs.
    bool HasIsa = false;
    TInstructionSet Isa = TInstructionSet::Scalar;
    std::string OutPath;
    std::string StatePath;
    bool Timing = false;
    bool Help = false;
    bool Version = false; // --version: print "ferrovane-render VERSION" and end
};

// Parses argv[1..argc-1]. On a bad argument returns false and sets `error` to one line naming it.
bool ParseRenderOptions(int argc, const char* const* argv, TRenderOptions& options, std::string& error);

// The usage text of --help.
const char* RenderUsage();
