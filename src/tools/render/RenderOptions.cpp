/*
 * Turns the renderer's command line into a TRenderOptions. Each option is checked as it is read.
 * Scene options become commands appended to options.Batch in command-line order, and a preset is
 * held as a TPresetMarker at its place. Parsing stops at the first bad argument with a one-line
 * message in `error`, and options stored before it stay set. After the last argument, the shown
 * sizes are kept, the bench sizes are divided by the zoom, and ExpandPresets swaps each marker for
 * the preset's commands at the final bench size.
 */
#include "RenderOptions.h"

#include "RenderCommands.h"
#include "bench/MagnetBench.h"
#include "commands/AddSetters.h"
#include "commands/SceneSetters.h"
#include "objects/UniformMagneticField.h"
#include "raster/FastDIB.h"
#include "scenes/PresetScenes.h"
#include "scenes/SceneFile.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cmath>
#include <limits>
#include <string_view>
#include <vector>

namespace {

// The most memory a run may need (see TMagnetBench::MemoryNeeded); a larger size is refused before
// anything is allocated, rather than failing or swapping half-way through a frame.
constexpr uint64_t MaxRenderMemory = uint64_t{4} << 30;

// The upper bound of --threads, also named in its error message.
constexpr int MaxThreads = 256;

// Succeeds only when the whole text is one integer that fits T: "12x" stops early and fails the
// ptr == end test, a value too large gives result_out_of_range, and from_chars refuses a leading
// '+' or whitespace.
template <typename T>
bool ParseInteger(std::string_view text, T& value)
{
    if (text.empty()) {
        return false;
    }
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    return ec == std::errc() && ptr == end;
}

// Parses into a local, so `value` keeps its old content on any failure, out of range included; for
// example "0" with lo 1 fails and leaves it unchanged.
bool ParseIntInRange(std::string_view text, int lo, int hi, int& value)
{
    int v = 0;
    if (!ParseInteger(text, v) || v < lo || v > hi) {
        return false;
    }
    value = v;
    return true;
}

// A finite real number in plain decimal or exponent notation.
bool ParseReal(std::string_view text, double& value)
{
    // from_chars parses "inf" and "nan" without error, so the isfinite test is what refuses them;
    // "1e400" fails as out of range, and a leading '+' is refused.
    if (text.empty()) {
        return false;
    }
    const char* end = text.data() + text.size();
    double v = 0.0;
    const auto [ptr, ec] = std::from_chars(text.data(), end, v);
    if (ec != std::errc() || ptr != end || !std::isfinite(v)) {
        return false;
    }
    value = v;
    return true;
}

// Appends an argument to an error message as printable text: each control character (a newline,
// an escape) becomes \xNN, so that the message stays one line and cannot drive the terminal.
void AppendPrintable(std::string& message, std::string_view text)
{
    // Each control byte is written as two lowercase hex digits, high nibble first: a newline 0x0a
    // becomes "\x0a", an escape 0x1b becomes "\x1b". Bytes of 0x80 and above are copied unchanged.
    static constexpr char Hex[] = "0123456789abcdef";
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7f) {
            message += "\\x";
            message += Hex[byte >> 4];
            message += Hex[byte & 15];
        } else {
            message += c;
        }
    }
}

