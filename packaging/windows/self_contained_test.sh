#!/usr/bin/env bash
# self_contained_test.sh OBJDUMP WINDRES PREFIX EXE
# The program the installer ships is one file: a GUI program (no console window) that
# imports only the system's own DLLs (each one Wine's prefix keeps in system32, so none of
# MinGW's runtime), carrying its manifest, version and icon. Prints its DLLs and its size.
set -euo pipefail
objdump="$1" windres="$2" system32="$3/drive_c/windows/system32" exe="$4"
fail() { echo "self_contained_test: $*" >&2; exit 1; }

headers="$("$objdump" -p "$exe")"
grep -q '^Subsystem.*(Windows GUI)' <<<"$headers" || fail "not a GUI program"
mapfile -t dlls < <(sed -n 's/^\s*DLL Name: //p' <<<"$headers")
((${#dlls[@]})) || fail "no imports read"
for dll in "${dlls[@]}"; do
  [[ -n "$(find "$system32" -maxdepth 1 -iname "$dll" -print -quit)" ]] ||
    fail "imports $dll, which is no system DLL"
done
echo "imports: ${dlls[*]}; $(stat -c %s "$exe") bytes"

resources="$("$windres" -i "$exe" -O rc)" || fail "no resources"
for resource in '^1 24 /\* RT_MANIFEST \*/' '^1 VERSIONINFO' '^1 14 /\* RT_GROUP_ICON \*/'; do
  grep -q "$resource" <<<"$resources" || fail "no resource $resource"
done
