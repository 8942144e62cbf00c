#!/usr/bin/env bash
# Every #include "…" under src/ keeps to the layer table in src/LAYERS.md: a
# file includes headers of its own folder and of the folders its row may use.
# Prints each include that breaks the table, or names a header that is not
# under src/, with its file and line, and fails when there is one (or when a
# folder under src/ has no row).
# Usage: layers.sh <program (unused)> <source root>
set -euo pipefail
ROOT=${2:-$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)}
TABLE="$ROOT/src/LAYERS.md"
[ -f "$TABLE" ] || { echo "no layer table: $TABLE"; exit 1; }

cd "$ROOT"
# Rows "| <layer> | <folder> | <used, used> |" become "folder used used".
rules=$(awk -F'|' '
  $2 ~ /^ *[0-9]+ *$/ {
    folder = $3; gsub(/[ `]/, "", folder)
    used = $4; gsub(/[`,]/, " ", used)
    print folder, used
  }' "$TABLE")
[ -n "$rules" ] || { echo "the layer table has no rows"; exit 1; }

find src -type f \( -name '*.h' -o -name '*.hpp' -o -name '*.cpp' -o -name '*.c' \) | sort |
awk -v rules="$rules" '
  BEGIN {
    n = split(rules, lines, "\n")
    for (i = 1; i <= n; i++) {
      m = split(lines[i], words, " ")
      known[words[1]] = 1
      for (j = 2; j <= m; j++) allowed[words[1], words[j]] = 1
    }
    bad = 0
  }
  {
    file = $0
    split(file, parts, "/")
    folder = parts[2]
    if (!(folder in known)) {
      print file ": folder " folder " has no row in src/LAYERS.md"
      bad++
      next
    }
    line = 0
    while ((getline text < file) > 0) {
      line++
      if (text !~ /^[ \t]*#[ \t]*include[ \t]*"/) continue
      header = text
      sub(/^[ \t]*#[ \t]*include[ \t]*"/, "", header)
      sub(/".*$/, "", header)
      if (index(header, "/") == 0) continue  # beside the file itself
      split(header, hparts, "/")
      target = hparts[1]
      if (system("test -f \"src/" header "\"") != 0) {
        print file ":" line ": includes " header ", which is not under src/"
        bad++
        continue
      }
      if (target == folder) continue
      if ((folder, target) in allowed) continue
      if (!(target in known)) {
        print file ":" line ": " folder " includes " header ", of a folder with no row in src/LAYERS.md"
      } else {
        print file ":" line ": " folder " includes " header " (" target " is not in what " folder " may use)"
      }
      bad++
    }
    close(file)
  }
  END {
    if (bad) { print bad " include(s) break the layer table in src/LAYERS.md"; exit 1 }
    print "every include keeps to the layer table"
  }'
