#pragma once

#include "objects/FieldTypes.h"
#include "raster/Color.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class TMagnetBench;

// A scene as plain numbers: what a scene file holds, what the renderer's --state JSON reports and
// what undo keeps. Taken from a bench by CaptureScene, written and read as JSON by WriteSceneJson
// and ReadSceneJson, and put on a bench by ApplyScene. Units are the bench's: pixels, radians,
// pixels and radians per tick of 20 ms. docs/scene-format.md documents the JSON.
//
// Threads: capturing and applying touch the bench, so they run where commands run (the
// user-interface thread inside the synchronized step, or a thread that owns the bench alone);
// writing and reading JSON touch nothing shared.

// One bench object, in list order.
struct TSceneObjectRecord {
    TObjectKind Kind = TObjectKind::Magnet;
    // The box. Width and Height follow from the kind; they are written for scripts and checked
    // when read.
    int32_t Left = 0;
    int32_t Top = 0;
    int32_t Width = 0;
    int32_t Height = 0;
    bool Selected = false;
    // Sources only (every kind but the compass).
    double Rotation = 0.0;  // radians in [0, 2 pi]
    double CentreX = 0.0;   // written for scripts, derived from the box when read
    double CentreY = 0.0;
    double LeftFloat = 0.0; // fractional box position; rounds (halves to even) to Left and Top
    double TopFloat = 0.0;
    double VelocityX = 0.0; // pixels per tick
    double VelocityY = 0.0;
    double AngularVelocity = 0.0; // radians per tick
    bool Flipped = false;         // the current's or the uniform field's direction
    double FieldStrength = 0.0;   // the uniform field only
    // Compasses only: the needle's unit direction.
    double Vx = 0.0;
    double Vy = 0.0;
};

struct TSceneRecord {
    // The bench's size when the scene was taken, in bench pixels.
    int32_t Width = 0;
    int32_t Height = 0;
    bool Grid = false;
    bool Map = false;
    bool Lines = false;
    bool Filings = false;
    bool Movement = false;
    bool Uniform = false; // whether a uniform field is among the objects
    bool AddingFilings = false;
    bool CompassMode = false;
    std::vector<TSceneObjectRecord> Objects;
    std::vector<TPoint> FilingPoints;
};

// Whether two scenes are the same number for number, reals bit for bit.
bool SameScene(const TSceneRecord& a, const TSceneRecord& b);

// What a reader accepts at most. A file is refused by its size before it is read; the other
// limits are checked while the text is parsed, so that no input can make the reader build a
// large structure first.
struct TSceneLimits {
    // A scene of the most objects and filings, written out, is about 2 MB.
    static constexpr uint64_t MaxFileBytes = uint64_t{16} << 20;
    // Objects on one bench. A class's busiest demonstration holds a few dozen; every added object
    // costs each frame a field sum per pixel, so a thousand is already far past any use.
    static constexpr size_t MaxObjects = 1000;
    // Nesting of arrays and objects: the format needs three.
    static constexpr int MaxDepth = 16;
    // Numbers, strings, booleans, arrays and objects in one file: the largest valid scene (the
    // bench's limit of filings, three values each, and the most objects) needs about 170 000.
    static constexpr size_t MaxValues = 400000;
    // Coordinates of boxes, fractional positions and filings lie within +-MaxCoordinate of the
    // bench's origin, as the bench keeps them.
    static constexpr int32_t MaxCoordinate = 1 << 30;
    // The bench's own bounds of motion: speeds in pixels (radians) per tick.
    static constexpr double MaxSpeed = 1.0e7;
    // |rotation| in radians before it is brought into [0, 2 pi].
    static constexpr double MaxRotation = 1.0e6;
    // |strength| of a uniform field; the button's is 0.1.
    static constexpr double MaxUniformStrength = 1000.0;
};

// The format's name and the version this program writes and reads; a file of a later version is
// refused rather than half understood.
constexpr const char* SceneFormatName = "ferrovane-scene";
constexpr int SceneFormatVersion = 1;

// Every number of the bench's scene. `width` x `height` is the bench's size to record (the size of
// the last frame, in the callers).
TSceneRecord CaptureScene(const TMagnetBench& bench, int32_t width, int32_t height);

// The scene as JSON, UTF-8, ending in a newline. Reals carry 17 significant digits, so that they
// read back to the same bits (a negative zero is written -0.0). StateReport is the renderer's
// --state JSON; SceneFile is the same keys with the format's name and version in front and the
// filings' positions beside their count: a scene file is the state report with more keys.
enum class TSceneJsonForm { StateReport, SceneFile };
std::string WriteSceneJson(const TSceneRecord& scene, TSceneJsonForm form);

// Reads a scene file's text. On success fills `scene` and returns true. Otherwise returns false
// and sets `error` to one line that says what is wrong and where: "line 3, column 14: ..." for
// text that is not JSON, the field's path ("objects[2].rotation: ...") for a wrong value. `scene`
// is then unspecified; the caller's bench is untouched, since reading never sees it.
bool ReadSceneJson(std::string_view text, TSceneRecord& scene, std::string& error);

// Reads the file `path`: refused when larger than TSceneLimits::MaxFileBytes (before a byte is
// read), otherwise as ReadSceneJson. The error names the file: "PATH: line 1, column 1: ...",
// with control characters shown as \xNN so that it stays one printable line.
bool ReadSceneFile(const std::string& path, TSceneRecord& scene, std::string& error);

// Writes the scene file atomically (WriteTextFileAtomically): all of it or nothing, the old file
// kept on failure, with the reason in `error`.
bool WriteSceneFile(const std::string& path, const TSceneRecord& scene, std::string& error);

// Puts a read scene on the bench in place of everything there: the objects in order with their
// boxes, poses, velocities and directions, the filings and the switches. A scene made on a larger
// bench than `benchWidth` x `benchHeight` loses nothing: every object whose centre would lie off
// it comes onto the nearest edge, as when the window shrinks (KeepCentresOnBench). A size of 0
// (a bench not yet drawn) moves nothing. The compasses turn to the field, except that a compass
// in no field keeps the needle it had (it would otherwise point a random way).
void ApplyScene(const TSceneRecord& scene, TMagnetBench& bench, int32_t benchWidth, int32_t benchHeight);

// The name of an object kind in the JSON ("magnet", "wire", "coil", "motor", "uniform",
// "compass").
const char* SceneKindName(TObjectKind kind);
