# A Wine session for one stage (scripts/lib/stages.sh): its X server, its prefix and one
# wineserver for all its programs, checked to be what the stage names. Set up by one
# process, used by others: the session's environment and what it started are written to
# build/stages/NAME/state.sh. Functions only; failures are said on stderr and returned.
#   wine_session_up NAME      sets the session up and writes its state; on a failure it
#                             takes down what it had started
#   wine_session_enter NAME   exports the session's environment into this shell
#   wine_session_down NAME    ends what the session started

_wine_session_lib=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
_wine_session_build=$(cd "$_wine_session_lib/../.." && pwd)/build
source "$_wine_session_lib/stages.sh"
source "$_wine_session_lib/x-server.sh"
source "$_wine_session_lib/wine-prefix.sh"
source "$_wine_session_lib/wineserver.sh"
source "$_wine_session_lib/test-resolver.sh"

_wine_session_dir() { echo "$_wine_session_build/stages/$1"; }

# Runs a Windows tool of the test build and checks the one line it prints.
_wine_session_expect() {  # what expected tool
  local seen
  seen=$(wine "$_wine_session_build/win/$3" 2>/dev/null | tr -d '\r')
  [ "$seen" = "$2" ] && return 0
  echo "wine-session: the programs see $1 ${seen:-(nothing)}, not $2" >&2
  return 1
}

# What the programs of the session must see: the stage's code page, density and monitors.
_wine_session_check() {
  _wine_session_expect "code page" "$stage_code_page" PrintCodePage.exe || return 1
  _wine_session_expect "a density of" "$stage_dpi" PrintDensity.exe || return 1
  if [ "$stage_monitors" != one ]; then
    wineserver_wait_for_monitors 2 "$_wine_session_build/win/WaitForMonitors.exe" || return 1
  fi
}

_wine_session_write_state() {  # file
  {
    local name
    for name in WINEPREFIX HOME LANG LC_ALL WINEDEBUG WINEARCH WINEDLLOVERRIDES DISPLAY; do
      printf 'export %s=%q\n' "$name" "${!name}"
    done
    printf 'session_x_server_pid=%q\n' "$session_x_server_pid"
    printf 'session_namespace_pid=%q\n' "$session_namespace_pid"
    printf 'session_resolver_pid=%q\n' "$session_resolver_pid"
  } > "$1"
}

_wine_session_take_down() {
  wineserver_stop
  x_server_stop "${session_x_server_pid:-}"
  test_resolver_pid=${session_resolver_pid:-} test_resolver_namespace_pid=${session_namespace_pid:-}
  test_resolver_stop
}

wine_session_up() {  # name
  local name=$1 dir
  stage_settings "$name" || return 1
  dir=$(_wine_session_dir "$name")
  mkdir -p "$dir"
  rm -f "$dir/state.sh"
  session_x_server_pid="" session_resolver_pid="" session_namespace_pid=""
  wine_prefix_environment "$_wine_session_build/$stage_prefix" "$stage_locale"
  wineserver_end_leftover
  if [ "$stage_own_x_server" = 1 ]; then
    x_server_start "$stage_monitors" "$dir" || return 1
    session_x_server_pid=$x_server_pid
  fi
  if ! wine_prefix_prepare "$stage_locale" "$stage_desktop" "$stage_dpi"; then
    _wine_session_take_down
    return 1
  fi
  # The test resolver's namespace holds the wineserver too: the server opens the files
  # the programs open, /etc/resolv.conf among them.
  local runner=()
  if [ "$stage_resolver" = 1 ]; then
    if ! test_resolver_start "$dir"; then
      _wine_session_take_down
      return 1
    fi
    session_resolver_pid=$test_resolver_pid session_namespace_pid=$test_resolver_namespace_pid
    runner=(nsenter -t "$session_namespace_pid" -m --)
  fi
  if ! wineserver_start "${runner[@]}" || ! _wine_session_check; then
    _wine_session_take_down
    return 1
  fi
  _wine_session_write_state "$dir/state.sh"
}

wine_session_enter() {  # name
  local state
  state=$(_wine_session_dir "$1")/state.sh
  if [ ! -f "$state" ]; then
    echo "wine-session: the session '$1' is not set up (scripts/stage.sh up $1)" >&2
    return 1
  fi
  source "$state"
}

wine_session_down() {  # name
  wine_session_enter "$1" || return 0
  _wine_session_take_down
  rm -f "$(_wine_session_dir "$1")/state.sh"
}
