// The scene as JSON: one writer for the renderer's --state report and the scene file, one reader
// with limits around the JSON library, and the two bridges to the bench. See SceneFile.h and
// docs/scene-format.md.
#include "scenes/SceneFile.h"

#include "bench/Invariants.h"
#include "bench/MagnetBench.h"
#include "objects/Compass.h"
#include "objects/Magnet.h"
#include "objects/Motor.h"
#include "objects/Solonoid.h"
#include "objects/UniformMagneticField.h"
#include "objects/Wire.h"
#include "raster/FastDIB.h"
#include "support/AtomicFile.h"
#include "support/Rounding.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdio>
#include <cstdint>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <utility>

namespace {

using TJson = nlohmann::json;

// ---- writing ----

std::string Real(double v)
{
    // A NaN or an infinity has no JSON number form, so it is written as null. The reader's Real
    // then refuses null as "expected a number".
    if (!std::isfinite(v)) {
        return "null";
    }
    // "-0" would read back as the integer 0 and lose its sign.
    if (v == 0.0 && std::signbit(v)) {
        return "-0.0";
    }
    // "%.17g" prints 17 significant digits, enough for every double to read back to the same bits.
    // For example, 0.1 prints as 0.10000000000000001, and 2.0 prints as 2, which the reader's Real
    // still takes as a number.
    char text[32];
    std::snprintf(text, sizeof text, "%.17g", v);
    return text;
}

const char* Bool(bool v) { return v ? "true" : "false"; }

void WriteFilingPoints(std::string& out, const std::vector<TPoint>& filings)
{
    // Eight points to a line. For example, 10 points give one line of 8 and a second line of 2.
    constexpr size_t PerLine = 8;
    out += "  \"filingPoints\": [";
    for (size_t i = 0; i < filings.size(); ++i) {
        // The first point opens a new indented line, every eighth point after it starts a fresh
        // line after its comma, and the rest are separated by ", ".
        out += i == 0 ? "\n    " : (i % PerLine == 0 ? ",\n    " : ", ");
        out += "[" + std::to_string(filings[i].X) + ", " + std::to_string(filings[i].Y) + "]";
    }
    // An empty list closes at once as "[]," and a filled one closes on its own indented line. The
    // comma is right because "objects" is always written next.
    out += filings.empty() ? "],\n" : "\n  ],\n";
}

// ---- reading ----

// Thrown by the parser's callback to stop at the first limit crossed, before the structure grows.
struct TLimitCrossed : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The sizes an object's box has by its kind (the constructors' rectangles, Parts of the object
// files): checked against a file's "width" and "height".
int32_t BoxSide(TObjectKind kind)
{
    // ReadObject requires a file's width and height to equal this value, so a file can place an
    // object but never resize it.
    switch (kind) {
    case TObjectKind::Magnet: return 124; // the diagonal of 30 x 120
    case TObjectKind::Wire: return 21;    // 15 x 15
    case TObjectKind::Coil: return 201;   // 200 x 15
    case TObjectKind::Motor: return 201;
    case TObjectKind::UniformField: return 0; // never sized
    case TObjectKind::Compass: return 32;
    }
    // Reached only by a value outside the six listed kinds.
    return 0;
}

// A linear search over the six kinds, comparing with SceneKindName, so the names accepted are
// exactly the names the writer produces. `kind` is left untouched when nothing matches.
bool KindByName(const std::string& name, TObjectKind& kind)
{
    for (TObjectKind k : {TObjectKind::Magnet, TObjectKind::Wire, TObjectKind::Coil, TObjectKind::Motor,
                          TObjectKind::UniformField, TObjectKind::Compass}) {
        if (name == SceneKindName(k)) {
            kind = k;
            return true;
        }
    }
    return false;
}

// A value as it appears in a message: numbers and short texts as they are, others by their type.
std::string Shown(const TJson& value)
{
    // dump gives the JSON text itself, for example 3.5, true or null.
    if (value.is_number() || value.is_boolean() || value.is_null()) {
        return value.dump();
    }
    if (value.is_string()) {
        // The dumped text keeps its quotes and escapes, so control characters already appear
        // escaped. The 40-character limit counts the quotes, and a longer string is named only by
        // its type so that the message stays short.
        const std::string text = value.dump();
        return text.size() <= 40 ? text : "a string";
    }
    return value.is_array() ? "an array" : "an object";
}

// Control characters as \xNN, so that a message is one printable line whatever a file name or a
// file holds.
std::string Printable(std::string_view text)
{
    // Lookup for the two hex digits of an escaped byte.
    static constexpr char Hex[] = "0123456789abcdef";
    std::string out;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        // Only bytes below 0x20 and DEL are escaped; a newline (0x0a), for example, becomes \x0a.
        // Bytes from 0x80 upwards pass through unchanged, so UTF-8 text stays readable.
        if (byte < 0x20 || byte == 0x7f) {
            out += "\\x";
            out += Hex[byte >> 4];
            out += Hex[byte & 15];
        } else {
            out += c;
        }
    }
    return out;
}

