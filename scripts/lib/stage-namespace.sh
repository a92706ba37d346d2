# The namespaces that keep a test stage apart from the stages running beside it: a network
# namespace of its own, where only the loopback device is up, and a mount namespace where
# the test build (build/win) is seen through an overlay whose writes stay the stage's.
# Every test program has the same loopback site built in, and several stages run the very
# same programs, which write beside themselves (copies of helper programs, planted DLLs,
# shortcut folders): without these, two stages at once would meet on the port and in
# those folders. X servers and wineservers are reached through socket files in /tmp,
# which every namespace shares, so a stage's session works inside as it does outside.
# The namespaces live as long as a process that holds them (a sleep in them); every
# process of the stage, its set-up, its programs and its take-down, runs inside through
# stage_namespace_run. Needs root and a system that lets it make namespaces (a container
# without the right refuses); without them a stage runs without namespaces, which the
# serial order needs none of, and stage_namespaces_available says so to scripts/test.sh.
# Functions only; failures are said on stderr and returned.
#   stage_namespaces_available   whether this shell can make the namespaces
#   stage_namespace_start NAME NAMES
#                                starts the holder for the stage NAME (its files in
#                                build/stages/NAME); NAMES hosts: names are looked up in
#                                /etc/hosts alone, system: as the system says. Nothing
#                                where this shell is inside them already (a stage's
#                                set-up inside another root)
#   stage_namespace_run NAME COMMAND...
#                                runs a command inside the stage's namespaces, in this
#                                folder; as it is where the stage has none, or where this
#                                shell is inside them already
#   stage_namespace_outside NAME whether the stage has namespaces and this shell is not
#                                inside them
#   stage_namespace_stop NAME    ends the holder and removes the overlay's own files;
#                                nothing from inside them, whose take-down the one
#                                outside ends

_stage_namespace_checkout=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)

_stage_namespace_dir() { echo "$_stage_namespace_checkout/build/stages/$1"; }

# Whether the process is a holder: the sleep it becomes once its namespaces are ready, not
# another process that got its number since it ended.
_stage_namespace_is_holder() {  # pid
  [ "$(tr '\0' ' ' < "/proc/$1/cmdline" 2>/dev/null)" = "sleep 86400 " ]
}

# The holder's pid, when the stage has a holder that still runs.
_stage_namespace_pid() {  # name
  local file pid
  file=$(_stage_namespace_dir "$1")/namespace.sh
  [ -f "$file" ] || return 1
  pid=$(sed -n 's/^stage_namespace_pid=//p' "$file")
  [ -n "$pid" ] && _stage_namespace_is_holder "$pid" && echo "$pid"
}

stage_namespaces_available() {
  [ "$(id -u)" = 0 ] && command -v ip >/dev/null &&
    unshare -n -m --propagation private sh -c 'ip link set lo up' 2>/dev/null
}

