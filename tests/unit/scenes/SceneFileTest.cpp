// Scene files: what is written reads back to the same bytes and the same motion, what is wrong is
// refused with a message that says where, and the files themselves are read and written safely.
#include "bench/Invariants.h"
#include "bench/MagnetBench.h"
#include "objects/BinIcons.h"
#include "objects/ExperimentalObject.h"
#include "raster/FastDIB.h"
#include "scenes/SceneFile.h"
#include "support/AtomicFile.h"
#include "support/Random.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// The bench size used to capture and apply scenes in every test except the larger-bench one;
// GoodFile's "width" and "height" use the same 640 and 480.
constexpr int32_t W = 640;
constexpr int32_t H = 480;

// The program-wide generator is reseeded to 7 each time a bench is made, so benches built one
// after another start from the same seed. The byte and frame comparisons below depend on that.
std::unique_ptr<TMagnetBench> NewBench()
{
    ProgramRandom().Seed(7);
    auto bench = std::make_unique<TMagnetBench>();
    // Both bin icons are set, the closed one from MakeBinIcon(false) and the open one from
    // MakeBinIcon(true), as the application's bench would have them.
    bench->SetGarbageIcon(MakeBinIcon(false));
    bench->SetGarbageIconOpen(MakeBinIcon(true));
    return bench;
}

// Every kind, turned, reversed and selected, with filings and motion on: two magnets close enough
// to pull each other, a motor in the uniform field.
void BuildBusyScene(TMagnetBench& bench)
{
    bench.AddMagnet(200, 200, 0.3);
    bench.AddMagnet(330, 215, 2.0);
    bench.AddWire(500, 300, true);
    bench.AddSolonoid(420, 400, 1.0);
    bench.AddMotor(150, 380);
    bench.ToggleUniformField(0.1);
    bench.FlipUniformField();
    bench.AddCompass(580, 80);
    bench.AddFilings(300, 300, 5);
    // Marks the third object in Objects() as selected, so the written scene carries a selection as
    // well as kinds and positions.
    bench.Objects()[2]->SetSelected(true);
    bench.SetHasFieldLines(true);
    bench.SetHasFieldMap(true);
    bench.SetHasIronFilings(true);
    bench.SetMovementON(true);
}

// Copies the raw pixels as BWidth bytes per row times AbsHeight rows. Both are widened to size_t
// before multiplying so the product cannot overflow int. Comparing two such strings fails on any
// single differing byte.
std::string Frame(const TFastDIB& surface)
{
    const auto* bits = reinterpret_cast<const char*>(surface.Bits());
    return std::string(bits, bits + static_cast<size_t>(surface.BWidth()) * static_cast<size_t>(surface.AbsHeight()));
}

// The default form is the full scene file. Passing TSceneJsonForm::StateReport gives the smaller
// report that the first test checks as a subset of the file.
std::string SceneText(const TMagnetBench& bench, TSceneJsonForm form = TSceneJsonForm::SceneFile)
{
    return WriteSceneJson(CaptureScene(bench, W, H), form);
}

