# The test DNS server (scripts/test-resolver.py) as the only resolver of a mount namespace
# kept for a test stage: there /etc/resolv.conf names that server, and every process run
# in the namespace (`nsenter -t PID -m`), Wine's included, reads it. Names that begin
# with "slow-" resolve to 127.0.0.1 after 3 s, every other name that is not in /etc/hosts
# never resolves. Needs root. Functions only; failures are said on stderr and returned.
#   test_resolver_start DIR   starts the server and the namespace (their files in DIR);
#                             sets test_resolver_pid and test_resolver_namespace_pid
#   test_resolver_stop PID... ends the server and the namespace's holder

_test_resolver_scripts=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

# Waits up to 5 s for a file to be written; fails as soon as the process has ended.
_test_resolver_wait_for() {  # file pid
  for _ in $(seq 1 50); do
    [ -s "$1" ] && return 0
    kill -0 "$2" 2>/dev/null || return 1
    sleep 0.1
  done
  [ -s "$1" ]
}

# Waits for what was started to say it is ready; otherwise says what failed, with the log,
# and stops everything started so far.
_test_resolver_ready() {  # file pid log what-failed
  _test_resolver_wait_for "$1" "$2" && return 0
  echo "test-resolver: $4:" >&2
  sed 's/^/  /' "$3" >&2
  test_resolver_stop "$test_resolver_pid" "$test_resolver_namespace_pid"
  return 1
}

test_resolver_start() {  # dir
  local dir=$1
  test_resolver_pid="" test_resolver_namespace_pid=""
  [ "$(id -u)" = 0 ] || { echo "test-resolver: needs root (a mount namespace)" >&2; return 1; }
  mkdir -p "$dir"
  rm -f "$dir/address" "$dir/resolv.conf" "$dir/namespace-ready"
  python3 "$_test_resolver_scripts/test-resolver.py" "$dir/address" 7200 \
    >"$dir/test-resolver.log" 2>&1 </dev/null &
  test_resolver_pid=$!
  _test_resolver_ready "$dir/address" "$test_resolver_pid" "$dir/test-resolver.log" \
    "the test DNS server did not start" || return 1
  echo "nameserver $(cat "$dir/address")" > "$dir/resolv.conf"
  # The namespace lives as long as the process that holds it, a sleep in it.
  unshare -m --propagation private sh -c \
    'mount --bind "$0" /etc/resolv.conf && echo ready > "$1" && exec sleep 86400' \
    "$dir/resolv.conf" "$dir/namespace-ready" >"$dir/namespace.log" 2>&1 </dev/null &
  test_resolver_namespace_pid=$!
  _test_resolver_ready "$dir/namespace-ready" "$test_resolver_namespace_pid" "$dir/namespace.log" \
    "could not make the mount namespace"
}

test_resolver_stop() {  # pid...
  local pid
  for pid in "$@"; do [ -z "$pid" ] || kill "$pid" 2>/dev/null; done
  return 0
}
