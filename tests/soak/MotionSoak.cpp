// The motion soak: a preset scene with motion on, run for many motion steps with a picture every
// so often, checking after every step that the scene stays sound (the bench invariants, which
// include every object's centre on the bench) and at the end that the memory did not grow.
//
// usage: soak_motion [--divisor 1|2|4] STEPS PRESET-CAPTION...
// --divisor runs the motion slowed by that divisor (the View menu's half and quarter speed).
// Prints one line per preset; exits 1 at the first broken check, 2 on bad arguments.
#include "bench/Invariants.h"
#include "bench/MagnetBench.h"
#include "commands/BasePropertySetter.h"
#include "raster/FastDIB.h"
#include "scenes/PresetScenes.h"

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

namespace {

constexpr int Width = 753; // the window's start size
constexpr int Height = 606;
constexpr long StepsPerPicture = 1000;
// Resident memory may grow by at most this much between the end of the warm-up (a tenth of the
// run) and the end: the scene's buffers are all sized by then, so anything more is a leak.
constexpr long MaxGrowthKiB = 4096;

// AddressSanitizer keeps freed memory in quarantine, so the resident size grows with every
// allocation whatever the program does; there, its own leak check at exit takes the place of this
// one.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool CheckResidentMemory = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool CheckResidentMemory = false;
#else
constexpr bool CheckResidentMemory = true;
#endif
#else
constexpr bool CheckResidentMemory = true;
#endif

// A preset's commands run on the spot, in order, as the frame loop's synchronized step would run
// them.
class TDirectPresetHost : public TPresetHost {
public:
    explicit TDirectPresetHost(TMagnetBench& bench) : FBench(bench) {}
    void AddSetter(std::unique_ptr<TBasePropertySetter> setter) override { setter->DoAction(FBench); }
    int FrameWidth() const override { return Width; }
    int FrameHeight() const override { return Height; }
    void ResetDisplayButtons() override {}
    void PressGridButton() override {}
    void PressFieldLinesButton() override {}
    void SetBenchHasFieldLines(bool value) override { FBench.SetHasFieldLines(value); }

private:
    TMagnetBench& FBench;
};

long ResidentKiB()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmRSS:", 0) == 0) {
            return std::strtol(line.c_str() + 6, nullptr, 10);
        }
    }
    return 0;
}

bool Soak(const std::string& caption, long steps, int divisor)
{
    TMagnetBench bench;
    TFastDIB frame;
    frame.SetSize(Width, Height, 24);
    bench.DrawBitmap(frame, 20.0, false);
    TDirectPresetHost host(bench);
    if (!RunPreset(host, caption)) {
        std::fprintf(stderr, "soak_motion: no preset named \"%s\"\n", caption.c_str());
        return false;
    }
    bench.SetMovementON(true);
    bench.SetTimeScaleDivisor(divisor);
    const auto start = std::chrono::steady_clock::now();
    long warmKiB = 0;
    std::string failure;
    for (long step = 1; step <= steps; ++step) {
        // Frames of 20 ms, and now and then a long one (the longest step the motion takes).
        const double tick = step % 97 == 0 ? 200.0 : 20.0;
        if (step % StepsPerPicture == 0) {
            bench.DrawBitmap(frame, tick, false);
            bench.BuildFullCacheFieldLUT();
        } else {
            bench.AdvanceScene(tick);
        }
        if (!CheckBenchInvariants(bench, &failure)) {
            std::fprintf(stderr, "soak_motion: %s, step %ld: %s\n", caption.c_str(), step, failure.c_str());
            return false;
        }
        if (step == steps / 10) {
            warmKiB = ResidentKiB();
        }
    }
    const long endKiB = ResidentKiB();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("%s: %ld steps at 1/%d speed in %.1f s, resident %ld KiB after warm-up, %ld KiB at the end\n",
                caption.c_str(), steps, divisor, seconds, warmKiB, endKiB);
    if (CheckResidentMemory && warmKiB > 0 && endKiB - warmKiB > MaxGrowthKiB) {
        std::fprintf(stderr, "soak_motion: %s: resident memory grew by %ld KiB\n", caption.c_str(), endKiB - warmKiB);
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    int first = 1;
    int divisor = 1;
    if (argc >= 3 && std::strcmp(argv[1], "--divisor") == 0) {
        divisor = std::strcmp(argv[2], "2") == 0 ? 2 : (std::strcmp(argv[2], "4") == 0 ? 4 : 0);
        if (std::strcmp(argv[2], "1") == 0) {
            divisor = 1;
        }
        first = 3;
    }
    char* end = nullptr;
    errno = 0;
    const long steps = argc >= first + 2 ? std::strtol(argv[first], &end, 10) : 0;
    if (divisor == 0 || argc < first + 2 || errno != 0 || end == argv[first] || *end != '\0' || steps < 1) {
        std::fprintf(stderr, "usage: soak_motion [--divisor 1|2|4] STEPS PRESET-CAPTION...\n");
        return 2;
    }
    for (int i = first + 1; i < argc; ++i) {
        if (!Soak(argv[i], steps, divisor)) {
            return 1;
        }
    }
    return 0;
}