// A private directory per test.
class SceneFiles : public ::testing::Test {
protected:
    // mkdtemp rewrites the trailing XXXXXX in place, hence the writable pattern.data() buffer. If
    // it returns null, ASSERT ends SetUp before Dir is set.
    void SetUp() override
    {
        std::string pattern = (fs::temp_directory_path() / "ferrovane-scenes-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        Dir = pattern;
    }
    // Removes the whole directory, including the FIFO, the sparse gigabyte and any file a save
    // might have left.
    void TearDown() override { fs::remove_all(Dir); }

    // The stream is binary so the bytes go out unchanged. The temporary ofstream closes at the end
    // of its statement, so the file is complete before the path is returned.
    std::string Put(const std::string& name, const std::string& text)
    {
        const std::string path = (Dir / name).string();
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }
    // Reads the whole file as bytes. A path that cannot be opened yields an empty string.
    static std::string Get(const std::string& path)
    {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    fs::path Dir;
};

// Six frames at step 20.0 move the scene before it is saved, so the file holds more than starting
// positions. Reading that file, applying it to a fresh bench and writing again must reproduce the
// saved text byte for byte.
TEST(SceneFile, SaveOpenSaveGivesTheSameBytesAndTheStateReportIsASubset)
{
    auto original = NewBench();
    BuildBusyScene(*original);
    TFastDIB surface;
    surface.SetSize(W, H, 24);
    for (int i = 0; i < 6; ++i) {
        original->DrawBitmap(surface, 20.0, false);
    }
    const std::string saved = SceneText(*original);

    TSceneRecord read;
    std::string error;
    ASSERT_TRUE(ReadSceneJson(saved, read, error)) << error;
    auto reopened = NewBench();
    ApplyScene(read, *reopened, W, H);
    EXPECT_EQ(SceneText(*reopened), saved);
    std::string failure;
    // The reopened bench must also satisfy the bench invariants, not merely serialise identically.
    EXPECT_TRUE(CheckBenchInvariants(*reopened, &failure)) << failure;

    // Every key of the renderer's state report is in the file with the same value.
    const auto state = nlohmann::json::parse(SceneText(*original, TSceneJsonForm::StateReport));
    // Both forms come from the same original bench, so any key the state report holds must appear
    // in the file with an equal value.
    const auto file = nlohmann::json::parse(saved);
    for (const auto& [key, value] : state.items()) {
        EXPECT_EQ(file.at(key), value) << key;
    }
    // Five points, matching AddFilings(300, 300, 5) in BuildBusyScene.
    EXPECT_EQ(file.at("filingPoints").size(), 5u);
    // The scene did move: its reals are not only whole numbers.
    EXPECT_NE(saved.find("\"velocityY\": -"), std::string::npos);
}

TEST(SceneFile, AnOpenedSceneRunsOnAsTheSavedOneDoes)
{
    auto original = NewBench();
    BuildBusyScene(*original);
    TFastDIB surface;
    surface.SetSize(W, H, 24);
    // The step cycles with i % 3: i = 0, 1, 2, 3, 4 give 20, 40, 60, 20, 40.
    for (int i = 0; i < 5; ++i) {
        original->DrawBitmap(surface, 20.0 * (1 + i % 3), false);
    }
    TSceneRecord read;
    std::string error;
    ASSERT_TRUE(ReadSceneJson(SceneText(*original), read, error)) << error;
    auto reopened = NewBench();
    ApplyScene(read, *reopened, W, H);

    TFastDIB other;
    other.SetSize(W, H, 24);
    // Both benches then take eight more frames with the same steps. Each pair of frames must
    // match, and afterwards both benches must write the same scene text.
    for (int i = 0; i < 8; ++i) {
        original->DrawBitmap(surface, 20.0 * (1 + i % 3), false);
        reopened->DrawBitmap(other, 20.0 * (1 + i % 3), false);
        ASSERT_EQ(Frame(surface), Frame(other)) << "frame " << i;
    }
    EXPECT_EQ(SceneText(*reopened), SceneText(*original));
}

TEST(SceneFile, ASceneFromALargerBenchKeepsEveryObjectOnTheSmallerOne)
{
    auto large = NewBench();
    large->AddMagnet(1500, 900, 0.0);
    large->AddCompass(1700, 50);
    large->AddWire(40, 1000, false);
    TSceneRecord read;
    std::string error;
    // The scene is captured at 1800 by 1100 and applied at 640 by 480, so all three objects start
    // off the smaller bench.
    ASSERT_TRUE(ReadSceneJson(WriteSceneJson(CaptureScene(*large, 1800, 1100), TSceneJsonForm::SceneFile), read,
                              error))
        << error;
    auto small = NewBench();
    ApplyScene(read, *small, W, H);
    ASSERT_EQ(small->Objects().size(), 3u);
    for (const auto& object : small->Objects()) {
        EXPECT_TRUE(TMagnetBench::CentreOnBench(*object, W, H)) << object->Left() << "," << object->Top();
    }
    // The wire only crossed the bottom edge: it keeps its distance from the left.
    EXPECT_EQ(small->Objects()[2]->Left() + small->Objects()[2]->Width() / 2, 40);
}

// A valid file to spoil: one magnet, one compass, two filings.
std::string GoodFile()
{
    // Each bad case below changes one piece of this text with Replace. The closing check that this
    // text itself reads without error shows each refusal comes from that one change.
    return R"({"format": "ferrovane-scene", "version": 1, "width": 640, "height": 480,
  "switches": {"grid": true},
  "filings": 2, "filingPoints": [[1, 2], [3, 4]],
  "objects": [{"kind": "magnet", "left": 10, "top": 20, "rotation": 1.5},
              {"kind": "compass", "left": 100, "top": 100}]})";
}

