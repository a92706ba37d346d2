#!/usr/bin/env bash
# Builds and runs the benchmarks under Wine on a headless display; prints their figures:
# start-up to first window shown (the loopback build with the sample advertising site),
# and what one inspector tick costs next to the bare system calls.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/setup.sh" >/dev/null
bash "$root/scripts/build.sh" win >/dev/null
export TRELVIX_HEADLESS=1
source "$root/scripts/wine-env.sh"
python3 "$root/scripts/sample-site.py" "${TRELVIX_LOOPBACK_PORT:-18080}" 2>/dev/null &
site=$!
trap 'kill $site 2>/dev/null; wine_env_stop' EXIT
sleep 0.5
win="$root/build/win"
wine "$win/StartupBench.exe" "$(winepath -w "$win/Trelvix-loopback.exe")" TForm1 Trelvix "${STARTS:-7}"
wine "$win/inspector_bench.exe" "${1:-300}"
# The tracking soak, long form: memory, objects and handles before and after many ticks.
wine "$win/TrackingSoak.exe"
