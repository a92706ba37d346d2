# A Debian 13 root file system under build/ that carries Wine 10, and the way into it: a
# mount namespace of its own, held by a process that lives in the root, where the
# system's /proc, /dev, /sys and /tmp, its name resolution (/etc/hosts, /etc/resolv.conf:
# the machine's own name resolves inside as outside) and this checkout are bind-mounted
# at their own paths. The binds exist only in that namespace, so nothing outside it (a `rm -rf build`)
# ever reaches through them, and they go with the process. Functions only; failures are
# said on stderr and returned. Needs root.
#   debian13_root_make ROOT        debootstraps ROOT from the archive the machine's own
#                                  package sources name, with Wine 10, Xvfb and the fonts
#   debian13_root_enter ROOT DIR   starts the holder (its files in DIR); sets debian13_root_pid
#   debian13_root_run PID ROOT COMMAND...
#                                  runs a command in the root, in this folder
#   debian13_root_stop PID

_debian13_lib=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
_debian13_checkout=$(cd "$_debian13_lib/../.." && pwd)
source "$_debian13_lib/apt-sources.sh"

# What the test sessions use inside: Wine and its fonts, the X server and xdpyinfo, the
# Chinese font the prefixes link to, and the locales the stages name, so that the shells
# there can take them.
debian13_root_packages=(wine wine64 fonts-wine xvfb x11-utils fonts-wqy-microhei locales)

_debian13_binds() {  # root; prints source and target of each bind
  local path
  for path in /proc /dev /sys /tmp /etc/hosts /etc/resolv.conf "$_debian13_checkout"; do
    [ -e "$path" ] && echo "$path $1$path"
  done
}

debian13_root_make() {  # root
  local root=$1 mirror log="$1.log"
  [ -f "$root/.trelvix-ready" ] && return 0
  [ "$(id -u)" = 0 ] || { echo "debian13-root: needs root" >&2; return 1; }
  if ! mirror=$(debian_mirror); then
    echo "debian13-root: the machine's package sources name no Debian archive to take Debian 13 from" >&2
    return 1
  fi
  rm -rf "$root" && mkdir -p "$(dirname "$root")"
  if ! debootstrap --variant=minbase trixie "$root" "$mirror" >"$log" 2>&1; then
    echo "debian13-root: debootstrap of Debian 13 from $mirror failed. The end of its output ($log):" >&2
    tail -n 20 "$log" | sed 's/^/  /' >&2
    return 1
  fi
  # Installing inside needs /proc and /dev; a namespace of its own keeps the binds.
  if ! unshare -m --propagation private sh -c '
        for p in /proc /dev /sys; do mount --bind "$p" "$0$p" || exit 1; done
        chroot "$0" sh -c "apt-get update -q && DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends $1 &&
          printf \"%s UTF-8\\n\" zh_CN.UTF-8 en_US.UTF-8 ja_JP.UTF-8 >> /etc/locale.gen && locale-gen"
      ' "$root" "${debian13_root_packages[*]}" >>"$log" 2>&1 </dev/null; then
    echo "debian13-root: installing ${debian13_root_packages[*]} into $root failed. The end of its output ($log):" >&2
    tail -n 20 "$log" | sed 's/^/  /' >&2
    return 1
  fi
  touch "$root/.trelvix-ready"
}

debian13_root_enter() {  # root dir
  local root=$1 dir=$2 ready="$2/root-ready"
  debian13_root_pid=""
  [ -f "$root/.trelvix-ready" ] || { echo "debian13-root: $root is not made (scripts/make-debian13-root.sh makes it)" >&2; return 1; }
  mkdir -p "$dir" && rm -f "$ready"
  local source target
  while read -r source target; do
    if [ -d "$source" ]; then mkdir -p "$target"; else touch "$target"; fi
  done < <(_debian13_binds "$root")
  _debian13_binds "$root" > "$dir/binds"
  unshare -m --propagation private sh -c '
      while read -r source target; do mount --rbind "$source" "$target" || exit 1; done < "$1"
      echo ready > "$2" && exec chroot "$0" sleep 86400' \
    "$root" "$dir/binds" "$ready" >"$dir/root.log" 2>&1 </dev/null &
  debian13_root_pid=$!
  for _ in $(seq 1 50); do
    [ -s "$ready" ] && return 0
    kill -0 "$debian13_root_pid" 2>/dev/null || break
    sleep 0.1
  done
  echo "debian13-root: could not enter $root:" >&2
  sed 's/^/  /' "$dir/root.log" >&2
  debian13_root_stop "$debian13_root_pid"
  return 1
}

debian13_root_run() {  # pid root command...
  nsenter -t "$1" -m -- chroot "$2" /bin/sh -c 'cd "$0" && exec "$@"' "$PWD" "${@:3}"
}

debian13_root_stop() {  # pid
  [ -n "${1:-}" ] && kill "$1" 2>/dev/null
  return 0
}
