#!/usr/bin/env bash
# The long motion soak: each moving preset for STEPS motion steps (default 10^6), checking the
# scene after every step and the resident memory at the end. The test suite runs 10^5.
#
# usage: scripts/soak-motion.sh [STEPS]
set -euo pipefail
cd "$(dirname "$0")/.."

steps=${1:-1000000}
./scripts/install-deps.sh
cmake -S . -B build/soak -G Ninja -DCMAKE_BUILD_TYPE=Release -DFERROVANE_BUILD_APP=OFF \
  -DFERROVANE_BUILD_BENCHMARKS=OFF >/dev/null
cmake --build build/soak --target soak_motion >/dev/null
exec build/soak/tests/soak/soak_motion "$steps" "Bar magnets moving closer" "Bar magnets moving apart" \
  "Wires moving in uniform field" "Motor turning in uniform field"