// Typed access to the members of one JSON object, with the path for messages ("objects[2]").
class TFields {
public:
    // Holds references to the JSON object and to the caller's error string, so both must outlive
    // it. Every failed check writes one message into that string and returns false, which lets
    // callers chain checks with || and stop at the first failure.
    TFields(const TJson& object, std::string path, std::string& error)
        : FObject(object), FPath(std::move(path)), FError(error)
    {
    }

    bool Fail(const char* key, const std::string& what)
    {
        // With an empty path (the root) the message reads "width: …". Inside an object it reads
        // "objects[2].left: …".
        FError = (FPath.empty() ? std::string() : FPath + ".") + key + ": " + what;
        return false;
    }

    const TJson* Find(const char* key) const
    {
        // Callers check is_object before building a TFields. A null result means the key is
        // absent.
        const auto it = FObject.find(key);
        return it == FObject.end() ? nullptr : &*it;
    }

    // An integer in [lo, hi]; `value` keeps its default when the key is absent and not required.
    template <typename T>
    bool Integer(const char* key, int64_t lo, int64_t hi, T& value, bool required)
    {
        const TJson* member = Find(key);
        if (member == nullptr) {
            // An absent optional key keeps whatever the caller stored beforehand; ReadObject, for
            // example, presets width and height to the box side.
            return required ? Fail(key, "missing") : true;
        }
        const std::string expected =
            "expected a whole number from " + std::to_string(lo) + " to " + std::to_string(hi);
        // The library stores non-negative integer literals as unsigned, so they are compared as
        // uint64_t here. Every hi passed in this file is non-negative. The lo > 0 test skips the
        // lower bound when lo <= 0, where each unsigned value already meets it and a negative lo
        // cast to uint64_t would be huge.
        if (member->is_number_unsigned()) {
            const uint64_t v = member->get<uint64_t>();
            if (v > static_cast<uint64_t>(hi) || (lo > 0 && v < static_cast<uint64_t>(lo))) {
                return Fail(key, expected + ", found " + Shown(*member));
            }
            value = static_cast<T>(v);
            return true;
        }
        // Negative integer literals arrive here.
        if (member->is_number_integer()) {
            const int64_t v = member->get<int64_t>();
            if (v < lo || v > hi) {
                return Fail(key, expected + ", found " + Shown(*member));
            }
            value = static_cast<T>(v);
            return true;
        }
        // Reals are refused even when they are whole, so 3.0 fails where 3 passes, and so are
        // strings, booleans, arrays and objects.
        return Fail(key, expected + ", found " + Shown(*member));
    }

    // A finite real with |value| <= limit.
    bool Real(const char* key, double limit, double& value, bool required)
    {
        const TJson* member = Find(key);
        if (member == nullptr) {
            return required ? Fail(key, "missing") : true;
        }
        // is_number accepts integer literals too, so "rotation": 1 reads as 1.0.
        if (!member->is_number()) {
            return Fail(key, "expected a number, found " + Shown(*member));
        }
        const double v = member->get<double>();
        // For example, with a limit of 2 (the compass needle) a value of 2.5 fails. "%g" prints
        // the limit briefly, so 2 appears rather than 2.000000.
        if (!std::isfinite(v) || std::fabs(v) > limit) {
            char range[64];
            std::snprintf(range, sizeof range, "%g", limit);
            return Fail(key, std::string("expected a number from -") + range + " to " + range + ", found " +
                                 Shown(*member));
        }
        value = v;
        return true;
    }

    // Unlike Integer and Real, a boolean is never required: an absent key leaves `value` as it
    // was.
    bool Boolean(const char* key, bool& value)
    {
        const TJson* member = Find(key);
        if (member == nullptr) {
            return true;
        }
        if (!member->is_boolean()) {
            return Fail(key, "expected true or false, found " + Shown(*member));
        }
        value = member->get<bool>();
        return true;
    }

private:
    // FObject and FError are references to the caller's objects, not copies.
    const TJson& FObject;
    std::string FPath;
    std::string& FError;
};

