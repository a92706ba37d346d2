#!/usr/bin/env bash
# Prints, for Wine without a virtual desktop (its default), the longest time the program's
# main window takes to answer a sent message while the pointer moves across windows with
# tracking on: once on one monitor (Xvfb), once on two (the X.Org server, the second
# monitor right of the primary). Each in a prefix of its own, with its own X server.
# usage: freeze-bench.sh [program, default build/win/Trelvix-20131009.exe] [seconds]
# (the date-window build: the same tracking, and it fetches nothing at start)
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
# Taken here, for the whole run: each stage's environment would otherwise take it anew
# while the stage before still holds it.
source "$root/scripts/guards.sh"
trelvix_lock_checkout
program=${1:-$root/build/win/Trelvix-20131009.exe}
status=0
for monitors in one right; do
  echo "== without a virtual desktop, monitors: $monitors"
  (
    if [ "$monitors" = one ]; then export TRELVIX_PREFIX=wineprefix-nodesk; else export TRELVIX_PREFIX=wineprefix-monitors; fi
    export TRELVIX_MONITORS=$monitors TRELVIX_DESKTOP=none TRELVIX_HEADLESS=1
    unset DISPLAY
    source "$root/scripts/wine-env.sh"
    trap wine_env_stop EXIT
    wine "$root/build/win/FreezeBench.exe" "$(winepath -w "$program")" "${2:-5}"
  ) || status=1
done
exit $status
