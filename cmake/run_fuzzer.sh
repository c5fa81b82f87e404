#!/usr/bin/env bash
# run_fuzzer.sh FUZZER CORPUS RUNS [libFuzzer flags...]
# Runs a libFuzzer target RUNS times over a kept corpus; new inputs land in a temporary
# folder that is removed afterwards. Fails on any crash, hang, leak or sanitizer report.
set -euo pipefail
fuzzer="$(realpath "$1")" corpus="$(realpath "$2")" runs="$3"
shift 3
# Targets that touch files work in TMPDIR: memory, where the system offers it.
if [[ -d /dev/shm && -w /dev/shm ]]; then export TMPDIR=/dev/shm; fi
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
mkdir "$scratch/new"
status=0
(cd "$scratch" && "$fuzzer" -runs="$runs" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
  "$@" "$scratch/new" "$corpus") >"$scratch/log" 2>&1 || status=$?
if ((status != 0)); then
  tail -n 60 "$scratch/log"
  echo "run_fuzzer: $(basename "$fuzzer") failed with status $status"
  exit "$status"
fi
grep -E '^(Done|stat::number_of_executed_units|stat::average_exec_per_sec)' "$scratch/log"
grep -q '^Done' "$scratch/log"
