#!/usr/bin/env bash
# Two copies of the real program in one directory, as when the icon is clicked twice, and
# then in two directories whose "AllSuccess" are links to one total kept in a third, under
# a virtual X server with no window manager, driven by xdotool: in each round a digit is
# typed into both windows, then Enter is pressed in one and at once in the other. Every
# game of stake 10 that ends in ruin adds 10 to the total, so each round must add 20:
# a round that adds 10 has lost a game to the other window's save. (A game that outlives its
# two billion moves, about one in 17,000, adds something else; such a round is told and not
# judged.) Usage: two_windows_test.sh PROGRAM [ROUNDS]. Needs xvfb-run and xdotool.
set -euo pipefail
program="$(realpath "$1")"
rounds="${2:-25}"
work="$(mktemp -d)"
source "$(dirname "$(realpath "$0")")/../platform/forms/testing/xvfb_session.sh"
trap 'rm -rf "$work"' EXIT

cat >"$work/session.sh" <<'SESSION'
#!/usr/bin/env bash
set -euo pipefail
program="$1" work="$2" rounds="$3"
pids=()
trap 'for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done' EXIT

fail() {
  echo "two windows: $*" >&2
  cat "$work"/program*.log >&2 2>/dev/null || true
  exit 1
}

# shellcheck source=/dev/null
source "$XVFB_SESSION_HELPERS"  # waitFor

# The total in $totalFile as a signed decimal, or nothing unless it is exactly 4 bytes.
total() {
  [[ -f "$totalFile" && $(stat -c %s "$totalFile") -eq 4 ]] || return 1
  od -An -t d4 "$totalFile" | tr -d ' '
}
totalIs() { [[ "$(total)" == "$1" ]]; }
# The visible window of the program started as pid.
windowOf() { xdotool search --onlyvisible --pid "$1" 2>/dev/null | head -n 1; }

# play SETTING TOTAL DIRECTORY1 DIRECTORY2: the rounds with a window started in each
# directory, the total kept in TOTAL.
play() {
  local setting="$1" copy
  totalFile="$2"
  local directories=("$3" "$4")
  windows=() pids=()
  for copy in 1 2; do
    (cd "${directories[copy - 1]}" && exec env QT_QPA_PLATFORM=xcb "$program") \
      >"$work/program$copy.log" 2>&1 &
    pids+=($!)
    waitFor 20 windowOf "${pids[-1]}" >/dev/null || fail "$setting: no window"
    windows+=("$(windowOf "${pids[-1]}")")
  done
  waitFor 10 totalIs 0 || fail "$setting: the first activation did not make the total holding 0"

  local counted=0 played=0 judged=0 round before after first
  for ((round = 1; round <= rounds; ++round)); do
    before="$(total)"
    xdotool key --window "${windows[0]}" 5
    xdotool key --window "${windows[1]}" 5
    # Each Enter is sent to its window, by two xdotools at the same moment.
    xdotool key --window "${windows[0]}" Return &
    first=$!
    xdotool key --window "${windows[1]}" Return
    wait "$first"
    played=$((played + 2))
    if waitFor 5 totalIs $((before + 20)); then
      counted=$((counted + 2)) judged=$((judged + 1))
      continue
    fi
    after="$(total)"
    if [[ "$after" == $((before + 10)) ]]; then
      judged=$((judged + 1)) counted=$((counted + 1))
      echo "two windows, $setting: round $round added 10, not 20: a game was lost" >&2
    else
      echo "two windows, $setting: round $round added $((after - before)): a game outlived its moves; not judged"
    fi
  done
  echo "two windows, $setting: $counted of $played games counted in $judged judged rounds; the total holds $(total)"
  kill "${pids[@]}" 2>/dev/null || true
  wait "${pids[@]}" 2>/dev/null || true
  local leftovers
  leftovers="$(find "$work" -name '*.tmp.*')"
  [[ -z "$leftovers" ]] || fail "$setting: temporary files left: $leftovers"
  ((counted == 2 * judged)) || fail "$setting: games were lost"
  ((judged > 0)) || fail "$setting: no round could be judged"
}

mkdir "$work/one"
play "one directory" "$work/one/AllSuccess" "$work/one" "$work/one"
mkdir "$work/a" "$work/b" "$work/total"
ln -s ../total/AllSuccess "$work/a/AllSuccess"
ln -s ../total/AllSuccess "$work/b/AllSuccess"
play "two directories sharing a total" "$work/total/AllSuccess" "$work/a" "$work/b"
SESSION
chmod +x "$work/session.sh"

runUnderXvfb 1024x768x24 "$work/session.sh" "$program" "$work" "$rounds"
echo "two windows: passed"
