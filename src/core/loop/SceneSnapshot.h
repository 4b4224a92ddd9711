#pragma once

#include "loop/PlatformServices.h"

#include <cstdint>
#include <vector>

class TMagnetBench;
class TMagneticObject;

// Everything a frame of the bench is drawn from, read through the bench's public interface, so
// that the frame loop can tell whether a motion step changed the picture: the work area's size,
// the switches the composition reads (motion, the four layers, the filings tools, the pointer
// state), every object's identity, box and selection, each source's pose, velocities, fractional
// pose and field parameters, each compass's needle, and the filings.
//
// Two snapshots compare equal only when every number is bit for bit the same, so a frame drawn
// from one is identical to a frame drawn from the other. The comparison is deliberately stricter
// than the picture needs (velocities and the fractional pose are in it): a source that is still
// gliding is never taken for one at rest.
//
// Thread: taken by whichever thread holds the bench at the time (the render thread between
// synchronized steps); it reads the switches the window writes directly once each.
class TSceneSnapshot {
public:
    TSceneSnapshot() = default;

    static TSceneSnapshot Take(const TMagnetBench& MB, TPaintAreaSize area);

    // Bit-for-bit equality of everything listed above.
    friend bool operator==(const TSceneSnapshot& a, const TSceneSnapshot& b) { return a.FKey == b.FKey; }

private:
    void Add(uint64_t value) { FKey.push_back(value); }
    void Add(double value);
    void Add(bool value) { FKey.push_back(value ? 1u : 0u); }
    void Add(int32_t value) { FKey.push_back(static_cast<uint64_t>(static_cast<int64_t>(value))); }

    // Every number of the scene in a fixed order; doubles as their bit patterns.
    std::vector<uint64_t> FKey;
};
