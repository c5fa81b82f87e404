#!/usr/bin/env bash
# game110-chart's window, the real program under a virtual X server driven by xdotool:
#   1. with a log: the window opens with the game's icon; Ctrl+S asks for a file name, and typing one and Enter
#      saves the chart there as PNG; Esc closes the window and the program ends with 0;
#   2. with no log: one message box; Enter closes it and the program ends with 1.
# Usage: chart_smoke_test.sh PROGRAM. Needs xvfb-run and xdotool; works as root.
set -euo pipefail
program="$(realpath "$1")"
work="$(mktemp -d)"
source "$(dirname "$(realpath "$0")")/../platform/forms/testing/xvfb_session.sh"
trap 'rm -rf "$work"' EXIT

cat >"$work/session.sh" <<'SESSION'
#!/usr/bin/env bash
set -euo pipefail
program="$1" work="$2"
pid=
trap '[[ -n "$pid" ]] && kill "$pid" 2>/dev/null || true' EXIT
fail() { echo "chart smoke: $*" >&2; exit 1; }
# shellcheck source=/dev/null
source "$XVFB_SESSION_HELPERS"  # waitFor
# The program's visible windows (its titles are Cyrillic, which xdotool cannot match).
windowsAre() { [[ "$(xdotool search --onlyvisible --pid "$pid" 2>/dev/null | wc -l)" -eq "$1" ]]; }
ended() { ! kill -0 "$pid" 2>/dev/null; }
# Under LeakSanitizer, which checks the program as it exits: the system's D-Bus and
# fontconfig libraries, which Qt loads on X, keep buffers and caches to the end of the
# process on purpose. The program's own objects are not excused.
printf 'leak:libdbus-1.so\nleak:libfontconfig.so\n' >"$work/leaks.supp"
start() {
  LSAN_OPTIONS="suppressions=$work/leaks.supp" QT_QPA_PLATFORM=xcb "$program" \
    >"$work/program.log" 2>&1 &
  pid=$!
}
statusOf() { local status=0; wait "$pid" || status=$?; pid=; echo "$status"; }

echo "chart smoke: a window with a log, saved with Ctrl+S, closed with Esc"
mkdir "$work/play" && cd "$work/play"
printf '\x09\x00\x00\x00\x08\x00\x00\x00\x11\x00\x00\x00\x00\x00\x00\x00' >Success
start
waitFor 20 windowsAre 1 || { cat "$work/program.log" >&2; fail "no window appeared"; }
window="$(xdotool search --onlyvisible --pid "$pid" | head -n 1)"
# The game's icon, and the class by which an X11 taskbar finds the game's desktop entry.
hasIcon() { xprop -id "$window" _NET_WM_ICON | head -n 1 | grep -q 'Icon (64 x 64)'; }
waitFor 5 hasIcon || fail "the window has no icon of the game: $(xprop -id "$window" _NET_WM_ICON | head -n 1)"
class="$(xprop -id "$window" WM_CLASS)"
[[ "$class" == *', "game110"' ]] || fail "the window's class is no desktop entry's: $class"
xdotool windowfocus --sync "$window"
xdotool key ctrl+s
waitFor 10 windowsAre 2 || fail "Ctrl+S asked for no file name"
sleep 0.5
xdotool key ctrl+a
xdotool type --delay 20 "$work/play/saved.png"
xdotool key Return
waitFor 10 test -s "$work/play/saved.png" || fail "the chart was not saved"
[[ "$(head -c 8 saved.png | od -An -tx1 | tr -d ' ')" == 89504e470d0a1a0a ]] || fail "saved.png is no PNG"
waitFor 10 windowsAre 1 || fail "the file dialog stayed open"
xdotool windowfocus --sync "$window"
xdotool key Escape
waitFor 10 ended || fail "Esc did not close the window"
[[ "$(statusOf)" -eq 0 ]] || fail "the program did not end with 0"

echo "chart smoke: no log, one message box"
mkdir "$work/empty" && cd "$work/empty"
start
waitFor 20 windowsAre 1 || { cat "$work/program.log" >&2; fail "no message box appeared"; }
xdotool key Return
waitFor 10 ended || fail "Enter did not close the message box"
[[ "$(statusOf)" -eq 1 ]] || fail "the program did not end with 1"
[[ -z "$(ls -A)" ]] || fail "wrote $(ls -A)"
SESSION
chmod +x "$work/session.sh"

runUnderXvfb 1280x900x24 "$work/session.sh" "$program" "$work"
echo "chart smoke: passed"
