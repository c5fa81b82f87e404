#!/usr/bin/env bash
# The program takes no arguments, and Qt is not handed any: started on the offscreen
# platform with "-platform xcb" and no display, it still opens its window (and makes
# AllSuccess) instead of trying the X server it cannot reach. With no display and no
# platform named it says so, in Russian, and ends with 1.
# Usage: arguments_test.sh PROGRAM
set -euo pipefail
program="$(realpath "$1")"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cd "$work"

status=0
env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=offscreen \
  timeout 5 "$program" -platform xcb -reverse -style fusion >program.log 2>&1 || status=$?
if [[ $status -ne 124 ]]; then
  cat program.log >&2
  echo "arguments: the program ended with status $status instead of running" >&2
  exit 1
fi
[[ -f AllSuccess && $(stat -c %s AllSuccess) -eq 4 ]] ||
  { echo "arguments: the window never activated: no AllSuccess" >&2; exit 1; }
echo "arguments: ignored; the window ran on the offscreen platform"

status=0
env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$program" >program.log 2>&1 || status=$?
if [[ $status -ne 1 ]] || ! grep -q '^game110: не удаётся открыть окно: нет экрана' program.log; then
  cat program.log >&2
  echo "arguments: with no display the program ended with $status, saying the above" >&2
  exit 1
fi
echo "arguments: with no display: $(head -n 1 program.log)"