// The parts of `text` between the separators (an empty text is one empty part).
std::vector<std::string_view> Split(std::string_view text, char separator)
{
    // Empty parts are kept, so "a,,b" gives "a", "", "b" and "a," gives "a", "". The callers count
    // parts and reject empty fields through their own parsers.
    std::vector<std::string_view> parts;
    size_t start = 0;
    while (true) {
        const size_t at = text.find(separator, start);
        // With no separator left, substr with npos takes the rest of the text as the last part.
        parts.push_back(text.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
        if (at == std::string_view::npos) {
            return parts;
        }
        start = at + 1;
    }
}

// "X,Y" or, when `thirdAllowed`, "X,Y,THIRD" with X and Y 32-bit integers.
bool ParsePosition(std::string_view text, bool thirdAllowed, int32_t& x, int32_t& y, std::string_view& third)
{
    // "3,4" gives x 3, y 4 and an empty third. "3,4,5" fails unless thirdAllowed, and "3,4,"
    // splits into three parts with an empty third, which the last test refuses.
    const std::vector<std::string_view> parts = Split(text, ',');
    if (parts.size() < 2 || parts.size() > (thirdAllowed ? 3u : 2u)) {
        return false;
    }
    if (!ParseInteger(parts[0], x) || !ParseInteger(parts[1], y)) {
        return false;
    }
    third = parts.size() == 3 ? parts[2] : std::string_view();
    return parts.size() < 3 || !third.empty();
}

// "X0,Y0:X1,Y1[:N[:hold]]": two positions of the pointer on the bench (within +-2^30, the bench's
// own coordinate range), a number of moves from 1 to 10 000, and "hold" to leave out the release.
bool ParseDrag(std::string_view text, TRenderOptions& options)
{
    // 1 << 30 is 1073741824; each of the four coordinates must lie in [-Limit, Limit].
    constexpr int32_t Limit = 1 << 30;
    const std::vector<std::string_view> parts = Split(text, ':');
    // The fourth part must be exactly "hold", so "0,0:9,9:5:Hold" fails.
    if (parts.size() < 2 || parts.size() > 4 || (parts.size() == 4 && parts[3] != "hold")) {
        return false;
    }
    std::string_view unused;
    int32_t coordinates[4] = {};
    if (!ParsePosition(parts[0], false, coordinates[0], coordinates[1], unused) ||
        !ParsePosition(parts[1], false, coordinates[2], coordinates[3], unused)) {
        return false;
    }
    for (const int32_t c : coordinates) {
        if (c < -Limit || c > Limit) {
            return false;
        }
    }
    // Without a third part there are 10 moves. "10,10:50,90:4:hold" gives 4 moves and no release.
    int moves = 10;
    if (parts.size() >= 3 && !ParseIntInRange(parts[2], 1, 10000, moves)) {
        return false;
    }
    // Options are written only after every part has passed, so a failed --drag leaves an earlier
    // drag intact; a later valid --drag replaces it.
    options.HasDrag = true;
    options.DragX0 = coordinates[0];
    options.DragY0 = coordinates[1];
    options.DragX1 = coordinates[2];
    options.DragY1 = coordinates[3];
    options.DragMoves = moves;
    options.DragHold = parts.size() == 4;
    return true;
}

// Splits at the first 'x': "800x600" gives 800 and 600, while "800x600x2" fails because "600x2" is
// not an integer. Width may already be written when the height fails.
bool ParseSize(std::string_view text, int& width, int& height)
{
    const size_t x = text.find('x');
    if (x == std::string_view::npos) {
        return false;
    }
    return ParseIntInRange(text.substr(0, x), 1, TFastDIB::MaxSide, width) &&
           ParseIntInRange(text.substr(x + 1), 1, TFastDIB::MaxSide, height);
}

// "none" counts only as the whole value, so "grid,none" fails. The named layers are switched on
// and every other one off. "grid,grid" is the same as "grid", and an empty value is one empty name
// and fails. Flags are collected locally, so a bad list changes nothing.
bool ParseLayers(std::string_view text, TRenderOptions& options)
{
    if (text == "none") {
        options.LayerGrid = options.LayerMap = options.LayerLines = options.LayerFilings = false;
        return true;
    }
    bool grid = false;
    bool map = false;
    bool lines = false;
    bool filings = false;
    for (std::string_view name : Split(text, ',')) {
        if (name == "grid") {
            grid = true;
        } else if (name == "map") {
            map = true;
        } else if (name == "lines") {
            lines = true;
        } else if (name == "filings") {
            filings = true;
        } else {
            return false;
        }
    }
    options.LayerGrid = grid;
    options.LayerMap = map;
    options.LayerLines = lines;
    options.LayerFilings = filings;
    return true;
}

// The renderer's side of a preset: commands go into the batch, the window's buttons do not exist,
// and the direct field-lines switch becomes a command at its place in the batch.
class TBatchPresetHost : public TPresetHost {
public:
    // Holds a reference to the batch it fills, so the list must outlive the host; ExpandPresets
    // passes a local list and then moves it into the options.
    TBatchPresetHost(TSetterList& batch, int width, int height) : FBatch(batch), FWidth(width), FHeight(height) {}
    void AddSetter(std::unique_ptr<TBasePropertySetter> setter) override { FBatch.push_back(std::move(setter)); }
    int FrameWidth() const override { return FWidth; }
    int FrameHeight() const override { return FHeight; }
    void ResetDisplayButtons() override {}
    void PressGridButton() override {}
    void PressFieldLinesButton() override {}
    // The field-lines switch becomes a command pushed where the preset calls it, so it runs in
    // order with the preset's other commands.
    void SetBenchHasFieldLines(bool value) override { AddSetter(std::make_unique<TSetFieldLinesSetter>(value)); }

private:
    TSetterList& FBatch;
    int FWidth;
    int FHeight;
};

// An exact, case-sensitive match against the menu captions; separator entries are skipped.
bool IsPresetCaption(std::string_view caption)
{
    for (const TPresetEntry& entry : PresetMenuEntries()) {
        if (!entry.IsSeparator() && entry.Caption == caption) {
            return true;
        }
    }
    return false;
}

// With captions A and B this gives "\"A\", \"B\"", for the error message of an unknown --preset.
std::string PresetCaptionList()
{
    std::string list;
    for (const TPresetEntry& entry : PresetMenuEntries()) {
        if (!entry.IsSeparator()) {
            list += (list.empty() ? "\"" : ", \"") + entry.Caption + "\"";
        }
    }
    return list;
}

// Replaces every preset marker by the preset's commands, centred on the final work area.
void ExpandPresets(TRenderOptions& options)
{
    // Commands are moved across in order, so --magnet, --preset P, --compass gives the magnet, P's
    // commands, then the compass. The markers stay behind and are destroyed with the old batch
    // when it is replaced.
    TSetterList expanded;
    TBatchPresetHost host(expanded, options.Width, options.Height);
    for (auto& setter : options.Batch) {
        if (auto* marker = dynamic_cast<TPresetMarker*>(setter.get())) {
            RunPreset(host, marker->Caption());
        } else {
            expanded.push_back(std::move(setter));
        }
    }
    options.Batch = std::move(expanded);
}

} // namespace

