#!/usr/bin/env bash
# Spin throughput: installs what is missing, builds the release benchmarks and runs the spin
# benchmark on the sample levels, through the whole simulation driver and through the spinner
# alone (spins per second and heap allocations per spin). Extra arguments go to the benchmark,
# e.g. --benchmark_filter=Driver --benchmark_repetitions=5.
set -euo pipefail
cd "$(dirname "$0")/.."

source scripts/build-env.sh

configure_release
cmake --build build-release -j "$JOBS" --target bench_spin

build-release/bench/bench_spin --resources=resources "$@"
