#pragma once

// What both fuzz targets share: a reader that turns the fuzzer's bytes into the values a user (or
// a script) can hand the program, with the extremes made likely, and the invariant check that ends
// a run with a clear message.

#include "bench/Invariants.h"
#include "bench/MagnetBench.h"
#include "objects/BinIcons.h"
#include "raster/FastDIB.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>
#include <string>

// Reads the input front to back; past its end every read gives 0, so any input decodes.
class TFuzzReader {
public:
    TFuzzReader(const uint8_t* data, size_t size) : FData(data), FSize(size) {}

    bool AtEnd() const { return FPos >= FSize; }

    uint8_t Byte() { return FPos < FSize ? FData[FPos++] : 0; }

    bool Bool() { return (Byte() & 1) != 0; }

    uint32_t U32()
    {
        uint32_t value = 0;
        for (int i = 0; i < 4; ++i) {
            value = value << 8 | Byte();
        }
        return value;
    }

    // An integer in [0, bound), bound at most 2^16.
    int Below(int bound) { return static_cast<int>((static_cast<uint32_t>(Byte()) << 8 | Byte()) % static_cast<uint32_t>(bound)); }

    // A pointer or placement coordinate: mostly on or near a small bench, sometimes one of the
    // extremes of 32 bits or of the bench's coordinate range, sometimes any 32-bit value.
    int32_t Coordinate()
    {
        static constexpr int32_t Extremes[] = {
            std::numeric_limits<int32_t>::min(),
            std::numeric_limits<int32_t>::max(),
            TExperimentalObject::MaxCoordinate,
            -TExperimentalObject::MaxCoordinate,
            TExperimentalObject::MaxCoordinate + 1,
            -TExperimentalObject::MaxCoordinate - 1,
            1 << 24,
            -(1 << 24),
            0,
            -1,
        };
        const uint8_t kind = Byte();
        if (kind < 200) {
            return static_cast<int32_t>(Below(560)) - 80; // about a 400 x 400 bench and its margins
        }
        if (kind < 240) {
            return Extremes[Byte() % (sizeof Extremes / sizeof Extremes[0])];
        }
        return static_cast<int32_t>(U32());
    }

    // A real number: ordinary values, the special ones and any bit pattern.
    double Real()
    {
        static constexpr double Specials[] = {
            0.0,
            -0.0,
            1.0,
            -1.0,
            20.0,
            100.0,
            3.141592653589793,
            6.283185307179586,
            1e7,
            -1e7,
            1e300,
            -1e300,
            std::numeric_limits<double>::max(),
            std::numeric_limits<double>::lowest(),
            std::numeric_limits<double>::min(),
            std::numeric_limits<double>::denorm_min(),
            std::numeric_limits<double>::infinity(),
            -std::numeric_limits<double>::infinity(),
            std::numeric_limits<double>::quiet_NaN(),
        };
        const uint8_t kind = Byte();
        if (kind < 128) {
            return (static_cast<int>(Byte()) - 64) * 0.25;
        }
        if (kind < 224) {
            return Specials[Byte() % (sizeof Specials / sizeof Specials[0])];
        }
        const uint64_t bits = static_cast<uint64_t>(U32()) << 32 | U32();
        double value = 0.0;
        std::memcpy(&value, &bits, sizeof value);
        return value;
    }

private:
    const uint8_t* FData;
    size_t FSize;
    size_t FPos = 0;
};

// Ends the run (abort, which the fuzzer and the replay test report) when an invariant is broken.
inline void RequireBenchInvariants(const TMagnetBench& bench, const char* after, long step)
{
    std::string failure;
    if (!CheckBenchInvariants(bench, &failure)) {
        std::fprintf(stderr, "bench invariant broken after step %ld (%s): %s\n", step, after, failure.c_str());
        std::fflush(stderr);
        std::abort();
    }
}

// A copy of one of the two bin icons, painted once per process (painting them is a good part of a
// short run's time).
inline std::unique_ptr<TFastDIB> BinIcon(bool lidLifted)
{
    static const std::unique_ptr<TFastDIB> closed = MakeBinIcon(false);
    static const std::unique_ptr<TFastDIB> open = MakeBinIcon(true);
    const TFastDIB& icon = lidLifted ? *open : *closed;
    auto copy = std::make_unique<TFastDIB>();
    copy->SetSize(icon.Width(), icon.Height(), 24);
    copy->CopyRect(icon, 0, 0, icon.Width(), icon.Height(), 0, 0);
    return copy;
}
