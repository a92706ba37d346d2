# The sample advertising site of the run and benchmark scripts. Functions only; a failure
# is said on stderr and returned.
#   sample_site_start PORT   starts the site in the background on 127.0.0.1:PORT and
#                            waits until it listens; sets sample_site_pid. Returns 1 with
#                            the site's own error when it cannot listen.
# Its requests are logged to build/sample-site.log.

_sample_site_root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)

sample_site_pid=""
sample_site_start() {  # port
  local log="$_sample_site_root/build/sample-site.log" ready="$_sample_site_root/build/.sample-site.ready.$$"
  rm -f "$ready"
  python3 "$_sample_site_root/scripts/sample-site.py" "$1" "$ready" 2>"$log" </dev/null &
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
    return 1
  fi
  rm -f "$ready"
}
