#!/usr/bin/env bash
# The bounded fuzz run over the HTTP answer reader: at most RUNS inputs or SECONDS seconds
# (TRELVIX_FUZZ_RUNS, TRELVIX_FUZZ_SECONDS; inputs that reach the body's 1 MiB limit take
# a while each), from a copy of the committed seeds. Fails on a finding, which it leaves
# as a crash-* file beside the log.
# usage: fuzz.sh FUZZER SEEDS WORK_DIR
set -uo pipefail
fuzzer=$1 seeds=$2 work=$3
corpus="$work/corpus" log="$work/fuzz.log"
rm -rf "$corpus" && cp -r "$seeds" "$corpus" || exit 1
if "$fuzzer" -runs="${TRELVIX_FUZZ_RUNS:-200000}" -max_total_time="${TRELVIX_FUZZ_SECONDS:-30}" \
     -max_len=8192 -seed=1 -timeout=10 -rss_limit_mb=2048 -artifact_prefix="$work/" "$corpus" >"$log" 2>&1; then
  echo "$(grep -o 'Done [0-9]* runs' "$log"), no finding (log: $log)"
else
  tail -n 40 "$log"
  echo "FINDING: see $log and the crash-* file in $work"
  exit 1
fi
