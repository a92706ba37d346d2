# Sourced by the run, test and benchmark scripts: one run per checkout at a time, and the
# loopback port checked before anything listens on it.
#   trelvix_lock_checkout         stops with a message when another run of this checkout
#                                 is in progress; a no-op in the scripts that run inside one
#   trelvix_check_port_free PORT  stops with a message when something holds PORT on loopback
#   trelvix_start_sample_site PORT  starts the sample advertising site, sets sample_site_pid;
#                                 stops with its error when it cannot listen

_guards_root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

# Two runs of one checkout share build/ and the Wine prefixes: one run's `wineserver -k`
# ends the other's tests. The lock is held by a small keeper process that opens the lock
# file itself, so nothing this run starts (a persistent wineserver, Wine's services, an X
# server) inherits it: a run that was killed leaves no lock behind, even when its servers
# are still up. The keeper ends as soon as the script that took the lock is gone.
trelvix_lock_checkout() {
  # Scripts started inside a run inherit these and share its lock.
  if [ "${TRELVIX_LOCK_ROOT:-}" = "$_guards_root" ] && [ -n "${TRELVIX_LOCK_KEEPER:-}" ] &&
     kill -0 "$TRELVIX_LOCK_KEEPER" 2>/dev/null; then
    return 0
  fi
  local lock="$_guards_root/build/.run.lock" owner="$_guards_root/build/.run.owner"
  local taken="$_guards_root/build/.run.taken.$$"
  mkdir -p "$_guards_root/build"
  rm -f "$taken"
  local script=$$ what
  what=$(tr '\0' ' ' < /proc/$$/cmdline 2>/dev/null || echo "$0")
  (
    exec 9>>"$lock"
    # The keeper of a run that has just ended lets go within half a second.
    flock -w 3 9 || exit 75
    echo "pid $script, started $(date '+%F %T'): $what" > "$owner"
    : > "$taken"
    while kill -0 "$script" 2>/dev/null; do sleep 0.5 9>&-; done
  ) </dev/null >/dev/null 2>&1 &
  local keeper=$!
  while [ ! -e "$taken" ] && kill -0 "$keeper" 2>/dev/null; do sleep 0.05; done
  if [ ! -e "$taken" ]; then
    echo "another run of this checkout is in progress ($(cat "$owner" 2>/dev/null || echo 'owner unknown'))." >&2
    echo "It shares build/ and the Wine prefixes with this one; wait for it to end, or stop it first." >&2
    exit 1
  fi
  rm -f "$taken"
  export TRELVIX_LOCK_ROOT="$_guards_root" TRELVIX_LOCK_KEEPER=$keeper
}

# Whether something holds the TCP port on 127.0.0.1 (a listener, or a connection bound to
# it); connections left waiting out their close (TIME_WAIT) do not count, as for the
# servers of the tests, which reuse the address.
trelvix_check_port_free() {  # port
  local why
  if ! why=$(python3 - "$1" <<'PY' 2>&1
import socket, sys
s = socket.socket()
s.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
try:
    s.bind(("127.0.0.1", int(sys.argv[1])))
except OSError as e:
    print(e.strerror or e)
    sys.exit(1)
PY
  ); then
    echo "port $1 on 127.0.0.1 is taken ($why): another program listens there, and the loopback" >&2
    echo "builds and the tests would talk to it. Stop it, or choose a free port with" >&2
    echo "TRELVIX_LOOPBACK_PORT=<port> (the build follows it)." >&2
    exit 1
  fi
}

# The sample advertising site of the run and benchmark scripts: started in the background,
# and waited for until it listens; its requests are logged to build/sample-site.log.
sample_site_pid=""
trelvix_start_sample_site() {  # port
  local log="$_guards_root/build/sample-site.log" ready="$_guards_root/build/.sample-site.ready.$$"
  rm -f "$ready"
  python3 "$_guards_root/scripts/sample-site.py" "$1" "$ready" 2>"$log" </dev/null &
  sample_site_pid=$!
  for _ in $(seq 1 100); do
    [ -e "$ready" ] && break
    kill -0 "$sample_site_pid" 2>/dev/null || break
    sleep 0.1
  done
  if [ ! -e "$ready" ]; then
    kill "$sample_site_pid" 2>/dev/null
    sample_site_pid=""
    echo "the sample advertising site did not start on 127.0.0.1:$1:" >&2
    sed 's/^/  /' "$log" >&2
    echo "Choose a free port with TRELVIX_LOOPBACK_PORT=<port> (the build follows it)." >&2
    exit 1
  fi
  rm -f "$ready"
}