// The text is fixed, not built from the parser, so an option added below must be described here by
// hand.
const char* RenderUsage()
{
    return "usage: ferrovane-render [options]\n"
           "  --size WxH            work area in pixels, 1..16384 each (default 753x606)\n"
           "  --seed N              seed of the random generator (default 1)\n"
           "  --empty               start from an empty bench with every display switch off\n"
           "  --open FILE           start from the scene file FILE instead of the start scene\n"
           "                        (a bad file exits with status 2 and writes nothing)\n"
           "  --save FILE           the scene as a scene file, written last with --out\n"
           "  --magnet X,Y[,ROT]    add a bar magnet (ROT in radians, default 0)\n"
           "  --wire X,Y[,flipped]  add a wire; 'flipped' reverses its current\n"
           "  --coil X,Y[,ROT]      add a coil\n"
           "  --motor X,Y[,ROT]     add the motor, then turn it to ROT\n"
           "  --compass X,Y         add a compass\n"
           "  --uniform             add a uniform field of strength 0.1 (if there is none)\n"
           "  --flip-uniform        reverse the uniform field\n"
           "  --filings X,Y         add five iron filings around X,Y\n"
           "  --preset CAPTION      a preset scene by its menu caption\n"
           "  --layers LIST         grid,map,lines,filings or none, set after the scene\n"
           "  --labels              mark N and S, the currents' and the field's directions\n"
           "  --projector           projector colours: thicker lines, stronger colours\n"
           "  --probe X,Y           the field probe at X,Y; its reading is printed as\n"
           "                        'probe X Y: BX BY STRENGTH' after the last frame\n"
           "  --time-scale S        slow motion: 1, 0.5 or 0.25 of the speed (default 1)\n"
           "  --resize WxH          after --layers: the work area takes this size, as the\n"
           "                        window's does, and the frames from then on have it\n"
           "  --select X,Y          after --resize: a click (press and release) at X,Y\n"
           "  --drag X0,Y0:X1,Y1[:N[:hold]]\n"
           "                        after --layers: a press at X0,Y0, N moves (default 10) in\n"
           "                        equal steps to X1,Y1 and the release (none with 'hold'),\n"
           "                        each followed by its frame\n"
           "  --steps N             N frames with motion on (default 0)\n"
           "  --ticks T             each motion frame lasts 20*T ms (default 1)\n"
           "  --frames N            still frames drawn last, N >= 0 (default 1)\n"
           "  --threads N           worker threads (default: one per core)\n"
           "  --isa NAME            field kernels: scalar, sse2, avx2 or avx512 (default: the\n"
           "                        best this processor runs; one it cannot run is refused)\n"
           "  --zoom 1|1.5|2        show the bench at 100, 150 or 200 %: --size stays the shown\n"
           "                        size, the bench is that divided by the zoom (default 1)\n"
           "  --out FILE.bmp        the last frame as a 24-bit BMP\n"
           "  --state FILE.json     the scene's state as JSON\n"
           "  --timing              phase timings on standard output\n"
           "  --help                this text\n"
           "  --version             the program's name and version\n";
}

