// The headless renderer as a user runs it: its outputs, its exit statuses and its options.
#include "bench/MagnetBench.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <vector>

#ifdef FERROVANE_RENDER_EXE

namespace {

namespace fs = std::filesystem;

// Reads the whole file as raw bytes. When the file cannot be opened the stream yields nothing, so
// the result is an empty string rather than an error, and the checks on captured output and
// written files rely on that.
std::string ReadFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Returns the little-endian 32-bit value at byte offset at, the way the BMP headers store it. Each
// byte goes through uint8_t first so that a byte of 0x80 or above is not sign-extended into the
// high bits. The caller keeps at + 3 inside the string; the bytes 36 00 00 00, for example, give
// 54.
uint32_t U32(const std::string& bytes, size_t at)
{
    return static_cast<uint32_t>(static_cast<uint8_t>(bytes[at])) |
           static_cast<uint32_t>(static_cast<uint8_t>(bytes[at + 1])) << 8 |
           static_cast<uint32_t>(static_cast<uint8_t>(bytes[at + 2])) << 16 |
           static_cast<uint32_t>(static_cast<uint8_t>(bytes[at + 3])) << 24;
}

// Returns the little-endian 16-bit value at offset at, built the same way; the bytes 18 00 give
// 24, the bits per pixel of the files checked here.
uint16_t U16(const std::string& bytes, size_t at)
{
    return static_cast<uint16_t>(static_cast<uint8_t>(bytes[at]) | static_cast<uint8_t>(bytes[at + 1]) << 8);
}

// Outcome of one renderer run: Status is the exit code, or -1 when the process did not exit
// normally, and Out and Err hold everything it wrote to standard output and standard error.
struct TRun {
    int Status = -1;
    std::string Out;
    std::string Err;
};

// A private directory per test, in which the renderer runs.
class RenderTool : public ::testing::Test {
protected:
    // mkdtemp replaces the trailing XXXXXX of the pattern in place and creates the directory, so
    // afterwards the string holds the directory's real name. A null result stops the test before
    // Dir is used.
    void SetUp() override
    {
        std::string pattern = (fs::temp_directory_path() / "ferrovane-render-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        Dir = pattern;
    }
    // Removes the directory with everything the test or the renderer left in it, links and
    // read-only files included, so each test starts from nothing.
    void TearDown() override { fs::remove_all(Dir); }

    // `shellPrefix` runs in the same shell first, for limits such as "ulimit -f 1".
    TRun Run(const std::vector<std::string>& args, const std::string& shellPrefix = "")
    {
        // The command changes into Dir first, so every relative path the tests pass, such as
        // f.bmp, lands there. FERROVANE_RENDER_EXE is joined to the quotes by literal
        // concatenation, so it must expand to a string literal. Each argument goes in single
        // quotes so that a preset name with spaces reaches the renderer as one argument. The
        // prefixes end in "&&" themselves, and an empty prefix leaves only spaces.
        std::string command = "cd '" + Dir.string() + "' && " + shellPrefix + " '" FERROVANE_RENDER_EXE "'";
        for (const std::string& arg : args) {
            command += " '" + arg + "'";
        }
        // The redirections attach to the renderer alone, after any prefix, so its two streams are
        // captured separately into files inside Dir.
        command += " >out.txt 2>err.txt";
        TRun run;
        // On POSIX std::system returns a wait status. A renderer ended by a signal, such as the
        // SIGXFSZ that a write past a ulimit -f limit raises by default, gives -1 here, so any
        // check expecting status 1 or 2 then fails.
        const int raw = std::system(command.c_str());
        run.Status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        run.Out = ReadFile(Dir / "out.txt");
        run.Err = ReadFile(Dir / "err.txt");
        // The capture files are removed so that they appear neither in Snapshot nor in the
        // directory counts the tests make.
        fs::remove(Dir / "out.txt");
        fs::remove(Dir / "err.txt");
        return run;
    }

    // Parses a state file the renderer wrote into Dir. nlohmann::json::parse throws on an empty or
    // malformed file, which fails the test.
    nlohmann::json State(const std::string& name = "s.json") { return nlohmann::json::parse(ReadFile(Dir / name)); }

    // Set by SetUp before any test body runs and removed with its contents by TearDown.
    fs::path Dir;
};

} // namespace

TEST_F(RenderTool, DefaultRunWritesTheStartScene)
{
    // No --size is given, so the checks below pin the default bench of 753 x 606.
    const TRun run = Run({"--out", "f.bmp", "--state", "s.json"});
    ASSERT_EQ(run.Status, 0) << run.Err;
    EXPECT_TRUE(run.Out.empty());

    const std::string bmp = ReadFile(Dir / "f.bmp");
    // Rows of a 24-bit BMP are padded to a multiple of four bytes: 753 x 3 = 2259, and (2259 + 3)
    // / 4 x 4 = 2260, so each row carries one padding byte.
    const uint32_t rowBytes = (753 * 3 + 3) / 4 * 4;
    // 54 is the 14-byte file header plus the 40-byte info header, so the file is 54 + 2260 x 606 =
    // 1369614 bytes, with nothing after the pixels.
    ASSERT_EQ(bmp.size(), 54 + rowBytes * 606);
    EXPECT_EQ(bmp.substr(0, 2), "BM");
    // Header fields by offset: 2 file size, 10 pixel data offset, 14 info header size, 18 width,
    // 22 height, 26 planes, 28 bits per pixel, 30 compression (0 for none), 34 pixel data size.
    EXPECT_EQ(U32(bmp, 2), bmp.size());
    EXPECT_EQ(U32(bmp, 10), 54u);
    EXPECT_EQ(U32(bmp, 14), 40u);
    EXPECT_EQ(U32(bmp, 18), 753u);
    EXPECT_EQ(U32(bmp, 22), 606u); // positive: bottom-up rows
    EXPECT_EQ(U16(bmp, 26), 1u);
    EXPECT_EQ(U16(bmp, 28), 24u);
    EXPECT_EQ(U32(bmp, 30), 0u);
    EXPECT_EQ(U32(bmp, 34), rowBytes * 606);

    const nlohmann::json state = State();
    EXPECT_EQ(state["width"], 753);
    EXPECT_EQ(state["height"], 606);
    const nlohmann::json& switches = state["switches"];
    EXPECT_EQ(switches["grid"], true);
    // Every switch other than the grid is off in the start scene.
    for (const char* off : {"map", "lines", "filings", "movement", "uniform", "addingFilings", "compassMode"}) {
        EXPECT_EQ(switches[off], false) << off;
    }
    EXPECT_EQ(state["filings"], 0);
    ASSERT_EQ(state["objects"].size(), 1u);
    const nlohmann::json& magnet = state["objects"][0];
    EXPECT_EQ(magnet["kind"], "magnet");
    EXPECT_EQ(magnet["centreX"], 376.0);
    EXPECT_EQ(magnet["centreY"], 303.0);
    EXPECT_EQ(magnet["rotation"], 0.0);
    // The box is in whole pixels, so its left edge plus half its width, with integer division,
    // gives back the centre.
    EXPECT_EQ(magnet["left"].get<int>() + magnet["width"].get<int>() / 2, 376);
    EXPECT_EQ(magnet["top"].get<int>() + magnet["height"].get<int>() / 2, 303);
    EXPECT_EQ(magnet["selected"], false);
    EXPECT_EQ(magnet["flipped"], false);
}

TEST_F(RenderTool, BadArgumentsExitWithTwoNameTheArgumentAndWriteNothing)
{
    // Each case is one bad option with its value, or with no value when the value is missing. It
    // is added after a valid --out and --state.
    const std::vector<std::vector<std::string>> cases = {
        {"--size", "0x606"},      {"--size", "753x16385"},   {"--size", "753"},
        {"--size", "7a3x606"},    {"--seed", "-1"},          {"--magnet", "10"},
        {"--magnet", "10,20,x"},  {"--magnet", "10,20,nan"}, {"--magnet", "10,20,inf"},
        {"--magnet", "1,2,3,4"},  {"--wire", "1,2,up"},      {"--coil", "1.5,2"},
        {"--motor", "1,"},        {"--compass", "1,2,3"},    {"--filings", "x,y"},
        {"--layers", "grid,foo"}, {"--layers", ""},          {"--steps", "-1"},
        {"--ticks", "fast"},      {"--frames", "-1"},        {"--threads", "0"},
        {"--preset", "Bar magnets - inline"},                {"--bogus"},
        {"--magnet", "99999999999,0"},                        {"--out", "--state"},
        {"--frames"},             {"--drag", "1,2:3"},       {"--drag", "1,2:3,4:0"},
        {"--drag", "1,2:3,4:5:x"},                          {"--drag", "2000000000,0:0,0"},
        {"--isa", "avx9"},        {"--isa"},                 {"--zoom", "3"},
        {"--zoom", "1.50"},       {"--zoom"},                {"--probe", "1"},
        {"--probe", "1,2,3"},     {"--probe", "2000000000,0"}, {"--probe"},
        {"--time-scale", "0.3"},  {"--time-scale", "2"},     {"--time-scale"},
    };
    for (const auto& bad : cases) {
        std::vector<std::string> args = {"--out", "f.bmp", "--state", "s.json"};
        args.insert(args.end(), bad.begin(), bad.end());
        const TRun run = Run(args);
        // Status 2 and the absence of both outputs show that all arguments are checked before
        // anything is written. The error must name the option, bad[0], on exactly one line.
        EXPECT_EQ(run.Status, 2) << bad[0];
        EXPECT_FALSE(fs::exists(Dir / "f.bmp")) << bad[0];
        EXPECT_FALSE(fs::exists(Dir / "s.json")) << bad[0];
        EXPECT_NE(run.Err.find(bad[0]), std::string::npos) << run.Err;
        EXPECT_EQ(std::count(run.Err.begin(), run.Err.end(), '\n'), 1) << run.Err;
        EXPECT_TRUE(run.Out.empty()) << bad[0];
    }
}

TEST_F(RenderTool, UnwritableOutputExitsWithOne)
{
    // Status 1, not 2, marks a failure to write as opposed to a bad argument.
    const TRun run = Run({"--size", "40x30", "--out", "missing/f.bmp", "--state", "s.json"});
    EXPECT_EQ(run.Status, 1);
    EXPECT_NE(run.Err.find("missing/f.bmp"), std::string::npos) << run.Err;
    // The renderer does not create a missing parent directory.
    EXPECT_FALSE(fs::exists(Dir / "missing"));
}

// Everything in the test's directory: kind, permission bits and contents (or a link's target).
std::map<std::string, std::string> Snapshot(const fs::path& dir)
{
    // Entries are keyed by path relative to dir. std::map keeps the keys sorted, so two snapshots
    // compare equal whatever order the iterator visits the entries in.
    std::map<std::string, std::string> entries;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(dir)) {
        // symlink_status describes a link itself rather than what it names, so the dangling link
        // is described without an error; by default the iterator also does not descend through
        // directory links.
        const fs::file_status status = fs::symlink_status(entry.path());
        // The file type and the permission bits are written as their numeric values, which only
        // need to match between snapshots taken in the same run.
        std::string description = std::to_string(static_cast<int>(status.type())) + " " +
                                  std::to_string(static_cast<int>(status.permissions())) + " ";
        if (fs::is_symlink(status)) {
            description += fs::read_symlink(entry.path()).string();
        } else if (fs::is_regular_file(status)) {
            description += ReadFile(entry.path());
        }
        entries[fs::relative(entry.path(), dir).string()] = description;
    }
    return entries;
}

