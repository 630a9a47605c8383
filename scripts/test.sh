#!/usr/bin/env bash
# Installs what is missing, builds everything with AddressSanitizer and
# UndefinedBehaviorSanitizer, and runs every test. A second, small
# ThreadSanitizer build runs the tests that cross threads.
set -euo pipefail
cd "$(dirname "$0")/.."

source scripts/build-env.sh

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Debug -DSLOT_SANITIZE=ON -DSLOT_WERROR=ON "${LAUNCHER[@]}"
cmake --build build -j "$JOBS"
(cd build && ctest --output-on-failure -j "$JOBS")

# Only the layers with cross-thread code are built here: those tests carry "Threads" in their names
# (the spin engine's are the simulation runs played side by side).
cmake -S . -B build-tsan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DSLOT_TSAN=ON -DSLOT_WERROR=ON \
  -DSLOT_BUILD_BENCH=OFF "${LAUNCHER[@]}"
cmake --build build-tsan -j "$JOBS" --target test_engine test_services test_spin
(cd build-tsan && TSAN_OPTIONS="halt_on_error=1" ctest --output-on-failure -L 'engine|services|spin' -R Threads)
