#pragma once

#include <cstdint>
#include <functional>
#include <string>

class TMagnetBench;

// What a screen reader says about the bench: how many objects of each kind lie on it, which ways
// of showing the field are on, and whether motion is on. Taken from the bench in the user-interface
// thread inside the synchronized step (TWindowModel::SyncToMB), while the render thread waits.
struct TSceneSummary {
    int32_t Magnets = 0;
    int32_t Wires = 0;
    int32_t Coils = 0;
    int32_t Motors = 0;
    int32_t Compasses = 0;
    bool UniformField = false;
    int32_t Selected = 0; // objects selected, of every kind
    bool FieldLines = false;
    bool FieldMap = false;
    bool Grid = false;
    bool Filings = false;
    bool Motion = false;

    friend bool operator==(const TSceneSummary&, const TSceneSummary&) = default;
};

TSceneSummary SummariseScene(const TMagnetBench& bench);

// The pieces of the spoken summary, in English. Counted nouns come in a form for one ("%1 bar
// magnet") and for more ("%1 bar magnets"); %1 stands for the number.
enum class TScenePhrase : uint8_t {
    MagnetOne,
    MagnetMany,
    WireOne,
    WireMany,
    CoilOne,
    CoilMany,
    MotorOne,
    MotorMany,
    CompassOne,
    CompassMany,
    UniformField,
    SelectedCount, // "%1 selected"
    EmptyBench,
    FieldLines,
    FieldMap,
    Grid,
    Filings,
    LayersOn,  // "%1 on": %1 is the list of layers
    NoLayers,  // no way of showing the field is on
    MotionOn,
    MotionOff,
    ListSeparator, // between items of a list but the last two
    ListLastSeparator, // between the last two items of a list
    PartSeparator, // between the parts: objects; layers; motion
};

// The English text of `phrase`, marked for the translators in the context "SceneSummary".
const char* EnglishScenePhrase(TScenePhrase phrase);

// A view's words for the phrases: its language's text for `phrase` (a view that shows English
// returns EnglishScenePhrase).
using TScenePhraseBook = std::function<std::string(TScenePhrase phrase)>;

// The summary in words, e.g. "2 bar magnets, 1 wire, 3 compasses; field lines and grid on; motion
// off". Objects in the order magnets, wires, coils, motors, compasses, uniform field, kinds with
// none left out; then how many are selected, when any are; then the layers in the order field
// lines, strength map, grid, filings; last the motion. Without `words`, English.
std::string DescribeScene(const TSceneSummary& summary, const TScenePhraseBook& words = nullptr);

// The bench's name for a screen reader, in English, marked for the translators in the context
// "SceneSummary".
const char* BenchAccessibleName();
