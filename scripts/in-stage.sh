#!/usr/bin/env bash
# Runs a command in the Wine session of a stage that scripts/stage.sh has set up: a
# Windows program (*.exe) under Wine, anything else (a check script) as it is, in the
# session's environment: inside the stage's own namespaces (scripts/lib/stage-namespace.sh),
# which hold every process of the stage, inside the session's mount namespace where it has
# one, and inside its root file system where its Wine is another root's.
# usage: in-stage.sh STAGE COMMAND [ARG...]
set -uo pipefail
# The namespaces first: the way into another root was made from inside them. The session's
# functions are read only inside, once.
source "$(dirname "$0")/lib/stage-namespace.sh"
if stage_namespace_outside "$1"; then
  stage_namespace_run "$1" bash "$(realpath "$0")" "$@"
  exit
fi
source "$(dirname "$0")/lib/wine-session.sh"
stage_settings "$1" || exit 1
if wine_session_outside_root; then
  wine_session_run_in_root "$1" bash "$(realpath "$0")" "$@"
  exit
fi
wine_session_enter "$1" || exit 1
shift
command=("$@")
[[ "$1" == *.exe ]] && command=(wine "$@")
if [ -n "$session_namespace_pid" ]; then
  exec nsenter -t "$session_namespace_pid" -m -- "${command[@]}"
fi
exec "${command[@]}"
