#!/usr/bin/env bash
# Prints, for Wine without a virtual desktop (its default), the longest time the program's
# main window takes to answer a sent message while the pointer moves across windows with
# tracking on: once on one monitor (Xvfb), once on two (the X.Org server, the second
# monitor right of the primary). Each in a session of its own (scripts/lib/stages.sh:
# nodesk, monitors-right).
# usage: freeze-bench.sh [program, default build/win/Trelvix-20131009.exe] [seconds]
# (the date-window build: the same tracking, and it fetches nothing at start)
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
source "$root/scripts/lib/checkout-lock.sh"
checkout_lock_take || exit 1
program=${1:-$root/build/win/Trelvix-20131009.exe}
status=0
for stage in nodesk monitors-right; do
  echo "== without a virtual desktop: $stage"
  if bash "$root/scripts/stage.sh" up "$stage" >/dev/null; then
    windows_path=$(bash "$root/scripts/in-stage.sh" "$stage" winepath -w "$program")
    bash "$root/scripts/in-stage.sh" "$stage" "$root/build/win/FreezeBench.exe" "$windows_path" "${2:-5}" || status=1
  else
    status=1
  fi
  bash "$root/scripts/stage.sh" down "$stage"
done
exit $status
