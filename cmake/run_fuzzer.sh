#!/usr/bin/env bash
# run_fuzzer.sh FUZZER CORPUS RUNS [libFuzzer flags...]
# Runs a libFuzzer target RUNS times over a kept corpus; new inputs land in a temporary
# folder that is removed afterwards. Fails on any crash, hang, leak or sanitizer report.
set -euo pipefail
fuzzer="$1" corpus="$2" runs="$3"
shift 3
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
cd "$scratch"
mkdir new
"$fuzzer" -runs="$runs" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 "$@" new "$corpus" 2>&1 |
  grep -E '^(#[0-9]+ *DONE|Done|stat::number_of_executed_units|==[0-9]+==|SUMMARY|ERROR|.*deadly signal|.*Test unit written)' || true
exit "${PIPESTATUS[0]}"
