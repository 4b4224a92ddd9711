// What a screen reader hears about the bench: the summary taken from a bench, and the words made
// of it, for a table of scenes, in English and through a view's own words.
#include "bench/MagnetBench.h"
#include "objects/ExperimentalObject.h"
#include "window/SceneSummary.h"

#include <gtest/gtest.h>

#include <string>

// Each case pairs a summary with the exact sentence expected. Counts take the singular for one and
// the plural otherwise. A uniform field is "a uniform field", and a zero selection is left out.
// Layers are joined with "and", or with commas and a final "and" when there are more than two.
// With nothing on the bench it reads "empty bench", and with no layer on it reads "field not
// shown".
TEST(SceneSummary, WordsForATableOfScenes)
{
    struct TCase {
        TSceneSummary Summary;
        const char* Words;
    };
    TSceneSummary inQuestion;
    inQuestion.Magnets = 2;
    inQuestion.Wires = 1;
    inQuestion.Compasses = 3;
    inQuestion.FieldLines = true;
    inQuestion.Grid = true;

    TSceneSummary everything;
    everything.Magnets = 1;
    everything.Wires = 20;
    everything.Coils = 1;
    everything.Motors = 2;
    everything.Compasses = 1;
    everything.UniformField = true;
    everything.Selected = 3;
    everything.FieldLines = everything.FieldMap = everything.Grid = everything.Filings = true;
    everything.Motion = true;

    TSceneSummary motorInField;
    motorInField.Motors = 1;
    motorInField.UniformField = true;
    motorInField.FieldMap = true;
    motorInField.Motion = true;

    TSceneSummary onlyAField;
    onlyAField.UniformField = true;
    onlyAField.Filings = true;
    onlyAField.Grid = true;

    const TCase cases[] = {
        {inQuestion, "2 bar magnets, 1 wire, 3 compasses; field lines and grid on; motion off"},
        {TSceneSummary{}, "empty bench; field not shown; motion off"},
        {everything, "1 bar magnet, 20 wires, 1 coil, 2 motors, 1 compass, a uniform field; 3 selected; "
                     "field lines, strength map, grid and iron filings on; motion on"},
        {motorInField, "1 motor, a uniform field; strength map on; motion on"},
        {onlyAField, "a uniform field; grid and iron filings on; motion off"},
    };
    for (const TCase& c : cases) {
        EXPECT_EQ(DescribeScene(c.Summary), c.Words);
    }
}

// The outer markers around the layers' "on" phrase enclose the already marked layer names and
// their joiner. So each layer is worded before the phrase that holds the layers.
TEST(SceneSummary, AViewsWordsReplaceEveryPhrase)
{
    // A view's words are used for every piece, separators included: marking each phrase shows
    // that none of the English leaks through.
    TSceneSummary s;
    s.Magnets = 1;
    s.Coils = 2;
    s.Selected = 1;
    s.FieldMap = true;
    s.Filings = true;
    const auto marked = [](TScenePhrase phrase) { return "<" + std::string(EnglishScenePhrase(phrase)) + ">"; };
    EXPECT_EQ(DescribeScene(s, marked),
              "<1 bar magnet><, ><2 coils><; ><1 selected><; ><<strength map>< and ><iron filings> on><; ><motion off>");
}

TEST(SceneSummary, TakenFromTheBench)
{
    // The fresh bench holds no objects and no layers, so every count comes from the calls below:
    // the two AddMagnet calls give Magnets 2.
    TMagnetBench bench;
    bench.AddMagnet(100, 100, 0.0);
    bench.AddMagnet(300, 100, 0.0);
    bench.AddWire(200, 200, false);
    bench.AddSolonoid(400, 300, 0.0);
    bench.AddCompass(50, 50);
    bench.AddCompass(60, 300);
    // This turns the uniform field on. The summary counts it as a field, not as an object.
    bench.ToggleUniformField(0.1);
    // The third object added, the wire if the bench keeps adding order, is the only selected one,
    // so Selected is 1.
    bench.Objects()[2]->SetSelected(true);
    bench.SetHasFieldLines(true);
    bench.SetMovementON(true);

    const TSceneSummary s = SummariseScene(bench);
    EXPECT_EQ(s.Magnets, 2);
    EXPECT_EQ(s.Wires, 1);
    EXPECT_EQ(s.Coils, 1);
    EXPECT_EQ(s.Motors, 0);
    EXPECT_EQ(s.Compasses, 2);
    EXPECT_TRUE(s.UniformField);
    EXPECT_EQ(s.Selected, 1);
    EXPECT_TRUE(s.FieldLines && s.Motion);
    EXPECT_FALSE(s.FieldMap || s.Grid || s.Filings);
    EXPECT_EQ(DescribeScene(s), "2 bar magnets, 1 wire, 1 coil, 2 compasses, a uniform field; 1 selected; "
                                "field lines on; motion on");
}
