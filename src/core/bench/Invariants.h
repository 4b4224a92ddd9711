#pragma once

#include "objects/ExperimentalObject.h"

#include <cstdint>
#include <string>

class TMagnetBench;

// What must hold of a bench between any two commands, whatever the user did before: the checks
// that the fuzzers and tests run after every step. Qt-free, read-only, no allocation unless a
// check fails.
//
// - Every real number of the scene is finite: each source's rotation (in [0, 2 pi]), its cosine
//   and sine, fractional pose, centre, velocities, field strength, current and field-line seeds;
//   the uniform field's strength; each compass's needle and field strength.
// - Every box lies within BenchCoordinateLimit and its sides within BenchSideLimit (below), so
//   that any sum of a coordinate, a side and a small offset fits in 32 bits with room to spare;
//   a difference of two coordinates may need 32 bits and a sign, which is why the bench takes such
//   differences in 64 bits or in doubles. The filings lie within the same limit and are at most
//   TMagnetBench::MaxFilings.
// - A compass's needle (Vx, Vy) has unit length within CompassUnitTolerance.
// - The grabbed object, if any, is one of the bench's objects.
// - Once a frame has given the bench a size, every object's centre (Left + Width div 2,
//   Top + Height div 2) lies on it, within [0, width] x [0, height] of the last frame: releases,
//   frames drawn smaller and motion steps bring objects back. The exceptions are the selection
//   while a press carries it, and objects placed off the bench that no rule has moved since
//   (TExperimentalObject::PlacedOffBench).

// |Left|, |Top| and each filing coordinate: 2^30, the range the box setters clamp to.
constexpr int32_t BenchCoordinateLimit = TExperimentalObject::MaxCoordinate;
// Width and height of any box: the largest kind (the motor) is about 180 pixels; 4096 leaves room
// for bigger kinds while Left + Width stays below 2^30 + 2^12, far from 2^31.
constexpr int32_t BenchSideLimit = 4096;
// |Vx^2 + Vy^2 - 1| of a needle. A direction normalised by one division and two products is off
// by a few units in the last place (about 1e-16); 1e-9 leaves a wide margin for that and still
// catches any needle that was normalised from a lost magnitude (underflow, overflow).
constexpr double CompassUnitTolerance = 1e-9;

// True when every invariant holds. Otherwise false and, when `failure` is not null, one line naming
// the first broken invariant, the object's index in the list and the offending value.
bool CheckBenchInvariants(const TMagnetBench& bench, std::string* failure);
