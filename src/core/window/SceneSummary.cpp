/*
 * Produces a short spoken description of the bench. SummariseScene counts the objects by kind and
 * reads the display flags off TMagnetBench. DescribeScene turns that summary into text, taking its
 * words from the caller's phrase book when one is given and from EnglishScenePhrase otherwise. The
 * English phrases are marked in the context "SceneSummary", so a view can translate them and pass
 * the translations in as its phrase book; "%1" marks where a number or a list goes.
 * BenchAccessibleName gives the bench's screen-reader name in the same context.
 */
#include "window/SceneSummary.h"

#include "bench/MagnetBench.h"
#include "objects/ExperimentalObject.h"
#include "support/Translatable.h"

#include <vector>

TSceneSummary SummariseScene(const TMagnetBench& bench)
{
    TSceneSummary s;
    for (const auto& object : bench.Objects()) {
        switch (object->Kind()) {
        // Counts only; a uniform field is kept as a flag, so any number of them gives the single
        // phrase "a uniform field".
        case TObjectKind::Magnet: ++s.Magnets; break;
        case TObjectKind::Wire: ++s.Wires; break;
        case TObjectKind::Coil: ++s.Coils; break;
        case TObjectKind::Motor: ++s.Motors; break;
        case TObjectKind::Compass: ++s.Compasses; break;
        case TObjectKind::UniformField: s.UniformField = true; break;
        }
        // Selection is counted across every kind, uniform fields included.
        s.Selected += object->Selected() ? 1 : 0;
    }
    s.FieldLines = bench.HasFieldLines();
    s.FieldMap = bench.HasFieldMap();
    s.Grid = bench.HasGrid();
    s.Filings = bench.HasIronFilings();
    s.Motion = bench.MovementON();
    return s;
}

// Each phrase is one translatable unit. A view's phrase book can return a translation for each
// value and otherwise fall back on this text.
const char* EnglishScenePhrase(TScenePhrase phrase)
{
    switch (phrase) {
    case TScenePhrase::MagnetOne: return QT_TRANSLATE_NOOP("SceneSummary", "%1 bar magnet");
    case TScenePhrase::MagnetMany: return QT_TRANSLATE_NOOP("SceneSummary", "%1 bar magnets");
    case TScenePhrase::WireOne: return QT_TRANSLATE_NOOP("SceneSummary", "%1 wire");
    case TScenePhrase::WireMany: return QT_TRANSLATE_NOOP("SceneSummary", "%1 wires");
    case TScenePhrase::CoilOne: return QT_TRANSLATE_NOOP("SceneSummary", "%1 coil");
    case TScenePhrase::CoilMany: return QT_TRANSLATE_NOOP("SceneSummary", "%1 coils");
    case TScenePhrase::MotorOne: return QT_TRANSLATE_NOOP("SceneSummary", "%1 motor");
    case TScenePhrase::MotorMany: return QT_TRANSLATE_NOOP("SceneSummary", "%1 motors");
    case TScenePhrase::CompassOne: return QT_TRANSLATE_NOOP("SceneSummary", "%1 compass");
    case TScenePhrase::CompassMany: return QT_TRANSLATE_NOOP("SceneSummary", "%1 compasses");
    case TScenePhrase::UniformField: return QT_TRANSLATE_NOOP("SceneSummary", "a uniform field");
    case TScenePhrase::SelectedCount: return QT_TRANSLATE_NOOP("SceneSummary", "%1 selected");
    case TScenePhrase::EmptyBench: return QT_TRANSLATE_NOOP("SceneSummary", "empty bench");
    case TScenePhrase::FieldLines: return QT_TRANSLATE_NOOP("SceneSummary", "field lines");
    case TScenePhrase::FieldMap: return QT_TRANSLATE_NOOP("SceneSummary", "strength map");
    case TScenePhrase::Grid: return QT_TRANSLATE_NOOP("SceneSummary", "grid");
    case TScenePhrase::Filings: return QT_TRANSLATE_NOOP("SceneSummary", "iron filings");
    case TScenePhrase::LayersOn: return QT_TRANSLATE_NOOP("SceneSummary", "%1 on");
    case TScenePhrase::NoLayers: return QT_TRANSLATE_NOOP("SceneSummary", "field not shown");
    case TScenePhrase::MotionOn: return QT_TRANSLATE_NOOP("SceneSummary", "motion on");
    case TScenePhrase::MotionOff: return QT_TRANSLATE_NOOP("SceneSummary", "motion off");
    // Even the separators are phrases, so a language can use its own punctuation and its own word
    // for "and".
    case TScenePhrase::ListSeparator: return QT_TRANSLATE_NOOP("SceneSummary", ", ");
    case TScenePhrase::ListLastSeparator: return QT_TRANSLATE_NOOP("SceneSummary", " and ");
    case TScenePhrase::PartSeparator: return QT_TRANSLATE_NOOP("SceneSummary", "; ");
    }
    // Reached only by a value outside the enum, since every enumerator returns above.
    return "";
}

