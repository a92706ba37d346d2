#!/usr/bin/env bash
# Runs one Windows test program under Wine in the project's test environment, e.g.
#   scripts/wine-test.sh build/win/inspector_tests.exe --gtest_filter='Tracking.*'
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
export TRELVIX_HEADLESS=1
source "$root/scripts/wine-env.sh"
trap wine_env_stop EXIT
wine "$@"