// The kind is read first because the box size and the set of keys that apply depend on it. Then
// come the position, the size and the selection, and after that either the compass needle or the
// motion fields.
bool ReadObject(const TJson& json, size_t index, TSceneObjectRecord& record, std::string& error)
{
    const std::string path = "objects[" + std::to_string(index) + "]";
    if (!json.is_object()) {
        error = path + ": expected an object, found " + Shown(json);
        return false;
    }
    TFields fields(json, path, error);
    const TJson* kind = fields.Find("kind");
    if (kind == nullptr) {
        return fields.Fail("kind", "missing");
    }
    if (!kind->is_string() || !KindByName(kind->get<std::string>(), record.Kind)) {
        return fields.Fail("kind", "unknown kind " + Shown(*kind) +
                                       "; the kinds are magnet, wire, coil, motor, uniform and compass");
    }
    // One bound serves positions, box sizes and the fractional positions.
    constexpr int64_t C = TSceneLimits::MaxCoordinate;
    if (!fields.Integer("left", -C, C, record.Left, true) || !fields.Integer("top", -C, C, record.Top, true)) {
        return false;
    }
    // Presetting width and height to the side lets absent keys pass the equality check that
    // follows, while present keys must match it.
    const int32_t side = BoxSide(record.Kind);
    record.Width = side;
    record.Height = side;
    if (!fields.Integer("width", 0, C, record.Width, false) || !fields.Integer("height", 0, C, record.Height, false)) {
        return false;
    }
    // The keys are string literals, so Fail receives the right key name for the message.
    for (const auto& [key, value] : {std::pair{"width", record.Width}, std::pair{"height", record.Height}}) {
        if (value != side) {
            return fields.Fail(key, "a " + std::string(SceneKindName(record.Kind)) + "'s box is " +
                                        std::to_string(side) + " pixels, found " + std::to_string(value));
        }
    }
    if (!fields.Boolean("selected", record.Selected)) {
        return false;
    }
    // A compass returns here, so rotation, motion, flipped and position-fraction keys on a compass
    // are ignored rather than refused, and its record keeps their defaults.
    if (record.Kind == TObjectKind::Compass) {
        if (!fields.Real("vx", 2.0, record.Vx, false) || !fields.Real("vy", 2.0, record.Vy, false)) {
            return false;
        }
        // (0, 0), or no needle at all, leaves the needle to the field.
        const double lengthSquared = record.Vx * record.Vx + record.Vy * record.Vy;
        // (0.6, 0.8) gives 1.0 and passes, while (1, 1) gives 2 and fails unless
        // CompassUnitTolerance is at least 1.
        if (lengthSquared != 0.0 && !(std::fabs(lengthSquared - 1.0) <= CompassUnitTolerance)) {
            return fields.Fail("vx", "the needle (vx, vy) must be a unit vector");
        }
        return true;
    }
    // The fractions default to the whole position, so a file without leftFloat or topFloat passes
    // the rounding checks below.
    record.LeftFloat = record.Left;
    record.TopFloat = record.Top;
    // As the source computes its centre from its box.
    record.CentreX = record.Left + record.Width * 0.5;
    record.CentreY = record.Top + record.Height * 0.5;
    // A uniform field with no "fieldStrength" key gets the standard strength; every other kind
    // gets 0.
    record.FieldStrength = record.Kind == TObjectKind::UniformField ? StandardUniformFieldStrength : 0.0;
    if (!fields.Real("rotation", TSceneLimits::MaxRotation, record.Rotation, false) ||
        !fields.Real("leftFloat", C, record.LeftFloat, false) || !fields.Real("topFloat", C, record.TopFloat, false) ||
        !fields.Real("velocityX", TSceneLimits::MaxSpeed, record.VelocityX, false) ||
        !fields.Real("velocityY", TSceneLimits::MaxSpeed, record.VelocityY, false) ||
        !fields.Real("angularVelocity", TSceneLimits::MaxSpeed, record.AngularVelocity, false) ||
        !fields.Boolean("flipped", record.Flipped)) {
        return false;
    }
    // The fractional position is motion's progress within the pixel of the box.
    if (RoundHalfEven(record.LeftFloat) != record.Left) {
        return fields.Fail("leftFloat", "must round to left (" + std::to_string(record.Left) + "), found " +
                                            Shown(*fields.Find("leftFloat")));
    }
    if (RoundHalfEven(record.TopFloat) != record.Top) {
        return fields.Fail("topFloat", "must round to top (" + std::to_string(record.Top) + "), found " +
                                           Shown(*fields.Find("topFloat")));
    }
    // Only a uniform field reads "fieldStrength"; the key is ignored on other kinds.
    if (record.Kind == TObjectKind::UniformField &&
        !fields.Real("fieldStrength", TSceneLimits::MaxUniformStrength, record.FieldStrength, false)) {
        return false;
    }
    return true;
}

