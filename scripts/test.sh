#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test: the natively built
# pieces under AddressSanitizer and UBSan, then the Windows tests under Wine on a
# headless X server. Exits non-zero when any test fails.
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
source "$root/scripts/guards.sh"
trelvix_lock_checkout
# The tests' scripted sites listen on the loopback build's port.
trelvix_check_port_free "${TRELVIX_LOOPBACK_PORT:-18080}"

bash "$root/scripts/setup.sh" || exit 1
bash "$root/scripts/build.sh" all || exit 1

failed=0
passed_total=0
failed_total=0
run_ctest() {  # dir label
  local log="$root/build/$2-ctest.log"
  (cd "$1" && ctest --output-on-failure --timeout 600 "${@:3}") 2>&1 | tee "$log"
  local status=${PIPESTATUS[0]}
  local summary
  summary=$(grep -E 'tests passed, [0-9]+ tests failed out of [0-9]+' "$log" | tail -n 1)
  if [ -n "$summary" ]; then
    local total fail
    total=$(echo "$summary" | sed -E 's/.*out of ([0-9]+).*/\1/')
    fail=$(echo "$summary" | sed -E 's/.* ([0-9]+) tests failed.*/\1/')
    passed_total=$((passed_total + total - fail))
    failed_total=$((failed_total + fail))
  fi
  [ "$status" -eq 0 ] || failed=1
}

echo "== native tests (sanitizers)"
run_ctest "$root/build/native" native

echo "== fuzzing the HTTP answer reader (libFuzzer, ASan, UBSan)"
# Bounded in runs and in time: inputs that reach the body's 1 MiB limit take a while each.
fuzz_runs=${TRELVIX_FUZZ_RUNS:-200000}
fuzz_seconds=${TRELVIX_FUZZ_SECONDS:-30}
corpus="$root/build/fuzz/corpus"
rm -rf "$corpus" && cp -r "$root/platform/http/fuzz/seeds" "$corpus"
if "$root/build/fuzz/http_answer_fuzz" -runs="$fuzz_runs" -max_total_time="$fuzz_seconds" -max_len=8192 -seed=1 -timeout=10 \
     -rss_limit_mb=2048 -artifact_prefix="$root/build/fuzz/" "$corpus" >"$root/build/fuzz.log" 2>&1; then
  echo "fuzz: $(grep -o 'Done [0-9]* runs' "$root/build/fuzz.log"), no finding"
  passed_total=$((passed_total + 1))
else
  tail -n 40 "$root/build/fuzz.log"
  echo "fuzz: FINDING (see build/fuzz.log and the crash-* file)"
  failed_total=$((failed_total + 1))
  failed=1
fi

# The Windows tests once per system code page, each in a prefix of its own: 936 (the
# program's own), 1252 (English) and 932 (Japanese). The program's texts and the
# windows it reads must come out the same on all three.
export TRELVIX_HEADLESS=1
trap 'wine_env_stop 2>/dev/null' EXIT
run_windows_tests() {  # locale code-page
  echo "== Windows tests under Wine, code page $2 ($1)"
  export TRELVIX_LOCALE=$1
  source "$root/scripts/wine-env.sh"
  local seen
  seen=$(wine "$root/build/win/PrintCodePage.exe" 2>/dev/null | tr -d '\r')
  echo "the programs see code page $seen"
  if [ "$seen" = "$2" ]; then
    run_ctest "$root/build/win" "win-$2"
  else
    echo "expected code page $2: this stage did not run"
    failed=1
    failed_total=$((failed_total + 1))
  fi
  wine_env_stop
  unset TRELVIX_LOCALE
}
run_windows_tests zh_CN.UTF-8 936
run_windows_tests en_US.UTF-8 1252
run_windows_tests ja_JP.UTF-8 932

# The layout at other screen densities, each in a prefix of its own with one monitor.
run_at_density() {  # dpi
  local log="$root/build/dpi-$1.log"
  ( export TRELVIX_PREFIX="wineprefix-$1" TRELVIX_DPI="$1" TRELVIX_DESKTOP=Default
    source "$root/scripts/wine-env.sh"
    trap wine_env_stop EXIT
    cd "$root/build/win" && wine ./app_tests.exe --gtest_filter='Scaling.*' ) 2>&1 | tee "$log"
  # The overlay test names the density it ran at: a prefix left at 96 dpi fails here.
  if [ "${PIPESTATUS[0]}" -eq 0 ] && grep -q "^at $1 dpi: " "$log" && ! grep -q 'SKIPPED' "$log"; then
    passed_total=$((passed_total + 1))
  else
    failed_total=$((failed_total + 1))
    failed=1
  fi
}

echo "== layout at 120 dpi"
run_at_density 120

echo "== layout at 144 dpi"
run_at_density 144

# Adds a GoogleTest program's results from its log (the runner's exit status given) to
# the totals; a program that failed without listing its failures counts as one failure.
count_gtest_log() {  # log status
  local passed failed_here
  passed=$(sed -nE 's/^\[  PASSED  \] ([0-9]+) tests?\..*/\1/p' "$1" | tail -n 1)
  failed_here=$(sed -nE 's/^\[  FAILED  \] ([0-9]+) tests?, listed below:.*/\1/p' "$1" | tail -n 1)
  passed_total=$((passed_total + ${passed:-0}))
  failed_total=$((failed_total + ${failed_here:-0}))
  if [ "$2" -ne 0 ] || [ -z "$passed" ]; then
    failed=1
    [ -n "$failed_here" ] || failed_total=$((failed_total + 1))
  fi
}

# ---- two monitors: an X.Org server of its own per layout, a prefix of its own, no
# virtual desktop; the second monitor right of the primary, then left of it. Each run
# has a wineserver of its own, beside the one of the default prefix.
run_two_monitor_tests() {  # layout filter
  local log="$root/build/monitors-$1.log"
  echo "== Windows tests under Wine on two monitors ($1 of the primary)"
  (
    export TRELVIX_MONITORS=$1 TRELVIX_PREFIX=wineprefix-monitors TRELVIX_HEADLESS=1
    unset DISPLAY
    source "$root/scripts/wine-env.sh"
    trap wine_env_stop EXIT
    wine "$root/build/win/monitors_tests.exe" --gtest_filter="$2"
  ) 2>&1 | tee "$log"
  count_gtest_log "$log" "${PIPESTATUS[0]}"
}
run_two_monitor_tests right '*RightOfPrimary*'
run_two_monitor_tests left '*LeftOfPrimary*'

# ---- name lookups that answer late or never: the test DNS server as the only resolver
# (a mount namespace of its own, so root), in a prefix of its own.
echo "== Windows tests under Wine with a resolver that answers late or never"
dns_log="$root/build/dns.log"
( export TRELVIX_PREFIX=wineprefix-dns
  bash "$root/scripts/with-test-resolver.sh" bash "$root/scripts/wine-test.sh" "$root/build/win/dns_tests.exe"
) 2>&1 | tee "$dns_log"
count_gtest_log "$dns_log" "${PIPESTATUS[0]}"

echo
echo "tests: $passed_total passed, $failed_total failed"
exit $failed
