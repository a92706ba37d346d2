#!/usr/bin/env bash
# Sets up or takes down the Wine session of a test stage: the CTest fixtures of each stage
# call it before the stage's first test and after its last.
# usage: stage.sh up|down STAGE      (the stages: scripts/lib/stages.sh)
set -uo pipefail
source "$(dirname "$0")/lib/wine-session.sh"
case "${1:-}" in
  up) wine_session_up "$2" ;;
  down) wine_session_down "$2" ;;
  *) echo "usage: stage.sh up|down STAGE" >&2; exit 2 ;;
esac
