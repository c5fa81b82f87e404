#!/usr/bin/env bash
# same_game_files.sh REFERENCE_TOOL -- TOOL_COMMAND... -- GAME_ARGUMENTS...
# Runs the game_files tool of two builds (the first directly, the second through its command,
# such as Wine) with the same games, each in a scratch directory of its own, and compares
# the three files they leave: the same size and no differing byte, else the first
# differing offset. Exit status 0 when all three are the same.
set -euo pipefail
reference="$1"
shift
[[ "$1" == "--" ]] || { echo "usage: same_game_files.sh REFERENCE -- COMMAND... -- GAMES..." >&2; exit 2; }
shift
tool=()
while [[ "$1" != "--" ]]; do tool+=("$1"); shift; done
shift
if [[ ! -x "$reference" ]]; then
  echo "no $reference: build the default preset first" >&2
  exit 1
fi

scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
mkdir "$scratch/reference" "$scratch/other"
(cd "$scratch/reference" && "$reference" "$@")
(cd "$scratch/other" && "${tool[@]}" "$@" </dev/null)

status=0
for file in AllSuccess Success Zorbent.txt; do
  a="$scratch/reference/$file" b="$scratch/other/$file"
  if [[ ! -f "$b" ]]; then echo "$file: missing"; status=1; continue; fi
  sizeA=$(stat -c %s "$a") sizeB=$(stat -c %s "$b")
  if difference=$(cmp "$a" "$b" 2>&1); then
    echo "$file: $sizeA bytes, the same"
  else
    echo "$file: $sizeA bytes against $sizeB: ${difference#* differ: }"
    status=1
  fi
done
exit $status
