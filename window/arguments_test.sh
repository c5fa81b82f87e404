#!/usr/bin/env bash
# The program takes no arguments, and Qt is not handed any: started on the offscreen
# platform with "-platform xcb" and no display, it still opens its window (and makes
# AllSuccess) instead of trying the X server it cannot reach. With no display and no
# platform named it says so, in Russian, and ends with 1. --help and --version print the
# usage or the version and end with 0, with or without a display, and make no file.
# Usage: arguments_test.sh PROGRAM VERSION
set -euo pipefail
program="$(realpath "$1")"
version="$2"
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

# answers NAME EXPECTED_FIRST_LINE ARGS...: printed on stdout alone, exit 0, no file made,
# both without a display and on the offscreen platform.
answers() {
  local name="$1" first="$2"; shift 2
  local environment
  for environment in "-u QT_QPA_PLATFORM" "QT_QPA_PLATFORM=offscreen"; do
    rm -rf ./* && status=0
    # shellcheck disable=SC2086
    env -u DISPLAY -u WAYLAND_DISPLAY $environment timeout 5 "$program" "$@" \
      >out.txt 2>err.txt || status=$?
    [[ $status -eq 0 && "$(head -n 1 out.txt)" == "$first" && ! -s err.txt ]] || {
      cat out.txt err.txt >&2
      echo "arguments: $name ($environment) ended with $status, printing the above" >&2
      exit 1
    }
    [[ "$(ls)" == $'err.txt\nout.txt' ]] || { echo "arguments: $name made $(ls)" >&2; exit 1; }
  done
  echo "arguments: $name: $(head -n 1 out.txt) ($(wc -l <out.txt) lines)"
}
answers --help "Запуск: game110 [--help | --version]" --help
answers --version "game110 $version" --version
answers "--version --help" "Запуск: game110 [--help | --version]" -reverse --version --help
grep -q -- '--version  показать версию и выйти' out.txt ||
  { echo "arguments: the usage does not name --version" >&2; exit 1; }
