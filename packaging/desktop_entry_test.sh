#!/usr/bin/env bash
# The desktop entry ($1) and the metainfo ($2) as the menus read them: both valid; the entry
# filed under Game alone, a game of chance being no logic game; and each action named in
# English for any menu, with the Russian name for a Russian one.
set -euo pipefail
entry="$1"
metainfo="$2"
fail() {
  echo "$entry: $*"
  exit 1
}

desktop-file-validate "$entry"
appstreamcli validate --no-net "$metainfo"
[[ "$(sed -n 's/^Categories=//p' "$entry")" == "Game;" ]] || fail "is not filed under Game alone"

# The action groups' Name and Name[ru] lines, as "group<TAB>key<TAB>value".
names="$(awk -F= '/^\[/ { group = $0 } group ~ /^\[Desktop Action / && $1 ~ /^Name(\[ru\])?$/ {
  print group "\t" $1 "\t" substr($0, length($1) + 2) }' "$entry")"
actions="$(grep -c '^\[Desktop Action ' "$entry" || true)"
((actions > 0)) || fail "has no action"
for key in Name 'Name[ru]'; do
  [[ "$(awk -F'\t' -v key="$key" '$2 == key' <<<"$names" | wc -l)" -eq "$actions" ]] ||
    fail "has an action without $key"
done
while IFS=$'\t' read -r group key value; do
  if [[ "$key" == Name ]]; then
    LC_ALL=C grep -q '^[ -~]*$' <<<"$value" || fail "$group is named \"$value\", not in English"
  else
    LC_ALL=C grep -q '[^ -~]' <<<"$value" || fail "$group has no Russian name: \"$value\""
  fi
done <<<"$names"
echo "desktop entry: Game; $actions action(s) named in English and Russian"
