#!/usr/bin/env bash
# Sets up or takes down the Wine session of a test stage: the CTest fixtures of each stage
# call it before the stage's first test and after its last. The session lives in the
# stage's own namespaces (scripts/lib/stage-namespace.sh), so that stages can run side by
# side: its X server, its wineserver and all they start are made inside them.
# usage: stage.sh up|down STAGE      (the stages: scripts/lib/stages.sh)
set -uo pipefail
lib=$(cd "$(dirname "$0")/lib" && pwd)
source "$lib/wine-session.sh"
source "$lib/stage-namespace.sh"
# Runs a function of wine-session.sh inside the stage's namespaces. A stage whose Wine is
# another root's runs this script once more inside that root, from inside them: there
# they are made already, and ending them is left to this script outside.
in_session() {  # function name
  stage_namespace_run "$2" bash -uo pipefail -c 'source "$0" && "$1" "$2"' "$lib/wine-session.sh" "$@"
}
case "${1:-}" in
  up)
    stage_settings "$2" || exit 1
    # A stage with a resolver of its own asks it; the others never need a name server.
    names=hosts
    [ "$stage_resolver" = 1 ] && names=system
    stage_namespace_start "$2" "$names" || exit 1
    in_session wine_session_up "$2" || { stage_namespace_stop "$2"; exit 1; } ;;
  down)
    stage_settings "$2" || exit 1
    in_session wine_session_down "$2"
    status=$?
    stage_namespace_stop "$2"
    exit "$status" ;;
  *) echo "usage: stage.sh up|down STAGE" >&2; exit 2 ;;
esac
