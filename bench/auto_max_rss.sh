#!/usr/bin/env bash
# Peak memory of slotsim with automatic bets: for each sample level and spin count, one seeded
# run at the ladder's maximum bet on one thread, its peak resident set (GNU time's %M) and the
# ratio to the smallest count's. Memory is flat when the ratio stays near 1.
#   bench/auto_max_rss.sh [slotsim] [levels...]     (counts from SPINS, default "1000000 10000000 50000000")
set -euo pipefail
cd "$(dirname "$0")/.."

SLOTSIM="${1:-build-release/apps/slotsim/slotsim}"
shift || true
LEVELS=("$@")
[ ${#LEVELS[@]} -eq 0 ] && LEVELS=(1 2 3 4)
read -r -a COUNTS <<< "${SPINS:-1000000 10000000 50000000}"
[ -x "$SLOTSIM" ] || { echo "auto_max_rss: no slotsim at $SLOTSIM" >&2; exit 2; }
[ -x /usr/bin/time ] || { echo "auto_max_rss: needs GNU time (/usr/bin/time)" >&2; exit 2; }

out="$(mktemp -d)"
trap 'rm -rf "$out"' EXIT
printf '%-7s %12s %10s %6s\n' level spins peak_kB ratio
for level in "${LEVELS[@]}"; do
  first=""
  for spins in "${COUNTS[@]}"; do
    kb="$(/usr/bin/time -f '%M' "$SLOTSIM" --level "resources/levels/level$level" --auto-max --spins "$spins" \
            --initial-credits 100000000000 --seed 1 --threads 1 --quiet --out "$out/report.txt" 2>&1 >/dev/null | tail -1)"
    [ -z "$first" ] && first="$kb"
    printf '%-7s %12s %10s %6.2f\n' "level$level" "$spins" "$kb" "$(echo "$kb / $first" | bc -l)"
  done
done
