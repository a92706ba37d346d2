#!/usr/bin/env bash
# Builds and runs the benchmarks under Wine on a headless display; prints their figures:
# start-up until the main window is painted (the loopback build with the sample advertising
# site) next to the straight-line floor and a bare window program, with the peak resident
# memory of each; then what one inspector tick costs next to the bare system calls.
# STARTS sets the start-up rounds (default 15, at least 9).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
source "$root/scripts/lib/checkout-lock.sh"
source "$root/scripts/lib/loopback-port.sh"
source "$root/scripts/lib/sample-site.sh"
source "$root/scripts/lib/steps.sh"
source "$root/scripts/lib/wine-session.sh"
checkout_lock_take || exit 1
loopback_port_check_free "${TRELVIX_LOOPBACK_PORT:-18080}" || exit 1
run_step setup "$root/build/logs/setup.log" bash "$root/scripts/setup.sh" win wine
run_step build "$root/build/logs/build-win.log" bash "$root/scripts/build.sh" win
wine_session_up cp936 || exit 1
trap 'wine_session_down cp936 || true' EXIT
sample_site_start "${TRELVIX_LOOPBACK_PORT:-18080}" || exit 1
site=$sample_site_pid
memory=""
trap 'kill $site 2>/dev/null; [ -n "$memory" ] && kill $memory 2>/dev/null; wine_session_down cp936 || true' EXIT
sleep 0.5
win="$root/build/win"
program=$(winepath -w "$win/Trelvix-loopback.exe")
python3 "$root/scripts/peak-memory.py" Trelvix-loopback.exe StraightLineStartup.exe BareWindow.exe &
memory=$!
wine "$win/StartupBench.exe" "$program" TForm1 Trelvix "${STARTS:-15}"
kill -TERM $memory && wait $memory || true
memory=""
wine "$win/inspector_bench.exe" "${1:-300}"
# The details key over another program's accessible elements, and over it hung.
wine "$win/DetailsBench.exe"
# The tracking soak, long form: memory, objects and handles before and after many ticks.
wine "$win/TrackingSoak.exe"
# The main window's longest answer while the pointer moves, without a virtual desktop, on
# one monitor and on two (each with an X server and a prefix of its own).
wine_session_down cp936
bash "$root/scripts/freeze-bench.sh"
