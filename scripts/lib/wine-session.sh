# A Wine session for one stage (scripts/lib/stages.sh): its X server, its prefix and one
# wineserver for all its programs, checked to be what the stage names. Set up by one
# process, used by others: the session's environment and what it started are written to
# build/stages/NAME/state.sh. A stage whose Wine is that of another root file system has
# its session made inside that root, and its programs run there (root.sh beside the state
# names the process that holds the way in). Functions only; failures are said on stderr
# and returned.
#   wine_session_up NAME      sets the session up and writes its state; on a failure it
#                             takes down what it had started
#   wine_session_enter NAME   exports the session's environment into this shell
#   wine_session_down NAME    ends what the session started
#   wine_session_run_in_root NAME COMMAND...
#                             runs a command inside the root of the session's stage
#   wine_session_outside_root whether this shell must enter the root of the stage that
#                             stage_settings chose last before it can use the session

_wine_session_lib=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
_wine_session_build=$(cd "$_wine_session_lib/../.." && pwd)/build
source "$_wine_session_lib/stages.sh"
source "$_wine_session_lib/x-server.sh"
source "$_wine_session_lib/wine-prefix.sh"
source "$_wine_session_lib/wineserver.sh"
source "$_wine_session_lib/test-resolver.sh"
source "$_wine_session_lib/debian13-root.sh"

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
    for name in WINEPREFIX HOME WINEDEBUG WINEARCH WINEDLLOVERRIDES DISPLAY; do
      printf 'export %s=%q\n' "$name" "${!name}"
    done
    # Quietly, for the reason wine_prefix_environment sets them quietly.
    printf 'export LANG=%q LC_ALL=%q 2>/dev/null\n' "$LANG" "$LC_ALL"
    printf 'session_x_server_pid=%q\n' "$session_x_server_pid"
    printf 'session_namespace_pid=%q\n' "$session_namespace_pid"
    printf 'session_resolver_pid=%q\n' "$session_resolver_pid"
  } > "$1"
}

_wine_session_take_down() {
  wineserver_stop
  x_server_stop "${session_x_server_pid:-}"
  test_resolver_stop "${session_namespace_pid:-}" "${session_resolver_pid:-}"
}

# Whether this shell must enter the stage's root first: the stage has one, and this is
# not a shell inside it.
wine_session_outside_root() { [ -n "$stage_root" ] && [ "${TRELVIX_INSIDE_ROOT:-}" != "$stage_root" ]; }

# Runs a command inside the root of a stage's session, as a shell there knows it is.
wine_session_run_in_root() {  # name command...
  local root_state
  root_state=$(_wine_session_dir "$1")/root.sh
  [ -f "$root_state" ] || { echo "wine-session: the session '$1' is not set up (scripts/stage.sh up $1)" >&2; return 1; }
  source "$root_state"
  debian13_root_run "$session_root_pid" "$session_root" env TRELVIX_INSIDE_ROOT="$stage_root" "${@:2}"
}

_wine_session_up_in_root() {  # name dir
  local root=$_wine_session_build/$stage_root
  debian13_root_enter "$root" "$2" || return 1
  printf 'session_root_pid=%q\nsession_root=%q\n' "$debian13_root_pid" "$root" > "$2/root.sh"
  if ! wine_session_run_in_root "$1" bash "$_wine_session_lib/../stage.sh" up "$1"; then
    debian13_root_stop "$debian13_root_pid"
    rm -f "$2/root.sh"
    return 1
  fi
}

wine_session_up() {  # name
  local name=$1 dir
  stage_settings "$name" || return 1
  dir=$(_wine_session_dir "$name")
  mkdir -p "$dir"
  rm -f "$dir/state.sh"
  if wine_session_outside_root; then
    _wine_session_up_in_root "$name" "$dir"
    return
  fi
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
  echo "session $name: code page $stage_code_page, $stage_dpi dpi, monitors $stage_monitors," \
    "desktop $stage_desktop, display $DISPLAY, $(wine --version 2>/dev/null), $WINEPREFIX"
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
  stage_settings "$1" || return 1
  local dir
  dir=$(_wine_session_dir "$1")
  if wine_session_outside_root; then
    [ -f "$dir/root.sh" ] || return 0
    wine_session_run_in_root "$1" bash "$_wine_session_lib/../stage.sh" down "$1"
    source "$dir/root.sh"
    debian13_root_stop "$session_root_pid"
    rm -f "$dir/root.sh"
    return 0
  fi
  wine_session_enter "$1" || return 0
  _wine_session_take_down
  rm -f "$dir/state.sh"
}
