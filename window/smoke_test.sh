#!/usr/bin/env bash
# The real program under a virtual X server with no window manager, driven by xdotool:
#   1. in a fresh directory, Alt+5 then Enter types nothing and plays no game; then a dead
#      key and a letter, whose composed "é" the key filter discards, a digit and Enter:
#      "AllSuccess" then holds a plausible total;
#   2. with a directory in place of "AllSuccess": one error box, titled «Игра 1/10», closed
#      with Enter, no second one, and once the directory is gone the window plays;
#   3. under a file-size limit of 0 bytes: the first activation cannot make "AllSuccess",
#      one error box says so, no file is left, and the program lives on.
# Usage: smoke_test.sh PROGRAM [SCREENSHOT.png]. Needs xvfb-run, xdotool and, for the
# screenshot, ImageMagick's import. Works as root and with no display of its own.
set -euo pipefail
program="$(realpath "$1")"
screenshot="${2:+$(realpath -m "$2")}"
work="$(mktemp -d)"
source "$(dirname "$(realpath "$0")")/../platform/forms/testing/xvfb_session.sh"
trap 'rm -rf "$work"' EXIT

cat >"$work/session.sh" <<'SESSION'
#!/usr/bin/env bash
set -euo pipefail
program="$1" work="$2" screenshot="$3"
pids=()
trap 'for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done' EXIT

fail() { echo "smoke: $*" >&2; exit 1; }

# shellcheck source=/dev/null
source "$XVFB_SESSION_HELPERS"  # waitFor

# The total in AllSuccess as a signed decimal, or nothing unless it is exactly 4 bytes.
total() {
  [[ -f AllSuccess && $(stat -c %s AllSuccess) -eq 4 ]] || return 1
  od -An -t d4 AllSuccess | tr -d ' '
}
totalIsNot() { local value; value="$(total)" && [[ "$value" != "$1" ]]; }
# The program's visible windows beyond its main window: its message boxes.
errorBoxes() {
  local windows
  windows="$(xdotool search --onlyvisible --pid "${pids[-1]}" 2>/dev/null | wc -l)"
  echo $((windows - 1))
}
errorBoxesAre() { [[ "$(errorBoxes)" -eq "$1" ]]; }
launcher=()  # what the program is started through
startProgram() {
  # On the X server, even where the tests' environment asks for the offscreen platform.
  # Dead keys compose through the toolkit's own input method, whose tables follow LC_CTYPE.
  QT_QPA_PLATFORM=xcb QT_IM_MODULE=compose LC_CTYPE=C.UTF-8 "${launcher[@]}" "$program" >"$1/program.log" 2>&1 &
  pids+=($!)
  waitFor 20 xdotool search --onlyvisible --name '^Игра 1/10' >/dev/null ||
    { cat "$1/program.log" >&2; fail "no window appeared"; }
}

echo "smoke: a game in a fresh directory"
mkdir "$work/play" && cd "$work/play"
startProgram "$work/play"
waitFor 10 total >/dev/null || fail "the first activation did not create AllSuccess"
[[ "$(total)" == 0 ]] || fail "AllSuccess should start at 0, holds $(total)"
# Alt with a key types nothing, so Enter finds the field empty. A game, had one run, would
# have saved its total long before the wait ends.
xdotool key alt+5
xdotool key Return
sleep 3
[[ "$(total)" == 0 ]] || fail "Alt+5 then Enter played a game: AllSuccess holds $(total)"
echo "smoke: Alt+5 then Enter played no game"
xdotool key dead_acute e  # let through, the "é" would make the digit a second character
xdotool type --delay 50 5
xdotool key Return
waitFor 60 totalIsNot 0 || fail "no game was played: AllSuccess still holds 0"
value="$(total)"
((value >= -2000000000 && value <= 100)) || fail "implausible total $value"
echo "smoke: AllSuccess holds $value"
if [[ -n "$screenshot" ]]; then
  sleep 0.5
  import -window root "$screenshot"
  echo "smoke: screenshot in $screenshot"
fi
kill "${pids[-1]}"

echo "smoke: a directory in place of AllSuccess"
mkdir -p "$work/broken/AllSuccess" && cd "$work/broken"
startProgram "$work/broken"
waitFor 10 errorBoxesAre 1 || fail "expected one error box, saw $(errorBoxes)"
# The box bears the game's name; the main window's caption starts with it too.
boxTitle() {
  local box
  for box in $(xdotool search --onlyvisible --pid "${pids[-1]}"); do
    name="$(xdotool getwindowname "$box")"
    [[ "$name" == "Игра 1/10. "* ]] || echo "$name"
  done
}
[[ "$(boxTitle)" == "Игра 1/10" ]] || fail "the error box is titled \"$(boxTitle)\""
echo "smoke: the error box is titled $(boxTitle)"
xdotool key Return
waitFor 5 errorBoxesAre 0 || fail "Enter did not close the error box"
sleep 2
errorBoxesAre 0 || fail "closing the box set off another one"
rmdir AllSuccess
xdotool type --delay 50 5
xdotool key Return
waitFor 60 total >/dev/null || fail "the window did not play after the error"
echo "smoke: after the error the window played; AllSuccess holds $(total)"

echo "smoke: a file-size limit that refuses every byte"
mkdir "$work/limited" && cd "$work/limited"
launcher=(prlimit --fsize=0)
startProgram "$work"
waitFor 10 errorBoxesAre 1 || fail "expected one error box, saw $(errorBoxes)"
xdotool key Return
waitFor 5 errorBoxesAre 0 || fail "Enter did not close the error box"
kill -0 "${pids[-1]}" 2>/dev/null || fail "the limit ended the program"
[[ -z "$(ls -A)" ]] || fail "files were left: $(ls -A)"
echo "smoke: under the limit one error box, no file left, and the window lives on"
SESSION
chmod +x "$work/session.sh"

runUnderXvfb 1024x768x24 "$work/session.sh" "$program" "$work" "$screenshot"
echo "smoke: passed"