// Checks run in a fixed order: format, version, size, switches, filing points, filing count, then
// objects. The first failure sets `error` and ends the read.
bool ReadScene(const TJson& root, TSceneRecord& scene, std::string& error)
{
    if (!root.is_object()) {
        error = "expected a JSON object with \"format\": \"" + std::string(SceneFormatName) + "\", found " +
                Shown(root);
        return false;
    }
    TFields fields(root, "", error);
    const TJson* format = fields.Find("format");
    // The format is checked first, so an unrelated JSON file gets one message naming the expected
    // format instead of a complaint about some field.
    if (format == nullptr || !format->is_string() || format->get<std::string>() != SceneFormatName) {
        return fields.Fail("format", "not a Ferrovane scene (expected \"" + std::string(SceneFormatName) +
                                         "\", found " + (format == nullptr ? "nothing" : Shown(*format)) + ")");
    }
    int64_t version = 0;
    // Any version from 1 up is accepted by this range check, so a higher version reaches the more
    // specific message below instead of a range error.
    if (!fields.Integer("version", 1, INT64_MAX, version, true)) {
        return false;
    }
    if (version > SceneFormatVersion) {
        return fields.Fail("version", "the file is of format version " + std::to_string(version) +
                                          ", made by a newer Ferrovane; this one reads version " +
                                          std::to_string(SceneFormatVersion));
    }
    // The scene's size is bounded by the largest side the surface allows.
    if (!fields.Integer("width", 1, TFastDIB::MaxSide, scene.Width, true) ||
        !fields.Integer("height", 1, TFastDIB::MaxSide, scene.Height, true)) {
        return false;
    }

    // "switches" is optional, and each switch missing from it keeps the default of the freshly
    // reset record.
    if (const TJson* switches = fields.Find("switches")) {
        if (!switches->is_object()) {
            return fields.Fail("switches", "expected an object, found " + Shown(*switches));
        }
        TFields s(*switches, "switches", error);
        if (!s.Boolean("grid", scene.Grid) || !s.Boolean("map", scene.Map) || !s.Boolean("lines", scene.Lines) ||
            !s.Boolean("filings", scene.Filings) || !s.Boolean("movement", scene.Movement) ||
            !s.Boolean("uniform", scene.Uniform) || !s.Boolean("addingFilings", scene.AddingFilings) ||
            !s.Boolean("compassMode", scene.CompassMode)) {
            return false;
        }
    }

    if (const TJson* points = fields.Find("filingPoints")) {
        if (!points->is_array()) {
            return fields.Fail("filingPoints", "expected an array of [x, y], found " + Shown(*points));
        }
        // The count is checked before reserve, so a long array cannot drive a large allocation.
        if (points->size() > TMagnetBench::MaxFilings) {
            return fields.Fail("filingPoints", std::to_string(points->size()) + " filings, more than the bench holds (" +
                                                   std::to_string(TMagnetBench::MaxFilings) + ")");
        }
        scene.FilingPoints.reserve(points->size());
        for (size_t i = 0; i < points->size(); ++i) {
            const TJson& point = (*points)[i];
            const std::string key = "filingPoints[" + std::to_string(i) + "]";
            constexpr int64_t C = TSceneLimits::MaxCoordinate;
            // Each point must be an array of exactly two integers within ±C. Both bounds are
            // checked before the narrowing cast to int32_t below.
            bool ok = point.is_array() && point.size() == 2;
            for (size_t k = 0; ok && k < 2; ++k) {
                ok = point[k].is_number_integer() && point[k].get<int64_t>() >= -C && point[k].get<int64_t>() <= C;
            }
            if (!ok) {
                return fields.Fail(key.c_str(), "expected [x, y] with whole numbers from -" + std::to_string(C) +
                                                    " to " + std::to_string(C) + ", found " + Shown(point));
            }
            scene.FilingPoints.push_back(
                TPoint{static_cast<int32_t>(point[0].get<int64_t>()), static_cast<int32_t>(point[1].get<int64_t>())});
        }
    }
    // The count is optional because it repeats the list's length. When present, it must agree with
    // the number of points read above.
    if (fields.Find("filings") != nullptr) {
        size_t count = 0;
        if (!fields.Integer("filings", 0, static_cast<int64_t>(TMagnetBench::MaxFilings), count, false)) {
            return false;
        }
        if (count != scene.FilingPoints.size()) {
            return fields.Fail("filings", "says " + std::to_string(count) + " filings, but filingPoints holds " +
                                              std::to_string(scene.FilingPoints.size()));
        }
    }

    // "objects" is required, though an empty array is accepted.
    const TJson* objects = fields.Find("objects");
    if (objects == nullptr) {
        return fields.Fail("objects", "missing");
    }
    if (!objects->is_array()) {
        return fields.Fail("objects", "expected an array, found " + Shown(*objects));
    }
    if (objects->size() > TSceneLimits::MaxObjects) {
        return fields.Fail("objects", std::to_string(objects->size()) + " objects, more than the " +
                                          std::to_string(TSceneLimits::MaxObjects) + " a scene may hold");
    }
    // Resizing first lets each record start from its defaults and be filled in place by
    // ReadObject.
    scene.Objects.resize(objects->size());
    size_t uniformFields = 0;
    for (size_t i = 0; i < objects->size(); ++i) {
        if (!ReadObject((*objects)[i], i, scene.Objects[i], error)) {
            return false;
        }
        // The counter is incremented only for uniform fields, so the second one met is refused.
        if (scene.Objects[i].Kind == TObjectKind::UniformField && ++uniformFields > 1) {
            error = "objects[" + std::to_string(i) + "]: a second uniform field; a scene holds at most one";
            return false;
        }
    }
    // The switch follows the objects, as on the bench.
    scene.Uniform = uniformFields > 0;
    return true;
}