const char* BenchAccessibleName() { return QT_TRANSLATE_NOOP("SceneSummary", "Bench"); }

namespace {

// `text` with its first "%1" replaced by `value` (a text without "%1" stays as it is).
std::string Fill(std::string text, const std::string& value)
{
    // Only the first "%1" is filled, and the value goes in as it stands, so a "%1" inside the
    // value is never filled again.
    const size_t at = text.find("%1");
    if (at != std::string::npos) {
        text.replace(at, 2, value);
    }
    return text;
}

} // namespace

std::string DescribeScene(const TSceneSummary& summary, const TScenePhraseBook& words)
{
    const auto word = [&words](TScenePhrase phrase) {
        // An empty phrase book falls back on the English phrase for every value.
        return words ? words(phrase) : std::string(EnglishScenePhrase(phrase));
    };
    const auto counted = [&word](int32_t count, TScenePhrase one, TScenePhrase many) {
        // A count of exactly 1 takes the singular: 3 magnets give "%1 bar magnets" and then "3 bar
        // magnets". A count of 0 never comes here, because the caller skips it.
        return Fill(word(count == 1 ? one : many), std::to_string(count));
    };
    // Objects joined with the list separator throughout; layers, being fewer and read as one
    // phrase ("field lines and grid on"), with the last separator before the last.
    const auto join = [&word](const std::vector<std::string>& items, bool lastApart) {
        // With lastApart, the list {"field lines", "grid"} gives "field lines and grid"; without
        // it, {"2 wires", "1 compass"} gives "2 wires, 1 compass".
        std::string text;
        for (size_t i = 0; i < items.size(); ++i) {
            if (i > 0) {
                const bool last = lastApart && i + 1 == items.size();
                text += word(last ? TScenePhrase::ListLastSeparator : TScenePhrase::ListSeparator);
            }
            text += items[i];
        }
        return text;
    };

    std::vector<std::string> objects;
    // The order of this table is the order in which the object kinds are spoken.
    const struct {
        int32_t Count;
        TScenePhrase One;
        TScenePhrase Many;
    } kinds[] = {
        {summary.Magnets, TScenePhrase::MagnetOne, TScenePhrase::MagnetMany},
        {summary.Wires, TScenePhrase::WireOne, TScenePhrase::WireMany},
        {summary.Coils, TScenePhrase::CoilOne, TScenePhrase::CoilMany},
        {summary.Motors, TScenePhrase::MotorOne, TScenePhrase::MotorMany},
        {summary.Compasses, TScenePhrase::CompassOne, TScenePhrase::CompassMany},
    };
    for (const auto& kind : kinds) {
        if (kind.Count > 0) {
            objects.push_back(counted(kind.Count, kind.One, kind.Many));
        }
    }
    // The uniform field always comes after the counted objects and carries no number.
    if (summary.UniformField) {
        objects.push_back(word(TScenePhrase::UniformField));
    }

    std::vector<std::string> layers;
    if (summary.FieldLines) {
        layers.push_back(word(TScenePhrase::FieldLines));
    }
    if (summary.FieldMap) {
        layers.push_back(word(TScenePhrase::FieldMap));
    }
    if (summary.Grid) {
        layers.push_back(word(TScenePhrase::Grid));
    }
    if (summary.Filings) {
        layers.push_back(word(TScenePhrase::Filings));
    }

    std::vector<std::string> parts;
    // The parts always include the objects, or "empty bench" when there are none; the selection
    // part appears only when something is selected.
    parts.push_back(objects.empty() ? word(TScenePhrase::EmptyBench) : join(objects, false));
    if (summary.Selected > 0) {
        parts.push_back(Fill(word(TScenePhrase::SelectedCount), std::to_string(summary.Selected)));
    }
    // Layers go inside "%1 on", as in "field lines and grid on"; with no layer the part says
    // "field not shown".
    parts.push_back(layers.empty() ? word(TScenePhrase::NoLayers) : Fill(word(TScenePhrase::LayersOn), join(layers, true)));
    parts.push_back(word(summary.Motion ? TScenePhrase::MotionOn : TScenePhrase::MotionOff));

    std::string text;
    // For example, one magnet, two compasses, one selected, field lines and grid, and motion off
    // give "1 bar magnet, 2 compasses; 1 selected; field lines and grid on; motion off".
    for (size_t i = 0; i < parts.size(); ++i) {
        if (i > 0) {
            text += word(TScenePhrase::PartSeparator);
        }
        text += parts[i];
    }
    return text;
}
