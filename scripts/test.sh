#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test with CTest, once: the
# natively built pieces under AddressSanitizer and UBSan, a bounded fuzz run, checks of the
# shipped executable and of the release, then the Windows tests under Wine stage by stage
# (the labels: native, fuzz, binaries, release, cp936, cp1252, cp932, dpi120, dpi144,
# monitors-right, monitors-left, dns, wine10). Options go to ctest, e.g. `test.sh -L cp1252` runs
# one stage.
# Prints each step and test on the console; the tools' whole output goes to build/logs/
# and build/Testing/Temporary/LastTest.log. The last line is CTest's count. Exits non-zero
# when any test fails.
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
source "$root/scripts/guards.sh"
source "$root/scripts/lib/steps.sh"
trelvix_lock_checkout
# The tests' scripted sites listen on the loopback build's port.
trelvix_check_port_free "${TRELVIX_LOOPBACK_PORT:-18080}"
logs="$root/build/logs"

run_step setup "$logs/setup.log" bash "$root/scripts/setup.sh" || exit 1
run_step build "$logs/build.log" bash "$root/scripts/build.sh" all || exit 1

echo "== tests (log: $logs/ctest.log; every test's whole output: $root/build/Testing/Temporary/LastTest.log)"
ctest --test-dir "$root/build" --output-on-failure --test-output-size-failed 16384 "$@" 2>&1 | tee "$logs/ctest.log"
status=${PIPESTATUS[0]}
grep -E '^[0-9]+% tests passed' "$logs/ctest.log" | tail -n 1
exit "$status"
