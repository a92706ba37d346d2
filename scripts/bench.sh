#!/usr/bin/env bash
# Builds and runs the benchmarks under Wine on a headless display; prints their figures.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/setup.sh" >/dev/null
bash "$root/scripts/build.sh" win >/dev/null
export TRELVIX_HEADLESS=1
source "$root/scripts/wine-env.sh"
trap wine_env_stop EXIT
wine "$root/build/win/inspector_bench.exe" "${1:-300}"
