#!/usr/bin/env bash
# installer_test.sh WINE_SH PREFIX SETUP SHORTCUT_START
# Installs the game silently in a Wine prefix, checks the program, the uninstaller and the
# Start-menu shortcut, starts the game through the shortcut (it must start in the player's
# folder and make its files there), then uninstalls and checks that what was installed is
# gone and the player's files stay. The uninstaller returns before it has finished: polled.
set -euo pipefail
wine_sh="$1" prefix="$(realpath "$2")" setup="$3" shortcut_start="$4"
run() { "$wine_sh" run "$prefix" "$@"; }
fail() { echo "installer_test: $*" >&2; exit 1; }

user="$(id -un)"
program_dir="$prefix/drive_c/Program Files/Игра 1-10"
player_dir="$prefix/drive_c/users/$user/Documents/Игра 1-10"
link="$prefix/drive_c/users/$user/AppData/Roaming/Microsoft/Windows/Start Menu/Programs/Игра 1-10.lnk"
windows_link="C:\\users\\$user\\AppData\\Roaming\\Microsoft\\Windows\\Start Menu\\Programs\\Игра 1-10.lnk"
uninstall_key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\game110'
# A test that installs writes nowhere outside its prefix.
[[ ! -L "$prefix/drive_c/users/$user/Documents" ]] || fail "the prefix's Documents lead out of it"
rm -rf "$program_dir" "$player_dir" "$link"

run "$setup" /S || fail "the installer failed with status $?"
for file in "$program_dir/game110.exe" "$program_dir/uninstall.exe" "$link"; do
  [[ -f "$file" ]] || fail "not installed: $file"
done
[[ -d "$player_dir" ]] || fail "no player's folder: $player_dir"
run reg query "$uninstall_key" /v UninstallString </dev/null >/dev/null 2>&1 ||
  fail "no uninstall entry"

started="$(run "$shortcut_start" "$windows_link" 20)" || fail "the shortcut did not start the game: $started"
echo "$started"
grep -qxF 'target=C:\Program Files\Игра 1-10\game110.exe' <<<"$started" || fail "wrong target"
grep -qxF "directory=C:\\users\\$user\\Documents\\Игра 1-10" <<<"$started" || fail "wrong folder"
[[ $(stat -c %s "$player_dir/AllSuccess") == 4 ]] || fail "the game made no AllSuccess"

echo 'the last report' >"$player_dir/Zorbent.txt"
run "$program_dir/uninstall.exe" /S || fail "the uninstaller failed with status $?"
installed() {
  [[ -e "$program_dir" || -e "$link" ]] || run reg query "$uninstall_key" </dev/null >/dev/null 2>&1
}
for ((tries = 0; tries < 100; tries++)); do
  installed || break
  sleep 0.2
done
[[ ! -e "$program_dir" ]] || fail "left installed: $(ls "$program_dir")"
[[ ! -e "$link" ]] || fail "left the shortcut"
! installed || fail "left the uninstall entry"
[[ -f "$player_dir/AllSuccess" && -f "$player_dir/Zorbent.txt" ]] || fail "removed the player's files"
echo "installed, started in the player's folder, uninstalled; the player's files stay"
