#!/usr/bin/env bash
# The real program under a virtual X server with openbox and a panel that reserves the top
# rows of the screen, at each scale factor: the window's client area lies within the screen,
# below the panel, with its title bar clear of it (the frame's one-pixel border may stand
# under its edge), and it keeps the designed 800 x 544 (times the scale) where that fits.
# Prints the client area's geometry in device pixels at each scale.
# Usage: work_area_test.sh PROGRAM [WIDTHxHEIGHT [PANEL [SCALES...]]]; by default a
# 1366x768 screen, a 32-pixel panel and the scales 1 1.25 1.5 1.75 2. Screenshots land in
# $GAME110_SHOTS when it names a directory. Needs xvfb-run, openbox, python3-xlib, xdotool,
# x11-utils and, for screenshots, ImageMagick's import.
set -euo pipefail
program="$(realpath "$1")"
screen="${2:-1366x768}"
panel="${3:-32}"
shift $(($# < 3 ? $# : 3))
scales=("${@:-1 1.25 1.5 1.75 2}")
read -ra scales <<<"${scales[*]}"
here="$(dirname "$(realpath "$0")")"
work="$(mktemp -d)"
source "$here/../platform/forms/testing/xvfb_session.sh"
trap 'rm -rf "$work"' EXIT

cat >"$work/session.sh" <<'SESSION'
#!/usr/bin/env bash
set -euo pipefail
program="$1" work="$2" here="$3" screen="$4" panel="$5"; shift 5
width="${screen%x*}" height="${screen#*x}"
pids=()
trap 'for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done' EXIT
source "$XVFB_SESSION_HELPERS"  # waitFor
fail() { echo "work area: $*" >&2; exit 1; }

openbox >/dev/null 2>&1 & pids+=($!)
waitFor 10 xprop -root _NET_SUPPORTING_WM_CHECK >/dev/null 2>&1 || fail "openbox did not start"
reserved() { xprop -root _NET_WORKAREA | grep -q "= 0, $panel,"; }
# A panel mapped while openbox is still starting may be missed; then it is mapped again.
for ((try = 1; panel > 0 && try <= 3; ++try)); do
  /usr/bin/python3 "$here/top_panel.py" "$panel" & pids+=($!)
  if waitFor 10 reserved; then break; fi
  kill "${pids[-1]}"
done
((panel == 0)) || reserved || fail "the panel reserved no room: $(xprop -root _NET_WORKAREA)"
for scale in "$@"; do
  mkdir -p "$work/$scale" && cd "$work/$scale"
  QT_QPA_PLATFORM=xcb QT_SCALE_FACTOR="$scale" "$program" >program.log 2>&1 & pids+=($!)
  window=""
  findWindow() { window="$(xdotool search --onlyvisible --pid "${pids[-1]}" 2>/dev/null | head -n 1)"; [[ -n "$window" ]]; }
  waitFor 20 findWindow || { cat program.log >&2; fail "scale $scale: no window appeared"; }
  waitFor 10 bash -c "xprop -id $window _NET_FRAME_EXTENTS | grep -q '='" || fail "no frame"
  sleep 1  # the window refits once it is framed
  read -r x y w h < <(xwininfo -id "$window" |
    awk '/Absolute upper-left X/{x=$4} /Absolute upper-left Y/{y=$4} /Width:/{w=$2} /Height:/{h=$2} END{print x, y, w, h}')
  # left, right, top, bottom; the top holds the title bar and the border above it
  top="$(xprop -id "$window" _NET_FRAME_EXTENTS | sed 's/.*= //' | cut -d, -f3 | tr -d ' ')"
  echo "work area: scale $scale on $screen, panel $panel: client ${w}x${h} at $x,$y, frame from $((y - top)), its title bar from $((y - top + 1))"
  ((x >= 0 && y >= panel && x + w <= width && y + h <= height)) || fail "scale $scale: the client area leaves the work area"
  ((y - top + 1 >= panel - 1)) || fail "scale $scale: the title bar is under the panel"
  designW="$(awk -v s="$scale" 'BEGIN{printf "%d", 800 * s + 0.5}')"
  designH="$(awk -v s="$scale" 'BEGIN{printf "%d", 544 * s + 0.5}')"
  if ((designW <= width && designH + top + panel <= height)); then
    ((w == designW && h == designH)) || fail "scale $scale: ${w}x${h}, not the designed ${designW}x${designH}, though it fits"
  fi
  if [[ -n "${GAME110_SHOTS:-}" ]]; then import -window root "$GAME110_SHOTS/work-area-$screen-$panel-$scale.png"; fi
  kill "${pids[-1]}"
done
SESSION
chmod +x "$work/session.sh"
runUnderXvfb "${screen}x24" "$work/session.sh" "$program" "$work" "$here" "$screen" "$panel" "${scales[@]}"
echo "work area: passed"
