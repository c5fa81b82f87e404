#!/usr/bin/env bash
# game110-chart --png end to end, in a fresh directory for each case: the logs it draws (exit
# 0, a PNG of the size asked), the bad input and the picture past a file-size limit that
# get one line on stderr, exit 1 and no file, the misused command line that gets its problem
# and the usage, exit 2 and no file, and --help and --version, exit 0 without a display.
# Usage: chart_program_test.sh PROGRAM VERSION
set -euo pipefail
program="$(realpath "$1")"
version="$2"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
failures=0
launch=("$program")

fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

# Writes the decimal records given to Success, each as 4 bytes little-endian, then the
# bytes of the printf format $1.
writeLog() {
  local trailing="$1" value; shift
  : >Success
  for value in "$@"; do
    value=$((value & 0xffffffff))
    printf "$(printf '\\x%02x\\x%02x\\x%02x\\x%02x' $((value & 255)) $((value >> 8 & 255)) \
      $((value >> 16 & 255)) $((value >> 24 & 255)))" >>Success
  done
  printf "$trailing" >>Success
}

# The width and height a PNG's header states, as WxH.
pngSize() {
  local -a b
  read -ra b <<<"$(od -An -v -tu1 -j16 -N8 "$1")"
  echo "$(((b[0] << 24) + (b[1] << 16) + (b[2] << 8) + b[3]))x$(((b[4] << 24) + (b[5] << 16) + (b[6] << 8) + b[7]))"
}

# drawn NAME SIZE_ARGS EXPECTED_SIZE: the log in Success is drawn.
drawn() {
  local name="$1" size="$2" expected="$3"
  # shellcheck disable=SC2086
  if ! "$program" --png out/chart.png $size 2>err.txt; then fail "$name: exit $? ($(cat err.txt))"; return; fi
  [[ -s out/chart.png ]] || { fail "$name: no picture"; return; }
  [[ "$(pngSize out/chart.png)" == "$expected" ]] || fail "$name: picture $(pngSize out/chart.png), not $expected"
  [[ ! -s err.txt ]] || fail "$name: said $(cat err.txt)"
}

# refused NAME ARGS...: one Russian line on stderr, exit 1, nothing written.
refused() {
  local name="$1"; shift
  local status=0
  "${launch[@]}" "$@" 2>err.txt >/dev/null || status=$?
  [[ $status -eq 1 ]] || fail "$name: exit $status, not 1"
  [[ $(wc -l <err.txt) -eq 1 ]] || fail "$name: $(wc -l <err.txt) lines on stderr: $(cat err.txt)"
  LC_ALL=C grep -q $'[\xd0\xd1]' err.txt || fail "$name: not Russian: $(cat err.txt)"
  [[ -z "$(find out -type f)" ]] || fail "$name: wrote $(find out -type f)"
  echo "$name: $(cat err.txt)"
}

# misused NAME ARGS...: the problem and the usage on stderr, in Russian, exit 2, nothing
# written.
misused() {
  local name="$1"; shift
  local status=0
  "$program" "$@" 2>err.txt >/dev/null || status=$?
  [[ $status -eq 2 ]] || fail "$name: exit $status, not 2"
  [[ $(wc -l <err.txt) -eq 2 ]] || fail "$name: $(wc -l <err.txt) lines on stderr: $(cat err.txt)"
  grep -q '^game110-chart: [^ ]' err.txt || fail "$name: the problem is not first: $(cat err.txt)"
  grep -qF 'Запуск: game110-chart [--png' err.txt || fail "$name: no usage: $(cat err.txt)"
  [[ -z "$(find out -type f)" ]] || fail "$name: wrote $(find out -type f)"
  echo "$name: $(head -n 1 err.txt)"
}

# answered NAME TEXT ARGS...: TEXT on stdout, nothing on stderr, exit 0, with no display.
answered() {
  local name="$1" text="$2"; shift 2
  local status=0
  env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$program" "$@" >out.txt 2>err.txt ||
    status=$?
  [[ $status -eq 0 ]] || fail "$name: exit $status, not 0 ($(cat err.txt))"
  grep -qF -- "$text" out.txt || fail "$name: no \"$text\" in: $(cat out.txt)"
  [[ ! -s err.txt ]] || fail "$name: said $(cat err.txt)"
}

case_dir() { rm -rf "$work/case" && mkdir -p "$work/case/out" && cd "$work/case"; }

case_dir; writeLog '\x01\x02' 9 8 7 6 5 4 3 2 1 0
drawn "ten misses and a trailing part" "" 1200x700
case_dir; writeLog '' -2147483648 2147483647 -5 0
drawn "extreme values" "--size 640x400" 640x400
case_dir; refused "no log" --png out/chart.png
case_dir; writeLog ''
refused "an empty log" --png out/chart.png
case_dir; writeLog '\x09\x00\x00'
refused "only part of a record" --png out/chart.png
case_dir; mkdir Success
refused "a directory for the log" --png out/chart.png
case_dir; writeLog '' 9 8
refused "no such directory for the picture" --png out/missing/chart.png
case_dir; writeLog '' 9 8
misused "a bad size" --png out/chart.png --size 100x100
case_dir; writeLog '' 9 8
misused "an unknown option" --png out/chart.png --window
case_dir; writeLog '' 9 8
misused "a picture without its file" --png
case_dir; writeLog '' 9 8
misused "a file name without its option" out/chart.png
case_dir; writeLog '' 9 8
launch=(prlimit --fsize=1000 "$program")
refused "a picture past the file-size limit" --png out/chart.png
grep -qF 'файл слишком велик' err.txt || fail "the limit is not named: $(cat err.txt)"
launch=("$program")
case_dir
answered "the help" "--size <ШИРИНАxВЫСОТА>" --help
answered "the help over other options" "Использование: " --png out/chart.png -h
answered "the version" "game110-chart $version" --version
case_dir; writeLog '' 9 8
launch=(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$program")
refused "a window without a display"

[[ $failures -eq 0 ]] || { echo "$failures failures" >&2; exit 1; }
echo "all cases passed"
