# The one wineserver a Wine session keeps for all its programs. Functions only; each one
# that can fail says why on stderr and returns non-zero. WINEPREFIX names the prefix.
#   wineserver_end_leftover         ends a wineserver that a killed run left serving the
#                                   prefix, with the display and density it read at its start
#   wineserver_start [RUNNER...]    starts a persistent one, with Wine's background
#                                   services, through RUNNER (e.g. nsenter into a namespace)
#   wineserver_wait_for_monitors N TOOL
#                                   waits until Wine reports N monitors (TOOL: the test
#                                   programs' WaitForMonitors.exe), restarting the server
#   wineserver_stop

wineserver_end_leftover() {
  [ -d "$WINEPREFIX" ] || return 0
  if wineserver -k >/dev/null 2>&1; then
    wineserver -w >/dev/null 2>&1
    echo "wineserver: ended the wineserver of $WINEPREFIX that an earlier run left running" >&2
  fi
  return 0
}

# Its first process starts Wine's background services, which must not inherit a test
# runner's pipes: CTest waits for every pipe of a test to close. The server opens the
# files its programs open, so it runs where they must see the files they see.
wineserver_start() {  # runner...
  "$@" wineserver -p >/dev/null 2>&1 </dev/null &
  if ! "$@" wine cmd /c exit >/dev/null 2>&1 </dev/null; then
    echo "wineserver: Wine could not run a program in $WINEPREFIX" >&2
    return 1
  fi
}

# Wine takes a while, now and then a restart of its server, to learn the X server's
# monitors.
wineserver_wait_for_monitors() {  # count tool
  local try
  for try in 1 2 3; do
    wine "$2" "$1" 10 && return 0
    [ "$try" = 3 ] && break
    echo "wineserver: Wine sees fewer than $1 monitors; restarting its server" >&2
    wineserver_stop
    wineserver_start || return 1
  done
  echo "wineserver: Wine did not see $1 monitors after three starts" >&2
  return 1
}

wineserver_stop() {
  wineserver -k >/dev/null 2>&1 || true
  wineserver -w >/dev/null 2>&1 || true
}
