#!/usr/bin/env bash
# The real Windows program in Wine's desktop on a virtual X server, driven by xdotool as a
# player would, through the X server's keyboard and mouse:
#   1. the first activation makes "AllSuccess" holding 0;
#   2. a letter, which the key filter discards, then a digit and Enter: the total is a
#      plausible game's;
#   3. a click on the check box, a digit, Enter, a click on the export button: "Zorbent.txt"
#      holds the two result lines, a line for each record of "Success" and two empty lines.
# With SCREENSHOT, the screen after the logged game is saved there, cut to the window.
# Usage: wine_desktop_test.sh PROGRAM PREFIX [SCREENSHOT.png [DPI]]. PREFIX is a Wine prefix
# of the test's own, made on first use, with the X11 driver and Liberation Serif in the
# place of Times New Roman; DPI (96) is its desktop's density. Needs xvfb-run, xdotool,
# wine and, for the screenshot, ImageMagick. Works as root and with no display of its own.
set -euo pipefail
program="$(realpath "$1")"
prefix="$(realpath -m "$2")"
screenshot="${3:+$(realpath -m "$3")}"
dpi="${4:-96}"
work="$(mktemp -d)"
source "$(dirname "$(realpath "$0")")/../platform/forms/testing/xvfb_session.sh"

export WINEPREFIX="$prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
stopPrefix() { wineserver -k </dev/null >/dev/null 2>&1 || true; }
trap 'stopPrefix; rm -rf "$work"' EXIT

quietly() { "$@" </dev/null >/dev/null 2>&1; }
mkdir -p "$(dirname "$prefix")"
(
  flock 9
  if [[ ! -f "$prefix/.desktop-prefix-ready" ]]; then
    quietly wineboot --init
    quietly wine reg add 'HKCU\Software\Wine\Fonts\Replacements' /v 'Times New Roman' \
      /d 'Liberation Serif' /f
    # A program that crashes ends: the debugger Wine would start waits for ever.
    quietly wine reg delete 'HKLM\Software\Microsoft\Windows NT\CurrentVersion\AeDebug' \
      /v Debugger /f
    touch "$prefix/.desktop-prefix-ready"
  fi
  quietly wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$dpi" /f
) 9>"$prefix.lock"

cat >"$work/session.sh" <<'SESSION'
#!/usr/bin/env bash
set -euo pipefail
program="$1" work="$2" screenshot="$3" dpi="$4"
fail() {
  echo "wine desktop: $*" >&2
  if [[ -n "$screenshot" ]]; then import -window root "${screenshot%.png}-failed.png" || true; fi
  exit 1
}
# shellcheck source=/dev/null
source "$XVFB_SESSION_HELPERS"  # waitFor

# The total in AllSuccess as a signed decimal, or nothing unless it is exactly 4 bytes.
total() {
  [[ -f AllSuccess && $(stat -c %s AllSuccess) -eq 4 ]] || return 1
  od -An -t d4 AllSuccess | tr -d ' '
}
totalIsNot() { local value; value="$(total)" && [[ "$value" != "$1" ]]; }
scaled() { echo $(($1 * dpi / 96)); }
# A point of the window's client area, as the design gives it at this density: the window
# stands at its designed place, its frame's border just beyond the desktop's top-left
# corner, so its client area starts below the caption bar.
clientTop=0
click() {
  xdotool mousemove --sync "$(scaled "$1")" $((clientTop + $(scaled "$2"))) click 1
  sleep 0.3
}

mkdir "$work/play" && cd "$work/play"
wine explorer /desktop=game110,1600x1200 "$program" </dev/null >/dev/null 2>&1 &
waitFor 60 total >/dev/null || fail "the first activation did not create AllSuccess"
[[ "$(total)" == 0 ]] || fail "AllSuccess should start at 0, holds $(total)"
desktop="$(xdotool search --name '^game110 - ' | head -1)"
[[ -n "$desktop" ]] || fail "no Wine desktop window"
# No window manager hands the keyboard to it: the test does.
focused() { [[ "$(xdotool getwindowfocus)" == "$desktop" ]]; }
xdotool windowfocus "$desktop"
waitFor 5 focused || fail "the Wine desktop did not take the keyboard"
sleep 1
echo "wine desktop: the window is up, AllSuccess holds 0"

# The caption bar's height: the first row below the top whose pixels are the window's face.
import -window root "$work/screen.png"
face="$(convert "$work/screen.png" -format "%[pixel:p{$(scaled 600),$(scaled 400)}]" info:)"
for ((y = 0; y < 200; ++y)); do
  pixel="$(convert "$work/screen.png" -format "%[pixel:p{$(scaled 300),$y}]" info:)"
  if [[ "$pixel" == "$face" ]]; then clientTop=$y; break; fi
done
((clientTop > 0)) || fail "the window's client area was not found on the screen"

click 440 131  # into the digit field, as a player starts
xdotool type --delay 80 a
xdotool type --delay 80 7
xdotool key Return
waitFor 60 totalIsNot 0 || fail "no game was played: AllSuccess still holds 0"
value="$(total)"
((value >= -2000000000 && value <= 10)) || fail "implausible total $value"
echo "wine desktop: a letter, 7 and Enter played one game; AllSuccess holds $value"

click 20 184  # the check box, on its caption
click 430 130  # back into the digit field
xdotool type --delay 80 5
xdotool key Return
waitFor 60 test -s Success || fail "the logged game wrote no Success"
sleep 1
if [[ -n "$screenshot" ]]; then
  import -window root "$work/shot.png"
  convert "$work/shot.png" -crop "$(scaled 800)x$((clientTop + $(scaled 544) + 3))+0+0" \
    +repage -strip "$screenshot"
  echo "wine desktop: screenshot at $dpi DPI in $screenshot"
fi
click 300 180  # the export button
waitFor 60 test -s Zorbent.txt || fail "the export wrote no Zorbent.txt"
sleep 1
records=$(($(stat -c %s Success) / 4))
lines="$(grep -c $'\r$' Zorbent.txt || true)"
((lines == records + 4)) || fail "Zorbent.txt has $lines lines for $records records"
[[ "$(sed -n 3p Zorbent.txt)" == $'K=1  Z='*$'\r' ]] || fail "line 3 is no move line"
[[ "$(tail -n 2 Zorbent.txt | tr -d '\r\n')" == "" ]] || fail "the last two lines are not empty"
echo "wine desktop: the check box and the export wrote Zorbent.txt, $lines lines"
SESSION
chmod +x "$work/session.sh"

runUnderXvfb 1600x1200x24 "$work/session.sh" "$program" "$work" "$screenshot" "$dpi"
echo "wine desktop: passed"
