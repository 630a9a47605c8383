#!/usr/bin/env bash
# The main job on the bundled sample content: installs what is missing, builds the release
# tools, writes the simulation report of level 1 (ten runs of 100,000 spins from seed 1,
# played side by side) to report.txt, then plays the app headless along its built-in road
# (lobby, level 1, ten spins, back, background, foreground, exit) with its trace in
# slothost-trace.txt.
set -euo pipefail
cd "$(dirname "$0")/.."

source scripts/build-env.sh

configure_release
cmake --build build-release -j "$JOBS" --target slotsim slothost

build-release/apps/slotsim/slotsim --level resources/levels/level1 --runs 10 --spins 100000 --seed 1 \
  --out report.txt
echo "run: simulation report written to report.txt"

status=0
build-release/apps/slothost/slothost --level 1 --spins 10 --seed 1 --trace slothost-trace.txt || status=$?
if [[ -s slothost-trace.txt ]]; then
  echo "run: slothost-trace.txt: $(tail -n 1 slothost-trace.txt)"
fi
exit "$status"