// Only the first occurrence is replaced. If `from` is absent, the EXPECT fails and the text comes
// back unchanged, so that case then also fails the EXPECT_FALSE below.
std::string Replace(std::string text, const std::string& from, const std::string& to)
{
    const size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return at == std::string::npos ? text : text.replace(at, from.size(), to);
}

TEST(SceneFile, BadFilesAreRefusedWithAMessageThatSaysWhere)
{
    std::string manyObjects = R"({"format": "ferrovane-scene", "version": 1, "width": 9, "height": 9, "objects": [)";
    // 1001 wires, one over the limit of 1000 that the message must name. The first element gets no
    // leading comma.
    for (int i = 0; i < 1001; ++i) {
        manyObjects += std::string(i == 0 ? "" : ",") + R"({"kind": "wire", "left": 0, "top": 0})";
    }
    manyObjects += "]}";
    // A million zeros in an array that is never closed. The expected message names the
    // 400000-value limit, not the unfinished text.
    std::string millionValues = R"({"format": "ferrovane-scene", "objects": [)";
    for (int i = 0; i < 1000000; ++i) {
        millionValues += i == 0 ? "0" : ",0";
    }
    const struct {
        std::string Text;
        std::vector<std::string> Parts;
    } cases[] = {
        {"", {"line 1, column 1", "unexpected end of input"}},
        {GoodFile().substr(0, 120), {"not valid JSON", "line 3"}},
        {std::string("\x7f" "ELF\x02\x01\x01\x00\x00garbage", 16), {"not valid JSON", "line 1, column 1"}},
        {"[1, 2]", {"expected a JSON object"}},
        {R"({"width": 640})", {"format", "not a Ferrovane scene"}},
        {Replace(GoodFile(), R"("version": 1)", R"("version": 2)"), {"version", "newer", "version 2"}},
        {Replace(GoodFile(), R"("version": 1)", R"("version": "1")"), {"version", "whole number", "\"1\""}},
        {Replace(GoodFile(), R"("width": 640)", R"("width": 0)"), {"width", "from 1 to 16384"}},
        {Replace(GoodFile(), R"("grid": true)", R"("grid": 1)"), {"switches.grid", "true or false"}},
        {Replace(GoodFile(), R"("kind": "magnet")", R"("kind": "dragon")"), {"objects[0].kind", "\"dragon\""}},
        {Replace(GoodFile(), R"("left": 10)", R"("left": 10.5)"), {"objects[0].left", "whole number", "10.5"}},
        {Replace(GoodFile(), R"("left": 10)", R"("left": 2000000000)"), {"objects[0].left", "1073741824"}},
        {Replace(GoodFile(), R"("rotation": 1.5)", R"("rotation": NaN)"), {"not valid JSON", "line 4"}},
        {Replace(GoodFile(), R"("rotation": 1.5)", R"("rotation": 1e999)"), {"not valid JSON", "1e999"}},
        {Replace(GoodFile(), R"("rotation": 1.5)", R"("rotation": 1e300)"), {"objects[0].rotation", "1e+300"}},
        {Replace(GoodFile(), R"("rotation": 1.5)", R"("leftFloat": 11.5)"), {"objects[0].leftFloat", "round to left"}},
        {Replace(GoodFile(), R"("rotation": 1.5)", R"("width": 30)"), {"objects[0].width", "124", "30"}},
        {Replace(GoodFile(), R"("left": 100, "top": 100)", R"("left": 100, "top": 100, "vx": 0.5, "vy": 0.5)"),
         {"objects[1].vx", "unit vector"}},
        {Replace(GoodFile(), R"("filings": 2)", R"("filings": 3)"), {"filings", "says 3", "holds 2"}},
        {Replace(GoodFile(), R"([3, 4])", R"([3, "4"])"), {"filingPoints[1]", "[x, y]"}},
        {Replace(GoodFile(), R"({"kind": "compass")", R"({"kind": "uniform"}, {"kind": "uniform")"),
         {"objects[1].left", "missing"}},
        {Replace(GoodFile(), R"({"kind": "compass", "left": 100, "top": 100})",
                 R"({"kind": "uniform", "left": 0, "top": 0}, {"kind": "uniform", "left": 0, "top": 0})"),
         {"objects[2]", "second uniform field"}},
        {Replace(GoodFile(), R"("objects": [)", R"("objects": [[[[[[[[[[[[[[[[[[)"), {"nested more than 16"}},
        {manyObjects, {"objects", "1001 objects", "1000"}},
        {millionValues, {"more than 400000 values"}},
    };
    // Every case must be refused, name each listed part somewhere in its message, and keep that
    // message on one line.
    for (const auto& c : cases) {
        TSceneRecord scene;
        std::string error;
        EXPECT_FALSE(ReadSceneJson(c.Text, scene, error)) << c.Text.substr(0, 200);
        for (const std::string& part : c.Parts) {
            EXPECT_NE(error.find(part), std::string::npos) << "'" << part << "' not in: " << error;
        }
        EXPECT_EQ(error.find('\n'), std::string::npos) << error;
    }
    TSceneRecord scene;
    std::string error;
    EXPECT_TRUE(ReadSceneJson(GoodFile(), scene, error)) << error;
}

