# The loopback port the loopback builds and the tests' scripted sites use. Functions only;
# a failure is said on stderr and returned.
#   loopback_port_check_free PORT   returns 1, saying what holds it, when something holds
#                                   PORT on 127.0.0.1

# A listener, or a connection bound to the port, holds it; connections left waiting out
# their close (TIME_WAIT) do not count, as for the servers of the tests, which reuse the
# address.
loopback_port_check_free() {  # port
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
    return 1
  fi
}
