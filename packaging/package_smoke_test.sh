#!/usr/bin/env bash
# Builds the Debian package from the build tree given as $1 and holds it to what Debian asks
# of a package: lintian finds nothing, each dependency is named once, the manual pages
# render without a warning, in English and in Russian, the programs are stripped and their debug information sits in
# the -dbgsym package under their build IDs. Then it unpacks the package into a clean prefix
# and starts the game there under Xvfb: the window must appear with its caption. An install
# into a user's prefix must keep the programs in PREFIX/bin. Either way the desktop entry
# starts the installed programs by their full paths. The programs follow as $2 and on, the
# game first.
set -euo pipefail
build="$1"
shift
programs=("$@")
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() {
  echo "$*"
  exit 1
}

cpack --config "$build/CPackConfig.cmake" -B "$work/out" >"$work/cpack.log" 2>&1 ||
  { cat "$work/cpack.log"; exit 1; }
deb="$(ls "$work"/out/*.deb)"
dbgsym="$(ls "$work"/out/*-dbgsym_*.ddeb)"
depends="$(dpkg-deb -f "$deb" Depends)"
echo "Depends: $depends"
for wanted in libqt6widgets6 libqt6gui6 libqt6charts6 libstdc++6 fonts-liberation \
  qt6-translations-l10n; do
  grep -q "$wanted" <<<"$depends" || fail "package does not depend on $wanted"
done
twice="$(tr ',|' '\n\n' <<<"$depends" | sed 's/(.*//; s/ //g' | sort | uniq -d)"
[[ -z "$twice" ]] || fail "package names $twice more than once in Depends"
recommends="$(dpkg-deb -f "$deb" Recommends)"
grep -qx "qt6-wayland" <<<"$recommends" || fail "package recommends \"$recommends\", not qt6-wayland"
contents="$(dpkg-deb -c "$deb")"
wanted=(usr/share/applications/game110.desktop
  usr/share/icons/hicolor/scalable/apps/game110.svg usr/share/icons/hicolor/64x64/apps/game110.png
  usr/share/metainfo/org.example.game110.metainfo.xml
  usr/share/doc/game110/copyright usr/share/doc/game110/changelog.gz
  usr/share/doc/game110/README.ru.md usr/share/doc/game110/docs/window.png
  usr/share/doc/game110/docs/chart.png)
for program in "${programs[@]}"; do
  wanted+=("usr/games/$program" "usr/share/man/man6/$program.6.gz"
    "usr/share/man/ru/man6/$program.6.gz")
done
for path in "${wanted[@]}"; do
  grep -q "\./$path\$" <<<"$contents" || fail "package lacks $path"
done
! grep -q '\./usr/bin/' <<<"$contents" || fail "package has programs in usr/bin"

# Any error or warning fails; an override needs its reason beside it in packaging/.
lintian --fail-on error,warning "$deb" >"$work/lintian.log" 2>"$work/lintian.err" ||
  { cat "$work/lintian.log" "$work/lintian.err"; fail "lintian rejects the package"; }
[[ ! -s "$work/lintian.log" ]] || { cat "$work/lintian.log"; fail "lintian has complaints"; }
echo "lintian: no complaints"

