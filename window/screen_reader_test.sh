#!/usr/bin/env bash
# The real program as a screen reader meets it: a virtual X server, a private session bus,
# the AT-SPI bus and an AT-SPI client (screen_reader_client.py) that reads the window,
# plays through generated key events, reads the digit field's context menu (Qt's texts, in
# Russian) and closes the error report through its OK button.
# Usage: screen_reader_test.sh PROGRAM LOGGED_GAME_TEXTS. Needs Xvfb, dbus-run-session,
# at-spi-bus-launcher and Debian's python3 with pyatspi. Works as root.
set -euo pipefail
program="$(realpath "$1")"
helper="$(realpath "$2")"
client="$(dirname "$(realpath "$0")")/screen_reader_client.py"
work="$(mktemp -d)"
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT

fail() { echo "screen reader: $*" >&2; exit 1; }

# A display number that no server holds or is still giving up (its lock or socket left).
freeDisplay() {
  local n
  for _ in {1..50}; do
    n=$((100 + RANDOM % 800))
    [[ -e /tmp/.X$n-lock || -e /tmp/.X11-unix/X$n ]] || { echo "$n"; return 0; }
  done
  return 1
}

# Starts Xvfb on a free display and prints its number; another server may take the number
# between the look and the start, so a server that dies at once is tried again elsewhere.
# -noreset: the server would otherwise reset when its last client left.
startServer() {
  local display pid
  for _ in 1 2 3 4 5; do
    display="$(freeDisplay)" || return 1
    Xvfb ":$display" -noreset -nolisten tcp -screen 0 1024x768x24 >"$work/xvfb.log" 2>&1 &
    pid=$!
    for ((i = 0; i < 200; ++i)); do
      [[ -S /tmp/.X11-unix/X$display ]] && { echo "$display $pid"; return 0; }
      kill -0 "$pid" 2>/dev/null || break
      sleep 0.1
    done
    kill "$pid" 2>/dev/null || true
  done
  return 1
}

read -r display server < <(startServer) || { cat "$work/xvfb.log" >&2; fail "no X server"; }
pids+=("$server")
export DISPLAY=":$display"

cat >"$work/session.sh" <<'SESSION'
#!/usr/bin/env bash
# Inside the private session bus: the AT-SPI bus, the program, then the client.
set -euo pipefail
program="$1" helper="$2" client="$3" work="$4"
pids=()
trap 'for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done' EXIT
busReady() {
  dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress \
    >/dev/null 2>&1
}
/usr/libexec/at-spi-bus-launcher --launch-immediately >"$work/bus.log" 2>&1 &
pids+=($!)
for ((i = 0; i < 200; ++i)); do busReady && break; sleep 0.1; done
busReady || { cat "$work/bus.log" >&2; echo "screen reader: no AT-SPI bus" >&2; exit 1; }
mkdir "$work/play" && cd "$work/play"
# On the X server, even where the tests' environment asks for the offscreen platform.
QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$program" >"$work/program.log" 2>&1 &
pids+=($!)
status=0
/usr/bin/python3 "$client" "$work/play" "$helper" || status=$?
if ((status != 0)); then echo "program's output:" >&2; cat "$work/program.log" >&2; fi
exit "$status"
SESSION
chmod +x "$work/session.sh"
dbus-run-session -- "$work/session.sh" "$program" "$helper" "$client" "$work"
