#!/usr/bin/env bash
# Checks that every shared name (custom event names, stored and configuration keys, receivers of
# the Java part) has one declaration and that every user names that constant: the string
# constant that declares such a name owns it, and the same quoted text anywhere else in src/ (a
# literal or a second constant) is an offence. A shared name is a constant whose text is in upper
# snake case ("SPIN_ENDED_EVENT", "APP_VERSION") or in the shape of a Java receiver
# ("ndk-receiver-game"), or a constant of a header whose identifier says it is an event, a key or
# a receiver (kXxxEvent, kXxxKey, kXxxReceiver). A source file's own kXxxKey and the constants of
# a format header (named *JsonKeys.h) are field names of a file format: their literals are not
# refused everywhere, since a field text may be any word, but each field has one declaration (a
# field that several formats share comes from src/core/SharedJsonKeys.h), and within one format
# the fields come from its header: a file that includes a *JsonKeys.h header never spells one of
# that header's texts again, except as the first text of a table entry ({"Multiplier", ...}),
# which names a value of the format (an extra flag, a reward type) that may be spelled like one
# of its fields. Comments and include lines are not read. Prints every offence and
# exits 1 when there is one.
set -uo pipefail
cd "${1:-$(dirname "$0")/..}" || exit 2
if [ ! -d src ]; then
  echo "no src/ folder under $(pwd)"
  exit 2
fi

# Every string constant: "file:line<TAB>identifier<TAB>text", those of src/core/ first, then those
# of the other headers and last those of source files, each group in path order, so that the
# shared vocabulary owns a name that a class declares again, and a header a name that a source
# file declares again.
constants=$(grep -rnE --include='*.h' --include='*.cpp' --exclude='*JsonKeys.h' \
  '^[[:space:]]*(static[[:space:]]+|inline[[:space:]]+)*(constexpr|const)[[:space:]]+[A-Za-z_:<> *]*[[:space:]*]([A-Za-z_][A-Za-z0-9_]*)[[:space:]]*(\[\])?[[:space:]]*(=|\{)[[:space:]]*"[^"]*"' src |
  sed -E 's/^([^:]+:[0-9]+):.*[[:space:]*]([A-Za-z_][A-Za-z0-9_]*)[[:space:]]*(\[\])?[[:space:]]*(=|\{)[[:space:]]*"([^"]*)".*/\1\t\2\t\5/' |
  awk '{ print (index($0, "src/core/") == 1 ? 0 : ($0 ~ /^[^:]*\.h:/ ? 1 : 2)) "\t" $0 }' | LC_ALL=C sort -t: -k1,1 -k2,2n | cut -f2-)

# Every field name of a file format: "file:line<TAB>text", for the files that include its header.
fields=$(grep -rnE --include='*JsonKeys.h' \
  '^[[:space:]]*(static[[:space:]]+|inline[[:space:]]+)*(constexpr|const)[[:space:]].*=[[:space:]]*"[^"]*"' src |
  sed -E 's/^([^:]+:[0-9]+):[^"]*"([^"]*)".*/\1\t\2/')

