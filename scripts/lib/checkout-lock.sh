# One run per checkout at a time. Functions only; a failure is said on stderr and returned.
#   checkout_lock_take   takes the checkout's lock for the life of the calling script, or
#                        returns 1 naming the run that holds it; returns 0 at once in the
#                        scripts started inside a run that holds it

_checkout_lock_root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)

# Two runs of one checkout share build/ and the Wine prefixes: one run's `wineserver -k`
# ends the other's tests. The lock is held by a small keeper process that opens the lock
# file itself, so nothing this run starts (a persistent wineserver, Wine's services, an X
# server) inherits it: a run that was killed leaves no lock behind, even when its servers
# are still up. The keeper ends as soon as the script that took the lock is gone.
checkout_lock_take() {
  # Scripts started inside a run inherit these and share its lock.
  if [ "${TRELVIX_LOCK_ROOT:-}" = "$_checkout_lock_root" ] && [ -n "${TRELVIX_LOCK_KEEPER:-}" ] &&
     kill -0 "$TRELVIX_LOCK_KEEPER" 2>/dev/null; then
    return 0
  fi
  local lock="$_checkout_lock_root/build/.run.lock" owner="$_checkout_lock_root/build/.run.owner"
  local taken="$_checkout_lock_root/build/.run.taken.$$"
  mkdir -p "$_checkout_lock_root/build"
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
    return 1
  fi
  rm -f "$taken"
  export TRELVIX_LOCK_ROOT="$_checkout_lock_root" TRELVIX_LOCK_KEEPER=$keeper
}
