#!/usr/bin/env bash
# Runs one Windows program under Wine in a test stage's session, set up for it and taken
# down after it (the stages: scripts/lib/stages.sh; cp936 unless -s names another), e.g.
#   scripts/wine-test.sh build/win/inspector_tests.exe --gtest_filter='Tracking.*'
#   scripts/wine-test.sh -s dns build/win/dns_tests.exe
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
source "$root/scripts/lib/checkout-lock.sh"
checkout_lock_take || exit 1
stage=cp936
if [ "${1:-}" = -s ]; then stage=$2; shift 2; fi
bash "$root/scripts/stage.sh" up "$stage" >/dev/null || exit 1
trap 'bash "$root/scripts/stage.sh" down "$stage"' EXIT
bash "$root/scripts/in-stage.sh" "$stage" "$@"