mapfile -t sources < <(find src -name '*.h' -o -name '*.cpp' | sort)
awk -v constants="$constants" -v fields="$fields" '
  BEGIN {
    n = split(constants, lines, "\n")
    for (i = 1; i <= n; i++) {
      split(lines[i], field, "\t")
      where = field[1]; id = field[2]; text = field[3]
      if (text !~ /^[A-Z][A-Z0-9]*(_[A-Z0-9]+)+$/ && text !~ /^ndk-receiver-/ &&
          (where ~ /\.cpp:/ || id !~ /^k[A-Z][A-Za-z0-9]*(Event|Key|Receiver)$/)) continue
      if (text in owner) continue  # the first in that order owns it; the others show up below
      owner[text] = where
    }
    n = split(fields, lines, "\n")
    for (i = 1; i <= n; i++) {
      split(lines[i], field, "\t")
      header = field[1]; sub(/:[0-9]+$/, "", header)
      formatFields[header] = formatFields[header] field[1] "\t" field[2] "\n"
    }
    status = 0
    # A field name (a constant of a format header, or a kXxxKey constant) has one declaration
    # too: a format that shares a field with another names the constant of the first. The shared
    # vocabulary comes first, then the headers, then the source files.
    n = split(fields, lines, "\n")
    for (i = 1; i <= n; i++) {
      split(lines[i], field, "\t")
      keyRank[++keys] = (index(field[1], "src/core/") == 1 ? 0 : 1); keyWhere[keys] = field[1]; keyText[keys] = field[2]
    }
    n = split(constants, lines, "\n")
    for (i = 1; i <= n; i++) {
      split(lines[i], field, "\t")
      if (field[2] !~ /^k[A-Z][A-Za-z0-9]*Key$/ || field[3] in owner) continue
      keyRank[++keys] = (index(field[1], "src/core/") == 1 ? 0 : (field[1] ~ /\.h:/ ? 1 : 2))
      keyWhere[keys] = field[1]; keyText[keys] = field[3]
    }
    for (rank = 0; rank <= 2; rank++) {
      for (i = 1; i <= keys; i++) {
        if (keyRank[i] != rank) continue
        text = keyText[i]; file = keyWhere[i]; sub(/:[0-9]+$/, "", file)
        if (!(text in keyOwner)) { keyOwner[text] = keyWhere[i]; continue }
        ownerFile = keyOwner[text]; sub(/:[0-9]+$/, "", ownerFile)
        if (ownerFile == file) continue
        print keyWhere[i] ": a second constant of the field \"" text "\" (declared in " keyOwner[text] ")"
        status = 1
      }
    }
  }
  FNR == 1 { delete fieldOwner }
  # A format header included here: its texts are spelled through its constants from now on.
  /^[[:space:]]*#[[:space:]]*include[[:space:]]*"[^"]*JsonKeys\.h"/ {
    header = $0; sub(/^[^"]*"/, "", header); sub(/".*$/, "", header); header = "src/" header
    m = split(formatFields[header], entries, "\n")
    for (e = 1; e < m; e++) {
      split(entries[e], field, "\t")
      if (!(field[2] in fieldOwner)) fieldOwner[field[2]] = field[1]
    }
  }
  /^[[:space:]]*#[[:space:]]*include/ { next }
  # Every quoted text of a line outside its comment, in order, into quoted[1..count].
  function readQuoted(line,    i, c, inString, current, count) {
    count = 0; inString = 0; current = ""
    for (i = 1; i <= length(line); i++) {
      c = substr(line, i, 1)
      if (inString) {
        if (c == "\\") { current = current c substr(line, i + 1, 1); i++; continue }
        if (c == "\"") { quoted[++count] = current; current = ""; inString = 0; continue }
        current = current c
      } else if (c == "\"") {
        if (substr(line, i - 1, 1) == "\x27" && substr(line, i + 1, 1) == "\x27") continue
        inString = 1
      } else if (c == "/" && substr(line, i + 1, 1) == "/") {
        break
      }
    }
    return count
  }
  {
    here = FILENAME ":" FNR
    count = readQuoted($0)
    for (q = 1; q <= count; q++) {
      text = quoted[q]
      if (text in fieldOwner && !(text in owner) && index($0, "{\"" text "\",") == 0) {
        print here ": the literal \"" text "\" instead of its field name (declared in " fieldOwner[text] ")"
        status = 1
        continue
      }
      if (!(text in owner) || owner[text] == here) continue
      if (q == 1 && $0 ~ /^[[:space:]]*(static[[:space:]]+|inline[[:space:]]+)*(constexpr|const)[[:space:]][^=]*=[[:space:]]*"/)
        print here ": a second constant of \"" text "\" (declared in " owner[text] ")"
      else
        print here ": the literal \"" text "\" instead of its constant (declared in " owner[text] ")"
      status = 1
    }
  }
  END { exit status }
' "${sources[@]}"
