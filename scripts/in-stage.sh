#!/usr/bin/env bash
# Runs a command in the Wine session of a stage that scripts/stage.sh has set up: a
# Windows program (*.exe) under Wine, anything else (a check script) as it is, in the
# session's environment, and inside the session's mount namespace where it has one.
# usage: in-stage.sh STAGE COMMAND [ARG...]
set -uo pipefail
source "$(dirname "$0")/lib/wine-session.sh"
wine_session_enter "$1" || exit 1
shift
command=("$@")
[[ "$1" == *.exe ]] && command=(wine "$@")
if [ -n "$session_namespace_pid" ]; then
  exec nsenter -t "$session_namespace_pid" -m -- "${command[@]}"
fi
exec "${command[@]}"