TEST_F(SceneFiles, FilesAreRefusedByNameSizeAndKindBeforeTheyAreRead)
{
    // A gigabyte that takes no room: refused by its size alone.
    const std::string huge = (Dir / "huge.ferrovane").string();
    {
        // The braces close the stream, so the single '{' is on disk before truncate extends the
        // file.
        std::ofstream(huge).put('{');
    }
    // 1 << 30 is 1073741824, the byte count the message must quote. The file's length comes from
    // truncate, not from written data.
    ASSERT_EQ(::truncate(huge.c_str(), int64_t{1} << 30), 0);
    const std::string fifo = (Dir / "pipe.ferrovane").string();
    // Opening a FIFO for reading blocks until a writer appears, so this case only passes if it is
    // refused before any read.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // A newline in the name must come out in the message escaped as \x0a.
    const std::string strange = Put("line\nbreak.ferrovane", "{");

    const struct {
        std::string Path;
        std::vector<std::string> Parts;
    } cases[] = {
        {huge, {huge, "too large", "1073741824 bytes"}},
        {fifo, {fifo, "not a regular file"}},
        {Dir.string(), {"directory"}},
        {(Dir / "missing").string(), {"missing", "No such file"}},
        {strange, {"line\\x0abreak.ferrovane: not valid JSON"}},
    };
    for (const auto& c : cases) {
        TSceneRecord scene;
        std::string error;
        EXPECT_FALSE(ReadSceneFile(c.Path, scene, error)) << c.Path;
        for (const std::string& part : c.Parts) {
            EXPECT_NE(error.find(part), std::string::npos) << "'" << part << "' not in: " << error;
        }
    }
}

// With the file made read-only, the save must fail with a reason and leave both the old contents
// and the directory's single entry, so no second file remains.
TEST_F(SceneFiles, AFailedSaveSaysWhyAndLeavesTheOldFile)
{
    auto bench = NewBench();
    bench->AddMagnet(100, 100, 0.0);
    const TSceneRecord scene = CaptureScene(*bench, W, H);
    const std::string path = Put("kept.ferrovane", "the old scene");
    ASSERT_EQ(::chmod(path.c_str(), 0444), 0);
    std::string error;
    EXPECT_FALSE(WriteSceneFile(path, scene, error));
    EXPECT_NE(error.find("read-only"), std::string::npos) << error;
    EXPECT_EQ(Get(path), "the old scene");
    EXPECT_EQ(std::distance(fs::directory_iterator(Dir), fs::directory_iterator()), 1);

    // Once write permission is back, the same save succeeds and the file reads back as the
    // captured scene.
    ASSERT_EQ(::chmod(path.c_str(), 0644), 0);
    EXPECT_TRUE(WriteSceneFile(path, scene, error)) << error;
    TSceneRecord read;
    ASSERT_TRUE(ReadSceneFile(path, read, error)) << error;
    EXPECT_TRUE(SameScene(read, scene));
}

} // namespace
