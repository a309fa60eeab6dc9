#!/usr/bin/env bash
# test.sh: installs what is missing, builds with warnings as errors and runs
# every test: the whole suite (the real-window tests under Xvfb included), a
# short benchmark run and the idle game's processor time (which fails above its
# ceiling), then the headless tests again under AddressSanitizer with
# UndefinedBehaviorSanitizer, and under ThreadSanitizer.
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
jobs="$(nproc)"
bash "$top/scripts/deps.sh" test

build() {  # build DIR [cmake options...]
  local dir="$1"; shift
  cmake -S "$top" -B "$dir" -DQUILL_WERROR=ON -DBUILD_TESTING=ON "$@" >/dev/null
  cmake --build "$dir" -j"$jobs"
}

echo "== build and test"
# Stated, so that a folder configured otherwise before never skips a part.
build "$top/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUILL_WINDOW=ON -DQUILL_BENCHMARKS=ON
ctest --test-dir "$top/build" -j"$jobs" --output-on-failure --timeout 600

echo "== benchmarks (short run)"
for bench in "$top"/build/tests/benchmarks/*_benchmark "$top"/build/tests/benchmarks/*/*_benchmark; do
  [ -x "$bench" ] && "$bench" --benchmark_min_time=0.05
done

echo "== processor time of the idle game in its window (Xvfb)"
bash "$top/tests/window/idle_cost.sh" "$top/build/play/quillendarmotive" 5

echo "== AddressSanitizer + UndefinedBehaviorSanitizer"
build "$top/build-asan" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUILL_SANITIZE=address,undefined -DQUILL_WINDOW=OFF -DQUILL_BENCHMARKS=OFF
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --test-dir "$top/build-asan" -j"$jobs" --output-on-failure --timeout 900

echo "== ThreadSanitizer"
build "$top/build-tsan" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUILL_SANITIZE=thread -DQUILL_WINDOW=OFF -DQUILL_BENCHMARKS=OFF
TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1" \
  ctest --test-dir "$top/build-tsan" -j"$jobs" --output-on-failure --timeout 900