dpkg-deb -x "$deb" "$work/root"
dpkg-deb -x "$dbgsym" "$work/debug"
for program in "${programs[@]}"; do
  # Rendered in the C locale too, so that a character outside ASCII is a warning.
  page="$work/root/usr/share/man/man6/$program.6.gz"
  text="$work/$program.txt"
  LC_ALL=C MANWIDTH=80 man --warnings -l "$page" >"$text" 2>"$work/page.err"
  [[ ! -s "$work/page.err" ]] || { cat "$work/page.err"; fail "man warns about $program(6)"; }
  for section in NAME SYNOPSIS DESCRIPTION FILES ENVIRONMENT "EXIT STATUS"; do
    grep -qx "$section" "$text" || fail "$program(6) has no section $section"
  done
  head -n 1 "$text"
  # The Russian page, as man picks it for a Russian reader, in UTF-8 (man -M would search no
  # language's directory).
  text="$work/$program.ru.txt"
  MANPATH="$work/root/usr/share/man" LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -L ru 6 "$program" \
    >"$text" 2>"$work/page.err"
  [[ ! -s "$work/page.err" ]] || { cat "$work/page.err"; fail "man warns about the Russian $program(6)"; }
  for section in ИМЯ ОБЗОР ОПИСАНИЕ ФАЙЛЫ ОКРУЖЕНИЕ "КОД ЗАВЕРШЕНИЯ"; do
    grep -qx "$section" "$text" || fail "the Russian $program(6) has no section $section"
  done
  head -n 1 "$text"

  binary="$work/root/usr/games/$program"
  ! readelf -S "$binary" | grep -q '\.debug_info' || fail "$program is not stripped"
  id="$(readelf -n "$binary" | sed -n 's/.*Build ID: *//p')"
  symbols="$work/debug/usr/lib/debug/.build-id/${id:0:2}/${id:2}.debug"
  [[ -n "$id" && -f "$symbols" ]] || fail "no debug symbols for $program (build ID '$id')"
  readelf -S "$symbols" 2>/dev/null | grep -q '\.debug_info' || fail "$symbols holds no debug information"
done
for file in AllSuccess Success Zorbent.txt; do
  for page in game110.txt game110.ru.txt; do
    grep -q "^       $file\$" "$work/$page" || fail "$page does not describe $file"
  done
done

cmake --install "$build" --prefix "$work/user" >/dev/null
for program in "${programs[@]}"; do
  [[ -x "$work/user/bin/$program" ]] || fail "an install into a prefix lacks bin/$program"
done
[[ ! -e "$work/user/games" ]] || fail "an install into a prefix made games/"

# entryStarts ENTRY ROOT DIRECTORY: each Exec line of the desktop entry ENTRY names a program
# of the game by its full path in DIRECTORY, which ROOT holds, the game first.
entryStarts() {
  local entry="$1" root="$2" directory="$3" line
  desktop-file-validate "$entry" || fail "$entry is no valid desktop entry"
  mapfile -t execs < <(sed -n 's/^Exec=//p' "$entry")
  [[ "${execs[0]}" == "$directory/${programs[0]}" ]] || fail "$entry starts ${execs[0]}"
  for line in "${execs[@]}"; do
    [[ "$line" == "$directory/"* && -x "$root$line" ]] || fail "$entry starts $line"
  done
  echo "desktop entry: ${execs[*]}"
}
entryStarts "$work/root/usr/share/applications/game110.desktop" "$work/root" /usr/games
entryStarts "$work/user/share/applications/game110.desktop" "" "$work/user/bin"

mkdir "$work/play"
cat >"$work/session.sh" <<SESSION
#!/usr/bin/env bash
set -eu
cd "$work/play"
# On the X server, even where the tests' environment asks for the offscreen platform; its
# output goes to a file, so that nothing of it outlives the test holding the test's pipes.
QT_QPA_PLATFORM=xcb "$work/root/usr/games/${programs[0]}" >"$work/program.log" 2>&1 &
pid=\$!
trap 'kill "\$pid" 2>/dev/null || true' EXIT
window="\$(timeout 60 xdotool search --sync --name '^Игра 1/10' | head -n 1)"
if [[ -z "\$window" ]]; then
  echo "no window appeared; the program said:"
  cat "$work/program.log"
  exit 1
fi
name="\$(xdotool getwindowname "\$window")"
icon="\$(xprop -id "\$window" _NET_WM_ICON | head -n 1)"
echo "window: \$name"
echo "icon: \$icon"
[[ "\$name" == "Игра 1/10. Тирвандо.  "* ]]
[[ "\$icon" == *"Icon (64 x 64)"* ]]
SESSION
chmod +x "$work/session.sh"
# -noreset: no reset of the server while the program connects, should a client leave first.
xvfb-run -a -s "-screen 0 1024x768x24 -noreset" "$work/session.sh"