// Compares bytes rather than using ==, so -0.0 differs from 0.0 and a NaN equals a NaN with the
// same bits. This matches the writer keeping the sign of -0.0.
bool SameReal(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

} // namespace

// These names are the ones the writer emits and the only ones KindByName accepts.
const char* SceneKindName(TObjectKind kind)
{
    switch (kind) {
    case TObjectKind::Magnet: return "magnet";
    case TObjectKind::Wire: return "wire";
    case TObjectKind::Coil: return "coil";
    case TObjectKind::Motor: return "motor";
    case TObjectKind::UniformField: return "uniform";
    case TObjectKind::Compass: return "compass";
    }
    return "unknown";
}

// Filing points and objects are compared pairwise in order, so the same objects listed in another
// order count as a different scene. Every real is compared bit for bit through SameReal.
bool SameScene(const TSceneRecord& a, const TSceneRecord& b)
{
    if (a.Width != b.Width || a.Height != b.Height || a.Grid != b.Grid || a.Map != b.Map || a.Lines != b.Lines ||
        a.Filings != b.Filings || a.Movement != b.Movement || a.Uniform != b.Uniform ||
        a.AddingFilings != b.AddingFilings || a.CompassMode != b.CompassMode || a.Objects.size() != b.Objects.size() ||
        a.FilingPoints.size() != b.FilingPoints.size()) {
        return false;
    }
    for (size_t i = 0; i < a.FilingPoints.size(); ++i) {
        if (a.FilingPoints[i].X != b.FilingPoints[i].X || a.FilingPoints[i].Y != b.FilingPoints[i].Y) {
            return false;
        }
    }
    for (size_t i = 0; i < a.Objects.size(); ++i) {
        const TSceneObjectRecord& x = a.Objects[i];
        const TSceneObjectRecord& y = b.Objects[i];
        if (x.Kind != y.Kind || x.Left != y.Left || x.Top != y.Top || x.Width != y.Width || x.Height != y.Height ||
            x.Selected != y.Selected || x.Flipped != y.Flipped || !SameReal(x.Rotation, y.Rotation) ||
            !SameReal(x.CentreX, y.CentreX) || !SameReal(x.CentreY, y.CentreY) ||
            !SameReal(x.LeftFloat, y.LeftFloat) || !SameReal(x.TopFloat, y.TopFloat) ||
            !SameReal(x.VelocityX, y.VelocityX) || !SameReal(x.VelocityY, y.VelocityY) ||
            !SameReal(x.AngularVelocity, y.AngularVelocity) || !SameReal(x.FieldStrength, y.FieldStrength) ||
            !SameReal(x.Vx, y.Vx) || !SameReal(x.Vy, y.Vy)) {
            return false;
        }
    }
    return true;
}

