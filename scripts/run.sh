#!/usr/bin/env bash
# The main job on the bundled sample content: installs what is missing, builds the release
# tools and writes the simulation report of level 1 (one million spins from seed 1) to
# report.txt.
set -euo pipefail
cd "$(dirname "$0")/.."

source scripts/build-env.sh

configure_release
cmake --build build-release -j "$JOBS" --target slotsim

build-release/apps/slotsim/slotsim --level resources/levels/level1 --spins 1000000 --seed 1 \
  --out report.txt
echo "run: simulation report written to report.txt"
