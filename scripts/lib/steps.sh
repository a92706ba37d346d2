# The steps of the run and test scripts: each prints its name and the log file that keeps
# its whole output, and, when it fails, the end of that log. Functions only.
#   run_step NAME LOG COMMAND...   returns the command's status

run_step() {  # name log command...
  local name=$1 log=$2
  mkdir -p "$(dirname "$log")"
  echo "== $name (log: $log)"
  "${@:3}" >"$log" 2>&1 </dev/null && return 0
  local status=$?
  echo "$name failed (status $status); the end of its log:"
  tail -n 40 "$log" | sed 's/^/  /'
  return "$status"
}
