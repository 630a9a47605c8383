#!/usr/bin/env bash
# The main job on the bundled sample content: installs what is missing, builds the release
# tools and writes the simulation report of level 1 (ten runs of 100,000 spins from seed 1,
# played side by side) to report.txt.
set -euo pipefail
cd "$(dirname "$0")/.."

source scripts/build-env.sh

configure_release
cmake --build build-release -j "$JOBS" --target slotsim

build-release/apps/slotsim/slotsim --level resources/levels/level1 --runs 10 --spins 100000 --seed 1 \
  --out report.txt
echo "run: simulation report written to report.txt"