# Ends every process in the holder's network namespace, the holder last: a run killed
# before its take-down leaves its X server, its Wine and whatever its tests started living
# there, holding the overlay's mount and the X display's number.
_stage_namespace_end_all() {  # pid
  local net proc pid rest round
  net=$(readlink "/proc/$1/ns/net" 2>/dev/null) || return 0
  for round in TERM TERM TERM KILL; do
    rest=()
    for proc in /proc/[0-9]*; do
      pid=${proc#/proc/}
      [ "$pid" = "$1" ] && continue
      [ "$(readlink "$proc/ns/net" 2>/dev/null)" = "$net" ] && rest+=("$pid")
    done
    [ ${#rest[@]} -eq 0 ] && break
    kill "-$round" "${rest[@]}" 2>/dev/null
    sleep 0.5
  done
  kill "$1" 2>/dev/null
  # An ended holder nobody has reaped yet still answers a signal 0: its command line,
  # empty then, tells.
  for _ in $(seq 1 50); do _stage_namespace_is_holder "$1" || break; sleep 0.1; done
}

# Whether this shell already runs in the holder's network namespace.
_stage_namespace_inside() {  # pid
  [ "$(readlink /proc/self/ns/net)" = "$(readlink "/proc/$1/ns/net" 2>/dev/null)" ]
}

stage_namespace_start() {  # name names
  local dir win overlay ready pid switch
  if ! stage_namespaces_available; then
    [ "$(id -u)" = 0 ] && echo "stage-namespace: this system makes no namespaces; the stage '$1' runs without them" >&2
    return 0
  fi
  if pid=$(_stage_namespace_pid "$1") && _stage_namespace_inside "$pid"; then return 0; fi
  # What a run that was killed before its take-down left goes first.
  [ -n "${pid:-}" ] && _stage_namespace_end_all "$pid"
  dir=$(_stage_namespace_dir "$1")
  win=$_stage_namespace_checkout/build/win
  mkdir -p "$dir" && rm -f "$dir/namespace.sh"
  # A run that was killed may have left an overlay behind, still mounted by its holder:
  # every start takes a new folder, since an overlay's folders serve one mount only.
  rm -rf "$dir"/overlay.* 2>/dev/null
  overlay=$(mktemp -d "$dir/overlay.XXXXXX") || return 1
  mkdir -p "$overlay/upper" "$overlay/work"
  ready="$overlay/ready"
  # The machine's name server lies beyond the namespace, where a lookup would fail as a
  # server that does not answer ("try again"), not as the unknown name it is. The stages
  # that look names up nowhere but in /etc/hosts (where the machine's own name is) find
  # every other name unknown at once, as the machine's server answers them. The list of
  # switches of another root is its own, and is replaced the same way.
  : > "$overlay/switches"
  if [ "$2" = hosts ]; then
    for switch in /etc/nsswitch.conf "$_stage_namespace_checkout/build/debian13-root/etc/nsswitch.conf"; do
      [ -f "$switch" ] || continue
      mkdir -p "$overlay/nsswitch$switch"
      sed 's/^hosts:.*/hosts: files/' "$switch" > "$overlay/nsswitch$switch/file" || return 1
      printf '%s\t%s\n' "$overlay/nsswitch$switch/file" "$switch" >> "$overlay/switches"
    done
  fi
  unshare -n -m --propagation private sh -c '
      ip link set lo up || exit 1
      if [ -d "$0" ]; then
        mount -t overlay overlay -o "lowerdir=$0,upperdir=$1/upper,workdir=$1/work" "$0" || exit 1
      fi
      while IFS="	" read -r source target; do mount --bind "$source" "$target" || exit 1; done < "$1/switches"
      echo ready > "$2" && exec sleep 86400' \
    "$win" "$overlay" "$ready" >"$dir/namespace.log" 2>&1 </dev/null &
  pid=$!
  for _ in $(seq 1 50); do
    if [ -s "$ready" ] && _stage_namespace_is_holder "$pid"; then
      printf 'stage_namespace_pid=%q\n' "$pid" > "$dir/namespace.sh"
      return 0
    fi
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  echo "stage-namespace: could not make the namespaces of the stage '$1':" >&2
  sed 's/^/  /' "$dir/namespace.log" >&2
  kill "$pid" 2>/dev/null
  return 1
}

stage_namespace_outside() {  # name
  local pid
  pid=$(_stage_namespace_pid "$1") && ! _stage_namespace_inside "$pid"
}

stage_namespace_run() {  # name command...
  local pid
  if ! pid=$(_stage_namespace_pid "$1") || _stage_namespace_inside "$pid"; then
    "${@:2}"
    return
  fi
  # Entering a mount namespace moves a process to its root folder: back to this one.
  nsenter -t "$pid" -n -m -- /bin/sh -c 'cd "$0" && exec "$@"' "$PWD" "${@:2}"
}

stage_namespace_stop() {  # name
  local dir pid
  dir=$(_stage_namespace_dir "$1")
  if pid=$(_stage_namespace_pid "$1"); then
    _stage_namespace_inside "$pid" && return 0
    # The overlay's files can go once no process holds the mount.
    _stage_namespace_end_all "$pid"
  fi
  rm -f "$dir/namespace.sh"
  rm -rf "$dir"/overlay.* 2>/dev/null
  return 0
}