// The width and height come from the caller, not from the bench. An object that is neither
// magnetic nor a compass records only its box and selection; its other fields keep their defaults.
TSceneRecord CaptureScene(const TMagnetBench& bench, int32_t width, int32_t height)
{
    TSceneRecord scene;
    scene.Width = width;
    scene.Height = height;
    scene.Grid = bench.HasGrid();
    scene.Map = bench.HasFieldMap();
    scene.Lines = bench.HasFieldLines();
    scene.Filings = bench.HasIronFilings();
    scene.Movement = bench.MovementON();
    scene.Uniform = bench.HasUniformField();
    scene.AddingFilings = bench.IsAddingFilings();
    scene.CompassMode = bench.AddCompassesMode();
    scene.FilingPoints = bench.FilingPoints();
    scene.Objects.reserve(bench.Objects().size());
    for (const auto& object : bench.Objects()) {
        TSceneObjectRecord record;
        record.Kind = object->Kind();
        record.Left = object->Left();
        record.Top = object->Top();
        record.Width = object->Width();
        record.Height = object->Height();
        record.Selected = object->Selected();
        // The compass branch is taken only when AsMagnetic returns null.
        if (const TMagneticObject* source = object->AsMagnetic()) {
            record.Rotation = source->Rotation();
            record.CentreX = source->CentreX();
            record.CentreY = source->CentreY();
            record.LeftFloat = source->LeftFloat();
            record.TopFloat = source->TopFloat();
            record.VelocityX = source->VelocityX();
            record.VelocityY = source->VelocityY();
            record.AngularVelocity = source->AngularVelocity();
            record.Flipped = source->Flipped();
            if (object->Kind() == TObjectKind::UniformField) {
                // The static_cast relies on a UniformField kind always being a
                // TUniformMagneticField.
                record.FieldStrength = static_cast<const TUniformMagneticField&>(*object).FieldStrength();
            }
        } else if (object->IsCompass()) {
            const auto& compass = static_cast<const TCompass&>(*object);
            record.Vx = compass.Vx();
            record.Vy = compass.Vy();
        }
        scene.Objects.push_back(record);
    }
    return scene;
}

// The JSON is built by hand, so key order, layout and number form are fixed from run to run. The
// report form leaves out "format", "version" and the points themselves, keeping only the filing
// count.
std::string WriteSceneJson(const TSceneRecord& scene, TSceneJsonForm form)
{
    const bool file = form == TSceneJsonForm::SceneFile;
    std::string out;
    out += "{\n";
    if (file) {
        out += "  \"format\": \"" + std::string(SceneFormatName) + "\",\n";
        out += "  \"version\": " + std::to_string(SceneFormatVersion) + ",\n";
    }
    out += "  \"width\": " + std::to_string(scene.Width) + ",\n";
    out += "  \"height\": " + std::to_string(scene.Height) + ",\n";
    out += "  \"switches\": {";
    out += "\"grid\": " + std::string(Bool(scene.Grid));
    out += ", \"map\": " + std::string(Bool(scene.Map));
    out += ", \"lines\": " + std::string(Bool(scene.Lines));
    out += ", \"filings\": " + std::string(Bool(scene.Filings));
    out += ", \"movement\": " + std::string(Bool(scene.Movement));
    out += ", \"uniform\": " + std::string(Bool(scene.Uniform));
    out += ", \"addingFilings\": " + std::string(Bool(scene.AddingFilings));
    out += ", \"compassMode\": " + std::string(Bool(scene.CompassMode));
    out += "},\n";
    out += "  \"filings\": " + std::to_string(scene.FilingPoints.size()) + ",\n";
    if (file) {
        WriteFilingPoints(out, scene.FilingPoints);
    }
    out += "  \"objects\": [";
    bool first = true;
    for (const TSceneObjectRecord& object : scene.Objects) {
        // The first object opens a new line, and each later one follows a comma.
        out += first ? "\n" : ",\n";
        first = false;
        out += "    {\"kind\": \"" + std::string(SceneKindName(object.Kind)) + "\"";
        out += ", \"left\": " + std::to_string(object.Left);
        out += ", \"top\": " + std::to_string(object.Top);
        out += ", \"width\": " + std::to_string(object.Width);
        out += ", \"height\": " + std::to_string(object.Height);
        out += ", \"selected\": " + std::string(Bool(object.Selected));
        // A compass writes only its needle; every other kind writes its motion fields. centreX and
        // centreY are written but recomputed when read.
        if (object.Kind != TObjectKind::Compass) {
            out += ", \"rotation\": " + Real(object.Rotation);
            out += ", \"centreX\": " + Real(object.CentreX);
            out += ", \"centreY\": " + Real(object.CentreY);
            out += ", \"leftFloat\": " + Real(object.LeftFloat);
            out += ", \"topFloat\": " + Real(object.TopFloat);
            out += ", \"velocityX\": " + Real(object.VelocityX);
            out += ", \"velocityY\": " + Real(object.VelocityY);
            out += ", \"angularVelocity\": " + Real(object.AngularVelocity);
            out += ", \"flipped\": " + std::string(Bool(object.Flipped));
            if (object.Kind == TObjectKind::UniformField) {
                out += ", \"fieldStrength\": " + Real(object.FieldStrength);
            }
        } else {
            out += ", \"vx\": " + Real(object.Vx);
            out += ", \"vy\": " + Real(object.Vy);
        }
        out += "}";
    }
    // An empty list is written as "[]".
    out += first ? "]\n" : "\n  ]\n";
    out += "}\n";
    return out;
}