// Walks argv once from argv[1]. --help and --version only set flags and parsing goes on, so
// "--help --bogus" still fails. Options given more than once: sizes, paths and switches take the
// last value, while scene options each add to the batch.
bool ParseRenderOptions(int argc, const char* const* argv, TRenderOptions& options, std::string& error)
{
    int i = 1;
    std::string_view option;
    std::string_view value;
    // Builds a message such as "ferrovane-render: bad argument --size 0x5: expected ..." and
    // returns false for the caller to return. The value is added only when one was taken, and both
    // parts go through AppendPrintable.
    auto fail = [&](const std::string& why) {
        error = "ferrovane-render: bad argument ";
        AppendPrintable(error, option);
        if (!value.empty()) {
            error.append(" ");
            AppendPrintable(error, value);
        }
        error.append(": ").append(why);
        return false;
    };
    // Takes the value of the current option, or fails when the command line ends.
    auto takeValue = [&]() {
        // Fails when the option is the last argument. Otherwise it advances i past the value, so
        // the loop's ++i then moves to the next option.
        if (i + 1 >= argc) {
            return false;
        }
        value = argv[++i];
        return true;
    };

    for (; i < argc; ++i) {
        option = argv[i];
        value = std::string_view();
        // Any option whose branch below reads `value` must be listed here; otherwise it would see
        // an empty value and the next argument would be read as an option.
        const bool takesValue = option == "--size" || option == "--open" || option == "--save" || option == "--seed" || option == "--magnet" ||
                                option == "--wire" || option == "--coil" || option == "--motor" ||
                                option == "--compass" || option == "--filings" || option == "--preset" ||
                                option == "--zoom" ||
                                option == "--layers" || option == "--steps" || option == "--ticks" ||
                                option == "--frames" || option == "--threads" || option == "--out" ||
                                option == "--state" || option == "--drag" || option == "--isa" ||
                                option == "--resize" || option == "--select" || option == "--probe" ||
                                option == "--time-scale";
        if (takesValue && !takeValue()) {
            return fail("a value is missing");
        }

        // Scratch results for the position options, reset for each argument.
        int32_t x = 0;
        int32_t y = 0;
        std::string_view third;
        if (option == "--help") {
            options.Help = true;
        } else if (option == "--version") {
            options.Version = true;
        } else if (option == "--size") {
            if (!ParseSize(value, options.Width, options.Height)) {
                return fail("expected WxH with integers from 1 to 16384");
            }
            // The check uses the shown size, because division by the zoom happens only after the
            // loop. A zoomed run is therefore held to the memory of its larger shown size.
            const uint64_t needed = TMagnetBench::MemoryNeeded(options.Width, options.Height);
            if (needed > MaxRenderMemory) {
                char why[128];
                // For example, a size that needs 6 × 2^30 bytes is reported as "about 6.0 GiB".
                std::snprintf(why, sizeof why, "this size needs about %.1f GiB of memory, more than the limit of 4 GiB",
                              static_cast<double>(needed) / static_cast<double>(uint64_t{1} << 30));
                return fail(why);
            }
        } else if (option == "--seed") {
            if (!ParseInteger(value, options.Seed)) {
                return fail("expected a non-negative integer");
            }
        } else if (option == "--empty") {
            options.Empty = true;
        } else if (option == "--open") {
            // Read and checked now, so that a bad file stops the run before anything is written.
            std::string why;
            // The file is read during parsing, and its error takes the form "cannot open ..."
            // without the "bad argument" prefix. A later --open replaces the scene read earlier.
            if (value.empty() || !ReadSceneFile(std::string(value), options.OpenScene, why)) {
                error = "ferrovane-render: cannot open ";
                error += value.empty() ? std::string("an empty file name") : why;
                return false;
            }
            options.HasOpen = true;
        } else if (option == "--save") {
            // A value starting with "--" is refused, so in "--save --timing" the next option is
            // not taken as a file name.
            if (value.empty() || value.substr(0, 2) == "--") {
                return fail("expected a file name");
            }
            options.SavePath = std::string(value);
        } else if (option == "--magnet" || option == "--coil" || option == "--motor") {
            double rotation = 0.0;
            // Without a third field the rotation stays 0; "5,5,0.5" gives 0.5 radians.
            if (!ParsePosition(value, true, x, y, third) || (!third.empty() && !ParseReal(third, rotation))) {
                return fail("expected X,Y[,ROT] with integers X, Y and a finite rotation in radians");
            }
            if (option == "--magnet") {
                options.Batch.push_back(std::make_unique<TAddMagnetSetter>(x, y, rotation));
            } else if (option == "--coil") {
                options.Batch.push_back(std::make_unique<TAddSolonoidSetter>(x, y, rotation));
            } else {
                // The motor is added without a rotation and then turned by a separate command.
                // That command is pushed whenever ROT is given, even "0".
                options.Batch.push_back(std::make_unique<TaddMotorSetter>(x, y));
                if (!third.empty()) {
                    options.Batch.push_back(std::make_unique<TTurnLastSourceSetter>(rotation));
                }
            }
        } else if (option == "--wire") {
            // The only accepted third field is the literal "flipped".
            if (!ParsePosition(value, true, x, y, third) || (!third.empty() && third != "flipped")) {
                return fail("expected X,Y or X,Y,flipped with integers X, Y");
            }
            options.Batch.push_back(std::make_unique<TAddWireSetter>(x, y, third == "flipped"));
        } else if (option == "--compass" || option == "--filings") {
            if (!ParsePosition(value, false, x, y, third)) {
                return fail("expected X,Y with integers X, Y");
            }
            if (option == "--compass") {
                options.Batch.push_back(std::make_unique<TAddCompassSetter>(x, y));
            } else {
                options.Batch.push_back(std::make_unique<TAddFilingsSetter>(x, y));
            }
        } else if (option == "--uniform") {
            // The standard strength is used; --uniform takes no value.
            options.Batch.push_back(std::make_unique<TAddUniformFieldSetter>(StandardUniformFieldStrength));
        } else if (option == "--flip-uniform") {
            options.Batch.push_back(std::make_unique<TFlipUniformFieldSetter>());
        } else if (option == "--preset") {
            if (!IsPresetCaption(value)) {
                return fail("unknown preset; the presets are " + PresetCaptionList());
            }
            // Only the caption is stored here. The preset is expanded after all options, so a
            // --size given after --preset still sets the area it is centred on.
            options.Batch.push_back(std::make_unique<TPresetMarker>(std::string(value)));
        } else if (option == "--layers") {
            if (!ParseLayers(value, options)) {
                return fail("expected 'none' or a comma list of grid, map, lines, filings");
            }
            // Set only after the list parsed, so a failed --layers never turns the layers on.
            options.HasLayers = true;
        } else if (option == "--resize") {
            if (!ParseSize(value, options.ResizeWidth, options.ResizeHeight)) {
                return fail("expected WxH with integers from 1 to 16384");
            }
            // As with --size, the memory check uses the shown resize size, before the zoom divides
            // it.
            if (TMagnetBench::MemoryNeeded(options.ResizeWidth, options.ResizeHeight) > MaxRenderMemory) {
                return fail("this size needs more memory than the limit of 4 GiB");
            }
            options.HasResize = true;
        } else if (option == "--select") {
            // ParsePosition writes SelectX and SelectY before the range test; on failure the whole
            // parse stops anyway.
            if (!ParsePosition(value, false, options.SelectX, options.SelectY, third) ||
                options.SelectX < -(1 << 30) || options.SelectX > (1 << 30) || options.SelectY < -(1 << 30) ||
                options.SelectY > (1 << 30)) {
                return fail("expected X,Y with integers within +-2^30");
            }
            options.HasSelect = true;
        } else if (option == "--drag") {
            if (!ParseDrag(value, options)) {
                return fail("expected X0,Y0:X1,Y1[:N[:hold]] with integers within +-2^30 and N from 1 to 10000");
            }
        } else if (option == "--steps") {
            // 0 draws no motion frames.
            if (!ParseIntInRange(value, 0, std::numeric_limits<int>::max(), options.Steps)) {
                return fail("expected an integer of at least 0");
            }
        } else if (option == "--ticks") {
            // Any finite value is accepted; main gives each motion frame 20 × Ticks ms, so 0.5
            // means 10 ms.
            if (!ParseReal(value, options.Ticks)) {
                return fail("expected a finite real number");
            }
        } else if (option == "--frames") {
            if (!ParseIntInRange(value, 0, std::numeric_limits<int>::max(), options.Frames)) {
                return fail("expected an integer of at least 0");
            }
        } else if (option == "--threads") {
            // 0 is refused here; main keeps the default pool size only while Threads is not above
            // 0.
            if (!ParseIntInRange(value, 1, MaxThreads, options.Threads)) {
                return fail("expected an integer from 1 to " + std::to_string(MaxThreads));
            }
        } else if (option == "--isa") {
            // Two checks with two messages: first the name must be known, then this processor must
            // run it.
            if (!ParseInstructionSet(std::string(value), options.Isa)) {
                return fail("expected scalar, sse2, avx2 or avx512");
            }
            if (!InstructionSetSupported(options.Isa)) {
                return fail("this processor cannot run it");
            }
            options.HasIsa = true;
        } else if (option == "--out" || option == "--state") {
            if (value.empty() || value.substr(0, 2) == "--") {
                return fail("expected a file name");
            }
            (option == "--out" ? options.OutPath : options.StatePath) = std::string(value);
        } else if (option == "--zoom") {
            // Only these exact strings count, so "1.0" and "2.00" are refused.
            const bool known = value == "1" || value == "1.5" || value == "2";
            if (!known) {
                return fail("expected 1, 1.5 or 2");
            }
            // "1" maps to Zoom100, "2" to Zoom200 and "1.5" to Zoom150 (3/2).
            options.Zoom = value == "1" ? Zoom100 : (value == "2" ? Zoom200 : Zoom150);
        } else if (option == "--timing") {
            options.Timing = true;
        } else if (option == "--labels") {
            options.Labels = true;
        } else if (option == "--projector") {
            options.Projector = true;
        } else if (option == "--probe") {
            if (!ParsePosition(value, false, options.ProbeX, options.ProbeY, third) ||
                options.ProbeX < -(1 << 30) || options.ProbeX > (1 << 30) || options.ProbeY < -(1 << 30) ||
                options.ProbeY > (1 << 30)) {
                return fail("expected X,Y with integers within +-2^30");
            }
            options.HasProbe = true;
        } else if (option == "--time-scale") {
            // The divisor is the inverse of the speed: "0.5" gives 2 and "0.25" gives 4.
            if (value != "1" && value != "0.5" && value != "0.25") {
                return fail("expected 1, 0.5 or 0.25");
            }
            options.TimeScaleDivisor = value == "1" ? 1 : (value == "0.5" ? 2 : 4);
        } else {
            // Any other argument fails here, plain words without "--" included.
            return fail("unknown option");
        }
    }
    // --size is the shown size; the bench, and every scene option and preset with it, works at
    // that size divided by the zoom.
    // --resize is a shown size as well, and then the size of the picture --out writes.
    options.ShownWidth = options.HasResize ? options.ResizeWidth : options.Width;
    // With --resize the picture --out writes is drawn after the resize, so the resize size is the
    // shown size.
    options.ShownHeight = options.HasResize ? options.ResizeHeight : options.Height;
    // BenchLength rounds down: --size 753x606 --zoom 1.5 gives a bench of 502x404. max(1, ...)
    // keeps each side at least 1, so 1x1 at zoom 2 gives 1x1 rather than 0x0.
    options.Width = std::max(1, BenchLength(options.Width, options.Zoom));
    options.Height = std::max(1, BenchLength(options.Height, options.Zoom));
    // Converted even without --resize; main reads these only when HasResize is set.
    options.ResizeWidth = std::max(1, BenchLength(options.ResizeWidth, options.Zoom));
    options.ResizeHeight = std::max(1, BenchLength(options.ResizeHeight, options.Zoom));
    // Runs after the conversion, so each preset is centred on the bench size, not the shown size.
    ExpandPresets(options);
    return true;
}
