#!/usr/bin/env bash
# wine.sh setup PREFIX             make the tests' Wine prefix once and start its wineserver
# wine.sh run PREFIX PROGRAM ARGS  run a Windows program in that prefix, with its exit status
# wine.sh stop PREFIX              stop the prefix's wineserver and every process in it
#
# The prefix is the tests' own: Wine's null display driver (windows run without any X
# server), Liberation Serif in the place of Times New Roman, no Mono or Gecko asked for, no
# menu entries written outside the prefix and no user's folder that leads out of it. A
# persistent wineserver spares each program the server's start. Wine processes left in the
# background would keep the caller's stdout and stderr open, so they get none.
set -euo pipefail
(($# >= 2)) || { echo "usage: wine.sh setup|run|stop PREFIX [PROGRAM ARGS...]" >&2; exit 2; }
command="$1"
WINEPREFIX="$(realpath -m "$2")"
export WINEPREFIX
shift 2
export WINEDEBUG=-all
# Wine takes the Unix file names' encoding from the locale: Cyrillic names need UTF-8.
if [[ "$(locale charmap 2>/dev/null)" != UTF-8 ]]; then export LC_ALL=C.UTF-8; fi
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
ready="$WINEPREFIX/.tests-prefix-ready"

start_server() {
  # It persists until stopped: a server that would end after a while also ends Wine's own
  # background processes once the last program exits, and the next program would start them
  # again, holding its stdout open. Fails harmlessly when the prefix's server runs already.
  wineserver -p </dev/null >/dev/null 2>&1 9>&- || true
  # Wine's background processes start here, with no stdout of any test's (nor the lock).
  wine cmd.exe /c exit </dev/null >/dev/null 2>&1 9>&-
}

make_prefix() {
  mkdir -p "$(dirname "$WINEPREFIX")"
  exec 9>"$WINEPREFIX.lock"
  flock 9
  start_server
  if [[ ! -f "$ready" ]]; then
    wineboot --init </dev/null >/dev/null 2>&1 9>&-
    wine reg add 'HKCU\Software\Wine\Drivers' /v Graphics /d null /f </dev/null >/dev/null 2>&1 9>&-
    wine reg add 'HKCU\Software\Wine\Fonts\Replacements' /v 'Times New Roman' \
      /d 'Liberation Serif' /f </dev/null >/dev/null 2>&1 9>&-
  fi
  # The user's folders (Documents, Desktop ...) lead to the home directory in a new prefix:
  # they become folders of the prefix's own, so that nothing a test installs leaves it.
  local folder
  for folder in "$WINEPREFIX/drive_c/users/$(id -un)"/*; do
    if [[ -L "$folder" ]]; then rm "$folder" && mkdir "$folder"; fi
  done
  touch "$ready"
}

case "$command" in
  setup) make_prefix ;;
  run)
    (($#)) || { echo "wine.sh run: no program" >&2; exit 2; }
    [[ -f "$ready" ]] || (make_prefix)
    exec wine "$@"
    ;;
  stop) wineserver -k </dev/null >/dev/null 2>&1 || true ;;
  *) echo "wine.sh: unknown command $command" >&2; exit 2 ;;
esac