bool ReadSceneJson(std::string_view text, TSceneRecord& scene, std::string& error)
{
    // Starting from defaults means keys absent from the file keep them. After a failure, `scene`
    // may hold part of what was read.
    scene = TSceneRecord{};
    // The callback sees every value as the parser meets it: the depth and the count are checked
    // there, so that a deep or long input stops at once instead of being built first.
    size_t values = 0;
    // Key events are skipped, and end events are not counted, so each value is counted once (for
    // an object or an array, at its start), while depth is checked on every other event.
    const TJson::parser_callback_t limits = [&values](int depth, TJson::parse_event_t event, TJson&) {
        if (event == TJson::parse_event_t::key) {
            return true;
        }
        if (depth > TSceneLimits::MaxDepth) {
            throw TLimitCrossed("nested more than " + std::to_string(TSceneLimits::MaxDepth) + " levels deep");
        }
        if (event != TJson::parse_event_t::object_end && event != TJson::parse_event_t::array_end &&
            ++values > TSceneLimits::MaxValues) {
            throw TLimitCrossed("more than " + std::to_string(TSceneLimits::MaxValues) +
                                " values, far more than a scene holds");
        }
        return true;
    };
    TJson root;
    try {
        // The arguments are the callback, with exceptions allowed and comments not ignored, so a
        // comment in the text is a syntax error.
        root = TJson::parse(text.begin(), text.end(), limits, true, false);
    } catch (const TLimitCrossed& crossed) {
        error = crossed.what();
        return false;
    } catch (const TJson::parse_error& failure) {
        // The library's message: "[json.exception.parse_error.101] parse error at line 3, column
        // 14: syntax error while parsing value - ...". The part after "parse error " is kept.
        std::string what = failure.what();
        const size_t at = what.find("parse error at ");
        what = at == std::string::npos ? what : what.substr(at + std::strlen("parse error at "));
        error = "not valid JSON: " + what;
        return false;
    } catch (const TJson::exception& failure) {
        // Numbers too large for a double ("number overflow") and the like.
        std::string what = failure.what();
        // Drops the library's "[json.exception.…] " prefix, which ends at the first "] ".
        const size_t at = what.find("] ");
        error = "not valid JSON: " + (at == std::string::npos ? what : what.substr(at + 2));
        return false;
    }
    return ReadScene(root, scene, error);
}

bool ReadSceneFile(const std::string& path, TSceneRecord& scene, std::string& error)
{
    std::string text;
    std::string why;
    // The size cap is applied while reading, before any parsing starts.
    if (!ReadFileLimited(path, TSceneLimits::MaxFileBytes, text, why)) {
        error = Printable(path) + ": " + why;
        return false;
    }
    if (!ReadSceneJson(text, scene, why)) {
        // The parse message can quote bytes from the file, so it is passed through Printable as
        // well as the path.
        error = Printable(path) + ": " + Printable(why);
        return false;
    }
    return true;
}

