#!/usr/bin/env bash
# Builds the Debian package from the build tree given as $1, checks its dependencies and
# contents, unpacks it into a clean prefix and starts the program there under Xvfb: the
# window must appear with its caption.
set -euo pipefail
build="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

cpack --config "$build/CPackConfig.cmake" -B "$work/out" >"$work/cpack.log" 2>&1 ||
  { cat "$work/cpack.log"; exit 1; }
deb="$(ls "$work"/out/*.deb)"
depends="$(dpkg-deb -f "$deb" Depends)"
echo "Depends: $depends"
for wanted in libqt6widgets6 libqt6gui6 libqt6charts6 libstdc++6 fonts-liberation; do
  grep -q "$wanted" <<<"$depends" || { echo "package does not depend on $wanted"; exit 1; }
done
contents="$(dpkg-deb -c "$deb")"
for path in usr/bin/game110 usr/bin/game110-chart usr/share/applications/game110.desktop \
  usr/share/icons/hicolor/scalable/apps/game110.svg usr/share/icons/hicolor/64x64/apps/game110.png \
  usr/share/metainfo/org.example.game110.metainfo.xml; do
  grep -q "\./$path\$" <<<"$contents" || { echo "package lacks $path"; exit 1; }
done

dpkg-deb -x "$deb" "$work/root"
mkdir "$work/play"
cat >"$work/session.sh" <<SESSION
#!/usr/bin/env bash
set -eu
cd "$work/play"
# On the X server, even where the tests' environment asks for the offscreen platform; its
# output goes to a file, so that nothing of it outlives the test holding the test's pipes.
QT_QPA_PLATFORM=xcb "$work/root/usr/bin/game110" >"$work/program.log" 2>&1 &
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
