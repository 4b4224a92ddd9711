#!/usr/bin/env bash
# Compares the speed of this working tree's renderer with that of an earlier revision, on the
# classroom scenes at 1920 x 1080: builds REV (Release) in build/compare-REV, builds this tree in
# build/release-render, then runs the two renderers alternately, several times per scene, and
# prints the median of each phase's per-frame median and the ratio old / new.
#
# usage: scripts/compare-speed.sh REV [REPETITIONS]     (default 5 repetitions)
# Extra renderer arguments for both sides (for example --threads 1) go in FERROVANE_COMPARE_ARGS.
# FERROVANE_COMPARE_BUILD names the folder this tree's renderer is built in (default
# build/release-render), so that a developer can compare from a build folder of their own; a folder
# that is already configured keeps its settings (it should be a Release build) and only has the
# renderer built.
set -euo pipefail
cd "$(dirname "$0")/.."

rev=${1:?usage: scripts/compare-speed.sh REV [REPETITIONS]}
reps=${2:-5}
commit=$(git rev-parse --verify "$rev^{commit}")
short=$(git rev-parse --short "$commit")

./scripts/install-deps.sh
configure() {
  cmake -S "$1" -B "$2" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF -DFERROVANE_BUILD_APP=OFF \
    -DFERROVANE_BUILD_BENCHMARKS=OFF >/dev/null
  cmake --build "$2" --target ferrovane-render >/dev/null
}

old_src=build/compare-$short/src
if [[ ! -d $old_src ]]; then
  mkdir -p "$old_src"
  git archive "$commit" | tar -x -C "$old_src"
fi
configure "$old_src" "build/compare-$short/build"
new_build=${FERROVANE_COMPARE_BUILD:-build/release-render}
if [[ -n ${FERROVANE_COMPARE_BUILD:-} && -f $new_build/CMakeCache.txt ]]; then
  cmake --build "$new_build" --target ferrovane-render >/dev/null
else
  configure . "$new_build"
fi

exec python3 scripts/compare_speed.py "build/compare-$short/build/src/tools/ferrovane-render" \
  "$new_build/src/tools/ferrovane-render" "$reps" "$short"