TEST_F(RenderTool, AFailedWriteLeavesEverythingAsItWas)
{
    // Each case: how the directory is prepared, the option, the target, and a shell limit.
    struct TCase {
        // Name only describes the prepared target in the trace. Reason is a piece of text that the
        // one-line error must contain.
        const char* Name;
        const char* Option;
        const char* Target;
        const char* ShellPrefix;
        const char* Reason;
    };
    const TCase cases[] = {
        {"an empty directory", "--out", "empty", "", "directory"},
        {"a directory with a file", "--state", "full", "", "directory"},
        {"a read-only file", "--out", "readonly.bmp", "", "read-only"},
        {"a read-only file", "--state", "readonly.bmp", "", "read-only"},
        {"a missing directory", "--out", "missing/f.bmp", "", "No such file"},
        {"a link to nothing", "--out", "dangling", "", "symbolic link"},
        {"a full disk (file size limit)", "--out", "existing.bmp", "ulimit -f 1 &&", "too large"},
        // The state of the start scene would fit in one block; a preset's does not.
        {"a full disk (file size limit)", "--state", "fresh.json", "ulimit -f 1 &&", "too large"},
    };
    // These entries are made once, before the snapshot. Every case must then leave all of them,
    // contents and modes included, exactly as they were.
    fs::create_directory(Dir / "empty");
    fs::create_directory(Dir / "full");
    std::ofstream(Dir / "full" / "inside.txt") << "inside";
    std::ofstream(Dir / "readonly.bmp") << "read-only contents";
    // The file is readable by everyone and writable by no one.
    fs::permissions(Dir / "readonly.bmp", fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    std::ofstream(Dir / "existing.bmp") << "the old picture";
    // The link's target is relative and is never created, so the link names nothing.
    fs::create_symlink("nowhere", Dir / "dangling");
    const std::map<std::string, std::string> before = Snapshot(Dir);
    for (const TCase& c : cases) {
        SCOPED_TRACE(std::string(c.Name) + " as " + c.Option + " " + c.Target);
        // Every case renders the same preset. Per the note above, its state, unlike the start
        // scene's, is larger than the single block that ulimit -f 1 allows.
        const TRun run =
            Run({"--size", "400x300", "--preset", "Wires making a solonoid", c.Option, c.Target}, c.ShellPrefix);
        EXPECT_EQ(run.Status, 1);
        // One line, naming the target and the reason.
        EXPECT_EQ(std::count(run.Err.begin(), run.Err.end(), '\n'), 1) << run.Err;
        // The target appears as it was written on the command line, after "cannot write ".
        EXPECT_NE(run.Err.find(std::string("cannot write ") + c.Target), std::string::npos) << run.Err;
        EXPECT_NE(run.Err.find(c.Reason), std::string::npos) << run.Err;
        // Comparing with the snapshot taken before the loop also shows that a failed case leaves
        // no partial or temporary file behind.
        EXPECT_EQ(Snapshot(Dir), before);
    }
}

TEST_F(RenderTool, AWriteReplacesTheFileALinkNamesAndKeepsItsMode)
{
    // The target starts with three bytes and mode 0640, and the write must keep that mode.
    std::ofstream(Dir / "picture.bmp") << "old";
    fs::permissions(Dir / "picture.bmp", fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    fs::create_symlink("picture.bmp", Dir / "link.bmp");
    // Writing the state to /dev/null keeps it out of Dir, so only the picture and the link remain.
    const TRun run = Run({"--size", "40x30", "--out", "link.bmp", "--state", "/dev/null"});
    ASSERT_EQ(run.Status, 0) << run.Err;
    // The write went through the link into picture.bmp, and the link itself stays a link rather
    // than becoming a regular file.
    EXPECT_TRUE(fs::is_symlink(Dir / "link.bmp"));
    const std::string picture = ReadFile(Dir / "picture.bmp");
    ASSERT_GE(picture.size(), 54u);
    EXPECT_EQ(picture.substr(0, 2), "BM");
    // The count of two entries below, picture.bmp and link.bmp, holds only because Run has already
    // removed its capture files.
    EXPECT_EQ(fs::status(Dir / "picture.bmp").permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    // No temporary file is left beside it.
    EXPECT_EQ(std::distance(fs::directory_iterator(Dir), fs::directory_iterator()), 2);
}

TEST_F(RenderTool, ASizeThatNeedsMoreThanFourGibibytesIsRefused)
{
    // The message names the whole option and a size in GiB, so the refusal concerns the total the
    // size needs. Like the other bad arguments, it gives status 2 and writes nothing.
    const TRun run = Run({"--size", "16384x16384", "--out", "f.bmp"});
    EXPECT_EQ(run.Status, 2);
    EXPECT_NE(run.Err.find("--size 16384x16384"), std::string::npos) << run.Err;
    EXPECT_NE(run.Err.find("GiB"), std::string::npos) << run.Err;
    EXPECT_FALSE(fs::exists(Dir / "f.bmp"));
}

TEST_F(RenderTool, SceneOptionsRunInCommandLineOrderAfterTheEmptyStart)
{
    // --empty drops the start magnet, so the objects are exactly those the later options add, in
    // their order. --layers names every layer to draw, so the grid, which is not named, is off.
    const TRun run = Run({"--size", "400x300", "--empty", "--uniform", "--flip-uniform", "--uniform", "--wire",
                          "100,100,flipped", "--wire", "120,100", "--coil", "200,150,1.5", "--motor", "300,150,1",
                          "--compass", "50,50", "--magnet", "-10,20,3", "--layers", "lines,map", "--state", "s.json"});
    ASSERT_EQ(run.Status, 0) << run.Err;
    const nlohmann::json state = State();
    EXPECT_EQ(state["width"], 400);
    const nlohmann::json& switches = state["switches"];
    EXPECT_EQ(switches["grid"], false);
    EXPECT_EQ(switches["lines"], true);
    EXPECT_EQ(switches["map"], true);
    EXPECT_EQ(switches["filings"], false);
    EXPECT_EQ(switches["uniform"], true);
    EXPECT_EQ(switches["movement"], false);

    const nlohmann::json& objects = state["objects"];
    ASSERT_EQ(objects.size(), 7u);
    const char* kinds[] = {"uniform", "wire", "wire", "coil", "motor", "compass", "magnet"};
    for (size_t i = 0; i < 7; ++i) {
        EXPECT_EQ(objects[i]["kind"], kinds[i]) << i;
    }
    EXPECT_EQ(objects[0]["flipped"], true); // the second --uniform left the flipped field alone
    EXPECT_EQ(objects[1]["flipped"], true);
    EXPECT_EQ(objects[2]["flipped"], false);
    EXPECT_EQ(objects[3]["rotation"], 1.5);
    EXPECT_EQ(objects[4]["rotation"], 1.0);
    // The motor's box is centred on the x it was given, 300, as with the magnet in the default
    // run.
    EXPECT_EQ(objects[4]["left"].get<int>() + objects[4]["width"].get<int>() / 2, 300);
    // A compass is saved with its needle components vx and vy and without a rotation.
    EXPECT_TRUE(objects[5].contains("vx") && objects[5].contains("vy"));
    EXPECT_FALSE(objects[5].contains("rotation"));
    // A centre left of the bench, x -10, is accepted and kept as given.
    EXPECT_EQ(objects[6]["centreX"], -10.0);
    EXPECT_EQ(objects[6]["rotation"], 3.0);
}

TEST_F(RenderTool, MotionFramesMoveTheSceneAndTimingReportsEveryPhase)
{
    // --steps 3 gives three motion frames and --frames 2 gives two still frames, as the phases
    // below show; --ticks 2 sets the ticks in each frame.
    const TRun run = Run({"--size", "300x400", "--magnet", "150,60", "--steps", "3", "--ticks", "2", "--frames",
                          "2", "--timing", "--state", "s.json"});
    ASSERT_EQ(run.Status, 0) << run.Err;
    const nlohmann::json state = State();
    EXPECT_EQ(state["switches"]["movement"], false); // restored to the scene's own
    // The start magnet plus the one added at (150, 60).
    ASSERT_EQ(state["objects"].size(), 2u);
    EXPECT_NE(state["objects"][1]["centreY"], 60.0); // the two magnets attract each other

    std::istringstream lines(run.Out);
    std::string line;
    std::vector<std::string> phases;
    while (std::getline(lines, line)) {
        char name[32] = {};
        unsigned count = 0;
        double low = -1.0;
        double median = -1.0;
        double high = -1.0;
        int consumed = 0;
        // Each line is a phase name of lowercase letters and hyphens, then a count and three
        // times. %n stores how many characters were read and is not counted in the result of 5, so
        // comparing it with the line length rules out trailing text.
        ASSERT_EQ(std::sscanf(line.c_str(), "%31[a-z-]: n=%u min=%lf median=%lf max=%lf%n", name, &count, &low, &median,
                              &high, &consumed),
                  5)
            << line;
        EXPECT_EQ(static_cast<size_t>(consumed), line.size()) << line;
        // min, median and max must be in order and none may be negative.
        EXPECT_TRUE(0.0 <= low && low <= median && median <= high) << line;
        // The fourth character from the end is the decimal point, so the max carries exactly three
        // decimals.
        EXPECT_EQ(line.substr(line.size() - 4, 1), ".") << line; // milliseconds with three decimals
        phases.push_back(std::string(name) + " " + std::to_string(count));
    }
    // Each phase appears once, in this order; the first frame is counted apart from the motion and
    // still frames.
    EXPECT_EQ(phases, (std::vector<std::string>{"startup 1", "first-frame 1", "motion-frame 3", "still-frame 2"}));
}

TEST_F(RenderTool, DragMovesWhatThePressTookAndTimesEachFrame)
{
    // The start magnet's centre is (150, 100); a drag of (+37, -21) in 4 moves takes it along. A
    // held drag leaves it selected under a pressed pointer; the release keeps the offset.
    for (const bool hold : {false, true}) {
        // The drag is from:to:moves with an optional :hold. The start magnet of a 300 x 200 bench
        // is centred at (150, 100), so the press lands on it and the magnet ends at (187, 79).
        const TRun run = Run({"--size", "300x200", "--drag", hold ? "150,100:187,79:4:hold" : "150,100:187,79:4",
                              "--frames", "0", "--timing", "--state", "s.json"});
        ASSERT_EQ(run.Status, 0) << run.Err;
        const nlohmann::json magnet = State()["objects"][0];
        EXPECT_EQ(magnet["centreX"], 187.0) << hold;
        EXPECT_EQ(magnet["centreY"], 79.0) << hold;
        EXPECT_EQ(magnet["selected"], true) << hold;
        // press, 4 moves and (without hold) the release: each draws a frame
        const std::string phase = hold ? "drag-frame: n=5 " : "drag-frame: n=6 ";
        EXPECT_NE(run.Out.find(phase), std::string::npos) << run.Out;
    }
}

TEST_F(RenderTool, OutputsDoNotDependOnTheThreadCount)
{
    // The seed is fixed so the filings start the same in both runs; only --threads and the output
    // names differ.
    const std::vector<std::string> scene = {"--size", "200x150", "--seed", "7", "--compass", "40,40", "--filings",
                                            "100,75", "--layers", "grid,map,lines,filings", "--steps", "2"};
    std::vector<std::string> one = scene;
    one.insert(one.end(), {"--threads", "1", "--out", "a.bmp", "--state", "a.json"});
    std::vector<std::string> two = scene;
    two.insert(two.end(), {"--threads", "2", "--out", "b.bmp", "--state", "b.json"});
    ASSERT_EQ(Run(one).Status, 0);
    ASSERT_EQ(Run(two).Status, 0);
    // Both outputs must be equal byte for byte.
    EXPECT_EQ(ReadFile(Dir / "a.bmp"), ReadFile(Dir / "b.bmp"));
    EXPECT_EQ(ReadFile(Dir / "a.json"), ReadFile(Dir / "b.json"));
}

TEST_F(RenderTool, ZoomComputesTheBenchAtTheShownSizeDividedAndWritesThePictureAsShown)
{
    // The pixel at column x, row y from the top of a 24-bit bottom-up BMP file.
    const auto pixel = [](const std::string& bmp, int x, int y) {
        // Width and height come from the header offsets checked in the default run. A positive
        // height means the rows are stored bottom-up, hence height - 1 - y.
        const int width = static_cast<int>(U32(bmp, 18));
        const int height = static_cast<int>(U32(bmp, 22));
        // Rows are padded to four bytes: a width of 81 gives 81 x 3 = 243 bytes and so a stride of
        // 244.
        const size_t stride = (static_cast<size_t>(width) * 3 + 3) / 4 * 4;
        const size_t at = U32(bmp, 10) + static_cast<size_t>(height - 1 - y) * stride + static_cast<size_t>(x) * 3;
        return bmp.substr(at, 3);
    };
    // Every run uses one thread, so the comparisons depend on the zoom alone.
    const std::vector<std::string> scene = {"--magnet", "12,15", "--layers", "grid,map", "--threads", "1"};
    const auto run = [&](std::vector<std::string> args) {
        args.insert(args.end(), scene.begin(), scene.end());
        // An ASSERT inside the lambda leaves only the lambda. The test goes on and then fails at
        // the comparisons below.
        ASSERT_EQ(Run(args).Status, 0);
    };
    run({"--size", "40x30", "--out", "a.bmp", "--state", "a.json"});
    // The bench is the shown size divided by the zoom and rounded down: 81 / 2 = 40.5 and 61 / 2 =
    // 30.5 give 40 x 30.
    run({"--zoom", "2", "--size", "81x61", "--out", "b.bmp", "--state", "b.json"});
    // 61 / 1.5 = 40.67 and 46 / 1.5 = 30.67 likewise give 40 x 30.
    run({"--zoom", "1.5", "--size", "61x46", "--out", "c.bmp", "--state", "c.json"});
    // Every zoom computes the same 40 x 30 bench; the states are in bench pixels.
    EXPECT_EQ(State("a.json"), State("b.json"));
    EXPECT_EQ(State("a.json"), State("c.json"));
    EXPECT_EQ(State("b.json")["width"], 40);
    const std::string a = ReadFile(Dir / "a.bmp");
    const std::string b = ReadFile(Dir / "b.bmp");
    const std::string c = ReadFile(Dir / "c.bmp");
    EXPECT_EQ(U32(b, 18), 81u);
    EXPECT_EQ(U32(b, 22), 61u);
    EXPECT_EQ(U32(c, 18), 61u);
    EXPECT_EQ(U32(c, 22), 46u);
    // At 200 % each bench pixel is a 2 x 2 block; the odd last column and row repeat the edge.
    for (int y = 0; y < 61; ++y) {
        for (int x = 0; x < 81; ++x) {
            // Shown column x maps to bench column x / 2, clamped to 39. The last shown column, 80,
            // gives 40, which is clamped to 39 and so repeats the edge.
            ASSERT_EQ(pixel(b, x, y), pixel(a, std::min(x / 2, 39), std::min(y / 2, 29))) << x << "," << y;
        }
    }
    // At 150 % the shown corners are the bench's corners.
    EXPECT_EQ(pixel(c, 0, 0), pixel(a, 0, 0));
    // The far corner (60, 45) maps to the bench's (39, 29).
    EXPECT_EQ(pixel(c, 60, 45), pixel(a, 39, 29));
}

TEST_F(RenderTool, ResizeAndSelectActAsTheWindowDoes)
{
    // On 400 x 300, a magnet (box side 124) centred at (350, 100) and a compass (32 x 32) at
    // (200, 280); the resize to 200 x 150 brings the magnet's centre to x 200 and the compass's to
    // y 150. The click at (195, 100) then lands in the magnet's 30-pixel-wide rectangle around
    // x 200 and selects it.
    const TRun run = Run({"--size", "400x300", "--empty", "--magnet", "350,100", "--compass", "200,280", "--resize",
                          "200x150", "--select", "195,100", "--out", "f.bmp", "--state", "s.json"});
    ASSERT_EQ(run.Status, 0) << run.Err;
    const std::string bmp = ReadFile(Dir / "f.bmp");
    // The picture takes the size set by the resize.
    EXPECT_EQ(U32(bmp, 18), 200u);
    EXPECT_EQ(U32(bmp, 22), 150u);
    const nlohmann::json state = State();
    EXPECT_EQ(state["width"], 200);
    EXPECT_EQ(state["height"], 150);
    const nlohmann::json& magnet = state["objects"][0];
    EXPECT_EQ(magnet["centreX"], 200.0);
    EXPECT_EQ(magnet["centreY"], 100.0);
    EXPECT_EQ(magnet["selected"], true);
    const nlohmann::json& compass = state["objects"][1];
    // left is the centre minus half of the 32-pixel side, so the compass stays centred at x 200
    // and moves to y 150.
    EXPECT_EQ(compass["left"], 200 - 16);
    EXPECT_EQ(compass["top"], 150 - 16);
    EXPECT_EQ(compass["selected"], false);

    for (const std::vector<std::string>& bad : std::vector<std::vector<std::string>>{
             {"--resize", "0x5"}, {"--resize", "5"}, {"--select", "1,2,3"}, {"--select", "2000000000,0"}}) {
        // Each bad option is given alone with only --out, so status 2 and the absence of g.bmp
        // show that it is refused before any picture is written.
        const TRun refused = Run({bad[0], bad[1], "--out", "g.bmp"});
        EXPECT_EQ(refused.Status, 2) << bad[1];
        EXPECT_NE(refused.Err.find(bad[0]), std::string::npos) << refused.Err;
        EXPECT_FALSE(fs::exists(Dir / "g.bmp")) << bad[1];
    }
}

TEST_F(RenderTool, OpenAndSaveGiveBackTheSceneAndABadFileStopsTheRunBeforeAnythingIsWritten)
{
    // Saves the scene after three steps, with a compass and filings added to a preset.
    ASSERT_EQ(Run({"--size", "320x240", "--preset", "Motor turning in uniform field", "--compass", "40,40",
                   "--filings", "60,200", "--steps", "3", "--frames", "0", "--save", "a.ferrovane", "--state",
                   "a.json"})
                  .Status,
              0);
    // Opens that file with no steps and saves again. Byte-identical files and states show that
    // saving and opening give back the whole scene.
    ASSERT_EQ(Run({"--size", "320x240", "--open", "a.ferrovane", "--frames", "0", "--save", "b.ferrovane", "--state",
                   "b.json"})
                  .Status,
              0);
    EXPECT_EQ(ReadFile(Dir / "b.ferrovane"), ReadFile(Dir / "a.ferrovane"));
    EXPECT_EQ(ReadFile(Dir / "b.json"), ReadFile(Dir / "a.json"));
    EXPECT_EQ(State("a.json")["filings"], 5);

    // A file of the right format but with version 7.
    std::ofstream(Dir / "newer.ferrovane") << R"({"format": "ferrovane-scene", "version": 7})";
    // The first 200 bytes of a good file, so the document is cut off; the error names a line.
    std::ofstream(Dir / "cut.ferrovane") << ReadFile(Dir / "a.ferrovane").substr(0, 200);
    const std::vector<std::vector<std::string>> cases = {
        {"newer.ferrovane", "version 7"},
        {"cut.ferrovane", "line "},
        {"missing.ferrovane", "No such file"},
    };
    for (const auto& bad : cases) {
        // --open comes first and fails, so the run must stop with status 2 before writing the
        // picture, the state or the saved scene.
        const TRun run = Run({"--open", bad[0], "--out", "f.bmp", "--state", "s.json", "--save", "c.ferrovane"});
        EXPECT_EQ(run.Status, 2) << bad[0];
        // The error begins with the file name and a colon.
        EXPECT_NE(run.Err.find(bad[0] + ": "), std::string::npos) << run.Err;
        EXPECT_NE(run.Err.find(bad[1]), std::string::npos) << run.Err;
        EXPECT_EQ(std::count(run.Err.begin(), run.Err.end(), '\n'), 1) << run.Err;
        for (const char* output : {"f.bmp", "s.json", "c.ferrovane"}) {
            EXPECT_FALSE(fs::exists(Dir / output)) << bad[0] << ": " << output;
        }
    }
}

// --probe prints the exact field at its point after the last frame, with 17 significant digits:
// for a wire, S x I (dy, -dx) / r^3 from its centre, and bit for bit what the core's ReadField gives.
TEST_F(RenderTool, ProbePrintsTheExactFieldWithSeventeenDigits)
{
    // No --size is given, so this is the default 753 x 606 bench, and the probe point (230, 240)
    // is given in whole pixels.
    const TRun run = Run({"--empty", "--wire", "200,200", "--probe", "230,240"});
    ASSERT_EQ(run.Status, 0) << run.Err;
    int x = 0;
    int y = 0;
    double bx = 0.0;
    double by = 0.0;
    double strength = 0.0;
    int consumed = 0;
    // In the format, a newline matches any run of white space; %n then checks that the output is
    // this one line and nothing more.
    ASSERT_EQ(std::sscanf(run.Out.c_str(), "probe %d %d: %lf %lf %lf\n%n", &x, &y, &bx, &by, &strength, &consumed), 5)
        << run.Out;
    EXPECT_EQ(static_cast<size_t>(consumed), run.Out.size()) << run.Out;
    EXPECT_EQ(x, 230);
    EXPECT_EQ(y, 240);
    // The wire's box is 190..211, so its centre is (200.5, 200.5): the offset is (29.5, 39.5).
    const double r = std::sqrt(29.5 * 29.5 + 39.5 * 39.5);
    EXPECT_NEAR(bx, 1000.0 * 39.5 / (r * r * r), 1e-16);
    EXPECT_NEAR(by, -1000.0 * 29.5 / (r * r * r), 1e-16);
    EXPECT_NEAR(strength, 1000.0 / (r * r), 1e-16);

    TMagnetBench bench;
    bench.AddWire(200, 200, false);
    const TFieldReading reading = bench.ReadField(230, 240);
    // bit_cast compares the exact bits. Seventeen significant digits are enough for any double to
    // be read back unchanged, so the printed values must equal the bench's reading exactly.
    EXPECT_EQ(std::bit_cast<uint64_t>(bx), std::bit_cast<uint64_t>(reading.Bx));
    EXPECT_EQ(std::bit_cast<uint64_t>(by), std::bit_cast<uint64_t>(reading.By));
    EXPECT_EQ(std::bit_cast<uint64_t>(strength), std::bit_cast<uint64_t>(reading.Strength));
}

// Half speed with frames of 2 ticks moves the scene exactly as full speed with frames of 1.
TEST_F(RenderTool, HalfSpeedFramesOfTwoTicksAreFullSpeedFramesOfOne)
{
    // The preset runs for 40 steps, each of them a motion frame.
    const std::vector<std::string> scene = {"--preset", "Bar magnets moving closer", "--steps", "40"};
    std::vector<std::string> slowed = scene;
    // Half speed with two ticks per frame is set against full speed with one, and the two states
    // must match byte for byte.
    slowed.insert(slowed.end(), {"--ticks", "2", "--time-scale", "0.5", "--state", "slow.json"});
    std::vector<std::string> full = scene;
    full.insert(full.end(), {"--ticks", "1", "--state", "full.json"});
    ASSERT_EQ(Run(slowed).Status, 0);
    ASSERT_EQ(Run(full).Status, 0);
    const std::string slowState = ReadFile(Dir / "slow.json");
    // A missing file reads as empty, so this check keeps two missing states from comparing equal.
    EXPECT_FALSE(slowState.empty());
    EXPECT_EQ(slowState, ReadFile(Dir / "full.json"));
    std::vector<std::string> still = scene;
    // Index 3 is the value after --steps, so this run makes no motion frames.
    still[3] = "0";
    still.insert(still.end(), {"--state", "still.json"});
    ASSERT_EQ(Run(still).Status, 0);
    EXPECT_NE(slowState, ReadFile(Dir / "still.json")); // the magnets did move
}

#endif