bool WriteSceneFile(const std::string& path, const TSceneRecord& scene, std::string& error)
{
    std::string why;
    // Writes the file form, with format, version and filing points, which is the form
    // ReadSceneFile accepts.
    if (!WriteTextFileAtomically(path, WriteSceneJson(scene, TSceneJsonForm::SceneFile), &why)) {
        error = Printable(path) + ": " + why;
        return false;
    }
    return true;
}

// Builds every object first, then hands them all to the bench in one call together with the filing
// points, then sets the switches, keeps centres on the bench, computes the needles, and finally
// restores the saved needles. The adding-filings switch comes from the scene, while removing
// filings is always switched off.
void ApplyScene(const TSceneRecord& scene, TMagnetBench& bench, int32_t benchWidth, int32_t benchHeight)
{
    std::vector<std::unique_ptr<TExperimentalObject>> objects;
    objects.reserve(scene.Objects.size());
    for (const TSceneObjectRecord& record : scene.Objects) {
        std::unique_ptr<TExperimentalObject> object;
        switch (record.Kind) {
        // Magnets, motors and compasses take no flipped flag from the record.
        case TObjectKind::Magnet: object = std::make_unique<TFixedMagnet>(); break;
        case TObjectKind::Wire: object = std::make_unique<TWire>(record.Flipped); break;
        case TObjectKind::Coil: {
            auto coil = std::make_unique<Tsolonoid>();
            coil->SetIsFlipped(record.Flipped);
            object = std::move(coil);
            break;
        }
        // The motor's direction follows its rotation (the commutator).
        case TObjectKind::Motor: object = std::make_unique<TMotor>(); break;
        case TObjectKind::UniformField: {
            auto field = std::make_unique<TUniformMagneticField>(record.FieldStrength);
            field->SetIsFlipped(record.Flipped);
            object = std::move(field);
            break;
        }
        case TObjectKind::Compass: object = std::make_unique<TCompass>(); break;
        }
        // Top before Left, as the bench places objects.
        object->SetTop(record.Top);
        object->SetLeft(record.Left);
        object->SetSelected(record.Selected);
        if (TMagneticObject* source = object->AsMagnetic()) {
            // The float rotation is taken from what the integer setter stored, so the two agree.
            source->SetRotation(record.Rotation);
            source->SetRotationFloat(source->Rotation());
            source->SetLeftFloat(record.LeftFloat);
            source->SetTopFloat(record.TopFloat);
            source->SetVelocityX(record.VelocityX);
            source->SetVelocityY(record.VelocityY);
            source->SetAngularVelocity(record.AngularVelocity);
        }
        objects.push_back(std::move(object));
    }
    bench.ReplaceObjects(std::move(objects), scene.FilingPoints);
    bench.SetHasGrid(scene.Grid);
    bench.SetHasFieldMap(scene.Map);
    bench.SetHasFieldLines(scene.Lines);
    bench.SetHasIronFilings(scene.Filings);
    bench.SetIsAddingFilings(scene.AddingFilings);
    bench.SetIsRemovingFilings(false);
    bench.SetMovementON(scene.Movement);
    bench.SetAddCompassesMode(scene.CompassMode);
    // A size of zero or less skips the clamping, for callers that have no bench size.
    if (benchWidth > 0 && benchHeight > 0) {
        bench.KeepCentresOnBench(benchWidth, benchHeight, false);
    }
    // This sets each needle from the field; the loop below then puts back the recorded needles
    // where they still apply.
    bench.CalculateCompass();
    // The needles as they were saved, where the compass has not moved onto the bench's edge.
    const auto& placed = bench.Objects();
    // Pairs each bench object with its record by index.
    for (size_t i = 0; i < placed.size(); ++i) {
        const TSceneObjectRecord& record = scene.Objects[i];
        const bool recorded = record.Vx != 0.0 || record.Vy != 0.0;
        // A needle of (0, 0) keeps the computed needle. So does a compass whose box was moved by
        // KeepCentresOnBench, since its box no longer matches the record.
        if (placed[i]->IsCompass() && recorded && placed[i]->Left() == record.Left && placed[i]->Top() == record.Top) {
            static_cast<TCompass&>(*placed[i]).RestoreNeedle(record.Vx, record.Vy);
        }
    }
}
