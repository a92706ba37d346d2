# The headless X servers the Wine sessions draw on. Functions only; each one that can fail
# says why on stderr and returns non-zero.
#   x_server_start KIND LOGDIR      KIND one: Xvfb with one 1024 x 768 screen; right or
#                                   left: X.Org's dummy driver with two 1024 x 768 monitors,
#                                   the second right of the primary or left of it. Sets
#                                   x_server_pid and DISPLAY (exported).
#   x_server_stop PID

_x_server_conf_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

# The first display number tried; several runs on one machine keep apart with this.
x_server_first_display=${TRELVIX_DISPLAY_FIRST:-91}

# Sessions set up at the same moment (stages side by side, other checkouts) would find the
# same number free and start their servers on it together: the loser's server ends, but
# until it has, the winner's answers for it. The lock on this file, machine-wide like the
# numbers, is held from the look at the numbers until the server started answers.
_x_server_lock_file=/tmp/.trelvix-x-display.lock

# Starts the server on display $1, logging to $3; prints nothing. Sets x_server_pid. The
# server does not inherit the lock, which would otherwise stay held as long as it runs.
_x_server_launch() {  # number kind log logdir
  if [ "$2" = one ]; then
    Xvfb ":$1" -screen 0 1024x768x24 -nolisten tcp >"$3" 2>&1 </dev/null {_x_server_lock_fd}>&- &
  else
    Xorg ":$1" -config "$_x_server_conf_dir/xorg-two-monitors.conf" -noreset -nolisten tcp \
      -logfile "$4/xorg$1.log" >"$3" 2>&1 </dev/null {_x_server_lock_fd}>&- &
  fi
  x_server_pid=$!
}

# Whether the server answering on display $1 is the one started: its lock file names it.
# One started elsewhere without the lock above may have taken the number first.
_x_server_is_ours() {  # number
  [ "$(tr -d ' \n' < "/tmp/.X$1-lock" 2>/dev/null)" = "$x_server_pid" ]
}

# Waits up to 15 s until the server on display $1 answers. Returns 1 when it ended, 2
# when it is still running without an answer.
_x_server_wait() {  # number
  for _ in $(seq 1 150); do
    DISPLAY=":$1" xdpyinfo >/dev/null 2>&1 && return 0
    kill -0 "$x_server_pid" 2>/dev/null || return 1
    sleep 0.1
  done
  return 2
}

# Two outputs side by side, DUMMY1 right of DUMMY0. "left" makes DUMMY1 the primary, so
# that the other monitor lies left of the primary, at negative coordinates.
_x_server_arrange_two_monitors() {  # layout
  xrandr --fb 2048x768 &&
  xrandr --addmode DUMMY1 1024x768 &&
  xrandr --output DUMMY0 --mode 1024x768 --pos 0x0 || return 1
  if [ "$1" = left ]; then
    xrandr --output DUMMY1 --mode 1024x768 --right-of DUMMY0 --primary || return 1
  else
    xrandr --output DUMMY1 --mode 1024x768 --right-of DUMMY0 --output DUMMY0 --primary || return 1
  fi
  # Without a full query here (which has the server probe its outputs) Wine was seen to
  # find only the primary monitor now and then.
  xrandr --query >/dev/null
}

# Each monitor keeps a work area short of a strip of 24 pixels along its right edge and
# 28 along its bottom, as a panel would (root coordinates, the outputs side by side from 0;
# Wine reads the per-monitor list first, then the one for the whole screen). Set before
# any Wine process, which reads it at start.
_x_server_set_work_areas() {
  xprop -root -f _GTK_WORKAREAS_D0 32c -set _GTK_WORKAREAS_D0 "0, 0, 1000, 740, 1024, 0, 1000, 740" &&
  xprop -root -f _NET_WORKAREA 32c -set _NET_WORKAREA "0, 0, 2048, 740"
}

x_server_start() {  # kind logdir
  local status
  exec {_x_server_lock_fd}>>"$_x_server_lock_file" || return 1
  if ! flock -w 120 "$_x_server_lock_fd"; then
    echo "x-server: another session held $_x_server_lock_file for 2 minutes" >&2
    exec {_x_server_lock_fd}>&-
    return 1
  fi
  _x_server_start_locked "$@"
  status=$?
  exec {_x_server_lock_fd}>&-
  return "$status"
}

_x_server_start_locked() {  # kind logdir
  local kind=$1 logdir=$2 first=$x_server_first_display n log status
  mkdir -p "$logdir"
  for n in $(seq "$first" $((first + 29))); do
    if [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ]; then continue; fi
    log="$logdir/xserver$n.log"
    _x_server_launch "$n" "$kind" "$log" "$logdir"
    status=0
    _x_server_wait "$n" || status=$?
    if [ "$status" -eq 0 ] && ! _x_server_is_ours "$n"; then
      x_server_stop "$x_server_pid"
      continue  # the server that answers is another's, started on the number just before
    fi
    if [ "$status" -eq 0 ]; then
      export DISPLAY=":$n"
      [ "$kind" = one ] && return 0
      if _x_server_arrange_two_monitors "$kind" >>"$log" 2>&1 && _x_server_set_work_areas >>"$log" 2>&1; then
        return 0
      fi
      echo "x-server: could not arrange the two monitors on :$n. The output ($log):" >&2
    elif [ "$status" -eq 1 ] && grep -q 'already active' "$log"; then
      continue  # another server took the number between the check and the start
    elif [ "$status" -eq 1 ]; then
      echo "x-server: the X server for :$n ended as it started. Its output ($log):" >&2
    else
      echo "x-server: the X server started on :$n did not answer within 15 s. Its output ($log):" >&2
    fi
    x_server_stop "$x_server_pid"
    sed 's/^/  /' "$log" >&2
    [ -s "$log" ] || echo "  (nothing)" >&2
    return 1
  done
  echo "x-server: no free X display number among :$first to :$((first + 29)): each has a" >&2
  echo "/tmp/.X<n>-lock or /tmp/.X11-unix/X<n>. Set TRELVIX_DISPLAY_FIRST to the first of 30" >&2
  echo "free numbers, or remove the lock files of X servers that are no longer running." >&2
  return 1
}

x_server_stop() {  # pid
  [ -n "${1:-}" ] || return 0
  kill "$1" 2>/dev/null
  wait "$1" 2>/dev/null  # when it is this shell's own child; others are waited for below
  # The server removes its lock file as it ends; the next start may want the number.
  for _ in $(seq 1 50); do kill -0 "$1" 2>/dev/null || return 0; sleep 0.1; done
  kill -9 "$1" 2>/dev/null
  return 0
}
