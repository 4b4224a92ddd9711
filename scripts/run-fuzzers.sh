#!/usr/bin/env bash
# Builds the fuzz targets of tests/fuzz with clang, libFuzzer, AddressSanitizer and
# UndefinedBehaviorSanitizer (build/fuzz), then runs each for SECONDS (default 60) from a copy of
# its committed seeds and regression inputs. Fails when a target crashes, leaks, hits undefined
# behaviour or breaks a bench invariant; the input that did it is left in
# build/fuzz/artifacts/<target>/. Nothing is written into the source tree: new inputs the fuzzer
# finds stay in build/fuzz/run/<target>/.
#
# usage: scripts/run-fuzzers.sh [SECONDS]
# FERROVANE_JOBS sets the build's parallel jobs (default: one per core).
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:-60}
if ! [[ "$seconds" =~ ^[0-9]+$ ]] || [[ "$seconds" -lt 1 ]]; then
  echo "usage: $0 [SECONDS]" >&2
  exit 2
fi
jobs=${FERROVANE_JOBS:-$(nproc 2>/dev/null || echo 2)}
targets=(bench_commands render_options window_actions scene_file)

./scripts/install-deps.sh

cmake -S . -B build/fuzz -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g" -DFERROVANE_FUZZ=ON -DBUILD_TESTING=OFF \
  -DFERROVANE_BUILD_APP=OFF -DFERROVANE_BUILD_BENCHMARKS=OFF >/dev/null
cmake --build build/fuzz -j "$jobs" --target "${targets[@]/#/fuzz_}"

status=0
for target in "${targets[@]}"; do
  run=build/fuzz/run/$target
  artifacts=build/fuzz/artifacts/$target
  rm -rf "$run"
  mkdir -p "$run/corpus" "$artifacts"
  cp tests/fuzz/corpus/"$target"/* "$run/corpus/"
  if compgen -G "tests/fuzz/regressions/$target/*" >/dev/null; then
    cp tests/fuzz/regressions/"$target"/* "$run/corpus/"
  fi
  echo "run-fuzzers: $target for ${seconds}s"
  # -timeout: a single input that runs for three minutes is a finding too: the targets cap their
  # work, but under the sanitizers on a busy machine a crowded scene with field lines takes up to
  # twenty seconds a frame (tests/fuzz/regressions/bench_commands/stacked-sources-slow-field-lines).
  if ! UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 ASAN_OPTIONS=abort_on_error=1:detect_leaks=1 \
      "build/fuzz/tests/fuzz/fuzz_$target" -max_total_time="$seconds" -timeout=180 -rss_limit_mb=2560 \
      -print_final_stats=1 -artifact_prefix="$artifacts/" "$run/corpus" 2>"$run/log"; then
    echo "run-fuzzers: $target FAILED; the end of its log ($run/log):" >&2
    tail -n 60 "$run/log" >&2
    status=1
  else
    grep -E '^stat::(number_of_executed_units|peak_rss_mb)|cov:' "$run/log" | tail -n 3 || true
  fi
done
exit $status
