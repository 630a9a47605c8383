#!/usr/bin/env bash
# Checks the include rules of the layers (engine/, platform/, src/core/, the subsystems of
# src/, apps/): a layer never includes one above it, only the shell and the apps include the
# shell, and the headless core (src/level/, src/spin/) includes no view header. Prints every
# offending include and exits 1 when there is one.
set -uo pipefail
cd "${1:-$(dirname "$0")/..}"

status=0
# forbid <folders> <pattern of included paths> <reason>
forbid() {
  local folders=$1 pattern=$2 reason=$3 found
  found=$(grep -rnE --include='*.h' --include='*.cpp' "^[[:space:]]*#[[:space:]]*include[[:space:]]+\"($pattern)" $folders)
  if [ -n "$found" ]; then
    echo "$reason:"
    echo "$found"
    status=1
  fi
}

subsystems='core|shell|services|commonui|level|spin|commands|levelassets|gamescene|hud|lobby|bonusengine|bonusui|minigames|rewards|store|ads|social'
forbid engine "platform/|($subsystems)/|apps/" "the engine layer includes a layer above it"
forbid platform "($subsystems)/|apps/" "the platform stand-ins include a layer above them"
forbid src/core "platform/|(${subsystems#core|})/" "the shared vocabulary includes more than the engine"
forbid "$(ls -d src/*/ | grep -v '^src/shell/$' | grep -v '^src/core/$') src/core" "shell/" \
  "only the shell and the apps include the shell"
forbid "src/level src/spin" "engine/(ui|scene|editor|textures|text|render|skeleton|particles)/|(hud|gamescene|bonusui|levelassets|lobby/scene)/" \
  "the headless core includes a view"
forbid "engine platform src" "apps/" "a library includes an app"
exit $status
