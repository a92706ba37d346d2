#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test with CTest, once: the
# natively built pieces under AddressSanitizer and UBSan, a bounded fuzz run, checks of the
# shipped executable and of the release, then the Windows tests under Wine stage by stage
# (the labels: native, fuzz, binaries, release, cp936, cp1252, cp932, dpi120, dpi144,
# monitors-right, monitors-left, dns, wine10). Options go to ctest, e.g. `test.sh -L cp1252` runs
# one stage.
# A run whose labels (-L) take in only some of these installs and builds only what those
# need: `test.sh -L native` needs no MinGW, no Wine, no X server and no Debian 13 root,
# and builds build/native alone. The Debian 13 root is made, before CTest runs, only for a
# run that takes in the wine10 stage.
# Prints each step and test on the console; the tools' whole output goes to build/logs/
# and build/Testing/Temporary/LastTest.log. The last line is CTest's count. Exits non-zero
# when any test fails.
# On four cores or more the stages run side by side, half as many CTest jobs as cores
# (cmake/TestStages.cmake says what stays in order); a -j given here, or CTEST_PARALLEL_LEVEL,
# wins. Fewer cores run everything one after another.
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
source "$root/scripts/lib/checkout-lock.sh"
source "$root/scripts/lib/loopback-port.sh"
source "$root/scripts/lib/steps.sh"
source "$root/scripts/lib/stages.sh"
source "$root/scripts/lib/stage-namespace.sh"
checkout_lock_take || exit 1
# The tests' scripted sites listen on the loopback build's port.
loopback_port_check_free "${TRELVIX_LOOPBACK_PORT:-18080}" || exit 1
logs="$root/build/logs"

# The labels the run takes in: those that match one of its -L patterns (CTest's are
# regular expressions), every label when it names none.
wine_stages=""
for stage in $stage_names; do
  case "$stage" in nodesk | run) ;; *) wine_stages+=" $stage" ;; esac
done
patterns=()
args=("$@")
jobs_given=0 jobs_asked=${CTEST_PARALLEL_LEVEL:-}
for ((i = 0; i < ${#args[@]}; i++)); do
  case "${args[i]}" in
    -L | --label-regex) patterns+=("${args[i + 1]:-}") ;;
    --label-regex=*) patterns+=("${args[i]#--label-regex=}") ;;
    -j | --parallel) jobs_given=1 jobs_asked=${args[i + 1]:-} ;;
    -j*) jobs_given=1 jobs_asked=${args[i]#-j} ;;
    --parallel=*) jobs_given=1 jobs_asked=${args[i]#--parallel=} ;;
  esac
done
labels=()
for label in native fuzz binaries release $wine_stages; do
  if [ ${#patterns[@]} -eq 0 ]; then labels+=("$label"); continue; fi
  for pattern in "${patterns[@]}"; do
    if [[ "$label" =~ $pattern ]]; then labels+=("$label"); break; fi
  done
done

# What those labels need: the native tree, the fuzz tree, the Windows tree (every other
# label), Wine and its X servers (the stages), the Debian 13 root (wine10).
trees=() parts=() root_fs=0 wine=0 win=0
for label in "${labels[@]}"; do
  case "$label" in
    native) trees+=(native) parts+=(native) ;;
    fuzz) trees+=(fuzz) parts+=(fuzz) ;;
    binaries) win=1 ;;
    release) win=1 parts+=(release) ;;
    *) win=1 wine=1; [ "$label" = wine10 ] && root_fs=1 ;;
  esac
done
[ "$win" = 1 ] && trees+=(win) parts+=(win)
[ "$wine" = 1 ] && parts+=(wine)
if [ ${#trees[@]} -eq 0 ]; then
  echo "test: the labels ${patterns[*]} name none of the tests' labels (native fuzz binaries release$wine_stages)" >&2
  exit 1
fi

run_step setup "$logs/setup.log" bash "$root/scripts/setup.sh" "${parts[@]}" || exit 1
if [ "$root_fs" = 1 ]; then
  run_step debian13-root "$logs/debian13-root.log" bash "$root/scripts/make-debian13-root.sh" || exit 1
fi
run_step "build (${trees[*]})" "$logs/build.log" bash "$root/scripts/build.sh" "${trees[@]}" || exit 1

# Side by side, each stage's tests share the cores with another stage's; at half the cores
# the tests that wait on windows against time bounds keep their margins. The stages keep
# apart only in namespaces, which need root and a system that makes them: without them,
# stages side by side would meet on the loopback port and in the test build's folders, so
# a run that asks for several jobs is refused.
jobs=()
cores=$(nproc)
if stage_namespaces_available; then
  if [ "$jobs_given" = 0 ] && [ -z "${CTEST_PARALLEL_LEVEL:-}" ] && [ "$cores" -ge 4 ]; then
    jobs=(-j "$((cores / 2))")
  fi
elif [ "$wine" = 1 ] && [ -n "$jobs_asked" ] && [ "$jobs_asked" != 1 ]; then
  echo "test: the stages cannot be kept apart here (that needs root and network namespaces); run them without -j" >&2
  exit 1
fi

echo "== tests (log: $logs/ctest.log; every test's whole output: $root/build/Testing/Temporary/LastTest.log)"
ctest --test-dir "$root/build" --output-on-failure --test-output-size-failed 16384 "${jobs[@]}" "$@" 2>&1 | tee "$logs/ctest.log"
status=${PIPESTATUS[0]}
grep -E '^[0-9]+% tests passed' "$logs/ctest.log" | tail -n 1
exit "$status"
