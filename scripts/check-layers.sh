#!/usr/bin/env bash
# Checks the include rules of the layers (engine/, platform/, src/core/, the subsystems of
# src/ in the order of src/subsystems.txt, apps/): a layer never includes one above it, only
# the shell and the apps include the shell, the common UI framework reaches no subsystem above
# it, and the headless core (src/level/, src/spin/) reaches no view header. Includes are
# followed transitively, since a header of a neighbour that includes a view brings the view
# along. Prints the shortest include chain of every offending file and exits 1 when there is
# one.
#
# check-layers.sh [tree]: checks the tree (the repository by default) under the rules and the
# subsystem list of the repository this script belongs to.
set -uo pipefail
repo=$(cd "$(dirname "$0")/.." && pwd)
cd "${1:-$repo}" || exit 2

# The subsystems, lowest first, as the build reads them.
mapfile -t order < <(grep -oE '^[a-z]+' "$repo/src/subsystems.txt")
if [ ${#order[@]} -eq 0 ]; then
  echo "no subsystem list in $repo/src/subsystems.txt"
  exit 2
fi
# joined <words...>: the words as one alternation for a pattern
joined() { local IFS='|'; echo "$*"; }
# above <sub>: the subsystems listed after <sub>
above() { local sub found=0; for sub in "${order[@]}"; do
  [ $found = 1 ] && echo "$sub"; [ "$sub" = "$1" ] && found=1; done; }

roots=(engine platform src apps)
files=$(find "${roots[@]}" \( -name '*.h' -o -name '*.cpp' \) -type f 2>/dev/null)
# Every quoted include as "file<TAB>line<TAB>included text".
edges=$(grep -rnHE --include='*.h' --include='*.cpp' '^[[:space:]]*#[[:space:]]*include[[:space:]]+"' "${roots[@]}" 2>/dev/null |
  sed -E 's/^([^:]*):([0-9]+):[^"]*"([^"]*)".*/\1\t\2\t\3/')

status=0
# forbid <folders> <pattern of repository paths> <reason> [<pattern of allowed paths>]: no file
# under the folders reaches a header whose path matches the pattern; an allowed header is
# neither reported nor followed.
forbid() {
  local found
  found=$(awk -F'\t' -v folders="$1" -v pattern="$2" -v allowed="${4:-^$}" '
    # A quoted include resolves against the including file folder, then the include roots of
    # the build: the repository root and src/.
    function normal(path,   parts, n, i, k, kept, out) {
      n = split(path, parts, "/"); k = 0
      for (i = 1; i <= n; i++) {
        if (parts[i] == "" || parts[i] == ".") continue
        if (parts[i] == ".." && k > 0) { k--; continue }
        kept[++k] = parts[i]
      }
      out = kept[1]
      for (i = 2; i <= k; i++) out = out "/" kept[i]
      return out
    }
    function resolve(file, text,   dir, candidate) {
      dir = file; sub(/[^\/]*$/, "", dir)
      candidate = normal(dir text); if (candidate in known) return candidate
      candidate = normal(text); if (candidate in known) return candidate
      candidate = normal("src/" text); if (candidate in known) return candidate
      return ""
    }
    function under(file,   i) {
      for (i = 1; i <= nstarts; i++) if (index(file, starts[i] "/") == 1) return 1
      return 0
    }
    # Breadth first, so the chain printed is a shortest one.
    function walk(start,   queue, head, tail, seen, from, node, i, target, chain) {
      queue[1] = start; head = 1; tail = 1; seen[start] = 1
      while (head <= tail) {
        node = queue[head++]
        for (i = 1; i <= count[node]; i++) {
          target = to[node, i]
          if (target in seen || target ~ allowed) continue
          seen[target] = 1; from[target] = node ":" at[node, i]
          if (target ~ pattern) {
            chain = target
            while (target != start) { chain = from[target] " -> " chain; target = from[target]; sub(/:[0-9]+$/, "", target) }
            print "  " chain
            return
          }
          queue[++tail] = target
        }
      }
    }
    FNR == NR { known[$0] = 1; next }
    { target = resolve($1, $3); if (target != "") { n = ++count[$1]; to[$1, n] = target; at[$1, n] = $2 } }
    END {
      nstarts = split(folders, starts, " ")
      for (file in known) if (under(file)) walk(file)
    }' <(echo "$files") <(echo "$edges") | sort)
  if [ -n "$found" ]; then
    echo "$1: $3:"
    echo "$found"
    status=1
  fi
}

forbid engine "^(platform|src|apps)/" "the engine layer includes a layer above it"
forbid platform "^(src|apps)/" "the platform stand-ins include a layer above them"
forbid src/core "^(platform|apps)/|^src/($(joined $(above core)))/" "the shared vocabulary includes more than the engine"
forbid "$(for sub in "${order[@]}"; do [ "$sub" != shell ] && printf 'src/%s ' "$sub"; done)" "^src/shell/" \
  "only the shell and the apps include the shell"
# The level-up popup shows the unlocked game with the lobby's own level button; the free-coins
# and settings popups offer the ads, the share sheet and the social login through their handlers.
forbid src/commonui "^src/($(joined $(above commonui)))/" "the common UI framework includes a subsystem above it" \
  '^src/(lobby/tiles/LevelButton|ads/(AdsHandler|IAdListener|XPlatformShareHandler|ExternalUrl)|social/(FacebookHandler|IFacebookListener))\.h$'
forbid "src/level src/spin" "^engine/(ui|scene|editor|textures|text|render|skeleton|particles)/|^src/(hud|gamescene|bonusui|levelassets|lobby/scene)/" \
  "the headless core includes a view"
forbid "engine platform src" "^apps/" "a library includes an app"
exit $status
