#!/usr/bin/env bash
# Installs what is missing, builds everything with AddressSanitizer and
# UndefinedBehaviorSanitizer, and runs every test; a ThreadSanitizer build runs the layers that
# cross threads, and an optimised build with tests and benchmarks compiles warning-free and runs
# every test again.
set -euo pipefail
cd "$(dirname "$0")/.."

source scripts/build-env.sh

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Debug -DSLOT_SANITIZE=ON -DSLOT_WERROR=ON "${LAUNCHER[@]}"
cmake --build build -j "$JOBS"
# The tests make their temporary folders under a folder of their own, which must be empty after
# them: a test that leaves one behind fails the run.
export TMPDIR="$PWD/build/test-tmp"
rm -rf "$TMPDIR" && mkdir -p "$TMPDIR"
(cd build && ctest --output-on-failure -j "$JOBS")
if [ -n "$(ls -A "$TMPDIR")" ]; then
  echo "the tests left temporary files behind:" >&2
  ls -A "$TMPDIR" >&2
  exit 1
fi

# The layers with cross-thread code (the HTTP worker, the bridge hand-over, the shell's
# cross-thread completion, the headless host and its loopback stub) run whole under
# ThreadSanitizer, and the spin engine's tests of simulation runs played side by side (their
# names carry "Threads").
cmake -S . -B build-tsan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DSLOT_TSAN=ON -DSLOT_WERROR=ON \
  -DSLOT_BUILD_BENCH=OFF "${LAUNCHER[@]}"
cmake --build build-tsan -j "$JOBS" --target test_engine test_services test_shell test_spin \
  slothost test_slothost_road test_slothost_stub
(cd build-tsan && TSAN_OPTIONS="halt_on_error=1 suppressions=$PWD/../scripts/tsan.supp" \
  ctest --output-on-failure -j "$JOBS" -L '^(engine|services|shell)$' -E '^engine\.csbcheck')
(cd build-tsan && TSAN_OPTIONS="halt_on_error=1 suppressions=$PWD/../scripts/tsan.supp" \
  ctest --output-on-failure -j "$JOBS" -L '^spin$' -R Threads)

# The optimised build must be warning-free too (optimisation brings its own warnings), and every
# test passes in it as well: a test that holds only under the sanitizer's allocator or speed is wrong.
cmake -S . -B build-opt -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSLOT_WERROR=ON \
  -DSLOT_BUILD_BENCH=ON "${LAUNCHER[@]}"
cmake --build build-opt -j "$JOBS"
(cd build-opt && ctest --output-on-failure -j "$JOBS")
