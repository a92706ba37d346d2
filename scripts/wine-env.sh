# Sourced by the test and run scripts: a Wine prefix of the project's own under build/,
# code page 936, a Wine virtual desktop, and one wineserver kept for the whole run.
# Starts a headless X server when there is no display (or when TRELVIX_HEADLESS=1).
# TRELVIX_DESKTOP=shell gives the desktop with Wine's taskbar.
# TRELVIX_PREFIX names the prefix (build/<name>, home build/<name>-home; default
# "wineprefix" with home build/winehome). TRELVIX_DISPLAY_FIRST is the first X display
# number tried (default 91), so that several runs on one machine keep apart.
# TRELVIX_DPI sets the screen density of the prefix (default 96).
# TRELVIX_LOCALE is the locale Wine takes the system's ANSI code page from (default
# zh_CN.UTF-8, code page 936; en_US.UTF-8 gives 1252, ja_JP.UTF-8 932). Another locale
# gets a prefix of its own by default (build/wineprefix-en_US, ...).
# TRELVIX_DESKTOP=none runs every window straight on the X server, without a virtual desktop.
# TRELVIX_MONITORS=right or left starts, instead of Xvfb, an X.Org server with its dummy
# driver and two 1024 x 768 monitors: the second right of the primary, or (the right-hand
# output made primary) left of it, at negative coordinates. A virtual desktop has one
# monitor, so these run without one unless TRELVIX_DESKTOP says otherwise.
# Defines wine_env_stop to end what it started. Stops the script, saying why, when the X
# server or the prefix cannot be set up, or another run of this checkout is in progress.

_root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
source "$_root/scripts/guards.sh"
trelvix_lock_checkout
_locale=${TRELVIX_LOCALE:-zh_CN.UTF-8}
if [ "$_locale" = zh_CN.UTF-8 ]; then _prefix=${TRELVIX_PREFIX:-wineprefix}; else _prefix=${TRELVIX_PREFIX:-wineprefix-${_locale%%.*}}; fi
export WINEPREFIX="$_root/build/$_prefix"
# The prefix links Desktop and friends to $HOME: a home of its own keeps tests out of ours.
if [ "$_prefix" = wineprefix ]; then export HOME="$_root/build/winehome"; else export HOME="$_root/build/$_prefix-home"; fi
# Wine reads LC_ALL even for a locale the host has not generated; LANG only for one it has.
export LANG=zh_CN.UTF-8 LC_ALL=$_locale
export WINEDEBUG=-all
# winemenubuilder would turn every saved shortcut into a menu entry of the host, and
# rewrites the shell folder values while doing so.
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
export WINEARCH=win64
mkdir -p "$HOME"

# An X.Org configuration for its dummy driver, with room for two 1024 x 768 monitors.
_write_xorg_dummy_conf() {
  cat > "$1" <<'CONF'
Section "Device"
  Identifier "dummy"
  Driver "dummy"
  VideoRam 65536
EndSection
Section "Monitor"
  Identifier "monitor"
  HorizSync 5.0-1000.0
  VertRefresh 5.0-200.0
EndSection
Section "Screen"
  Identifier "screen"
  Device "dummy"
  Monitor "monitor"
  DefaultDepth 24
  SubSection "Display"
    Depth 24
    Virtual 2048 768
  EndSubSection
EndSection
CONF
}

# Two outputs side by side, DUMMY1 right of DUMMY0. "left" makes DUMMY1 the primary, so
# that the other monitor lies left of the primary.
_arrange_two_monitors() {
  xrandr --fb 2048x768
  xrandr --addmode DUMMY1 1024x768
  xrandr --output DUMMY0 --mode 1024x768 --pos 0x0
  if [ "$1" = left ]; then
    xrandr --output DUMMY1 --mode 1024x768 --right-of DUMMY0 --primary
  else
    xrandr --output DUMMY1 --mode 1024x768 --right-of DUMMY0 --output DUMMY0 --primary
  fi
  # Without a full query here (which has the server probe its outputs) Wine was seen to
  # find only the primary monitor now and then.
  xrandr --query >/dev/null
}

# Starts a headless X server on the first free display number of the 30 from
# TRELVIX_DISPLAY_FIRST on and waits until it answers; sets DISPLAY and _xvfb_pid. A number
# taken by another server meanwhile is passed over; a server that ends or does not answer
# within 15 s stops the script with its output.
_start_x_server() {
  local first=${TRELVIX_DISPLAY_FIRST:-91} n log
  mkdir -p "$_root/build"
  for n in $(seq "$first" $((first + 29))); do
    if [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ]; then continue; fi
    log="$_root/build/xserver$n.log"
    if [ "${TRELVIX_MONITORS:-one}" = one ]; then
      Xvfb ":$n" -screen 0 1024x768x24 -nolisten tcp >"$log" 2>&1 </dev/null &
    else
      _xorg_conf="$_root/build/xorg-dummy.conf"
      _write_xorg_dummy_conf "$_xorg_conf"
      Xorg ":$n" -config "$_xorg_conf" -noreset -nolisten tcp \
        -logfile "$_root/build/xorg$n.log" >"$log" 2>&1 </dev/null &
    fi
    _xvfb_pid=$!
    for _ in $(seq 1 150); do
      if DISPLAY=":$n" xdpyinfo >/dev/null 2>&1; then
        export DISPLAY=":$n"
        return 0
      fi
      kill -0 "$_xvfb_pid" 2>/dev/null || break
      sleep 0.1
    done
    if kill -0 "$_xvfb_pid" 2>/dev/null; then
      kill "$_xvfb_pid" 2>/dev/null
      echo "wine-env: the X server started on :$n did not answer within 15 s. Its output ($log):" >&2
    else
      _xvfb_pid=""
      # Another server took the number between the check and the start: try the next.
      grep -q 'already active' "$log" && continue
      echo "wine-env: the X server for :$n ended as it started. Its output ($log):" >&2
    fi
    sed 's/^/  /' "$log" >&2
    [ -s "$log" ] || echo "  (nothing)" >&2
    exit 1
  done
  echo "wine-env: no free X display number among :$first to :$((first + 29)): each has a" >&2
  echo "/tmp/.X<n>-lock or /tmp/.X11-unix/X<n>. Set TRELVIX_DISPLAY_FIRST to the first of 30" >&2
  echo "free numbers, or remove the lock files of X servers that are no longer running." >&2
  exit 1
}

_xvfb_pid=""
if [ -z "${DISPLAY:-}" ] || [ "${TRELVIX_HEADLESS:-0}" = 1 ]; then
  _start_x_server
  [ "${TRELVIX_MONITORS:-one}" = one ] || _arrange_two_monitors "$TRELVIX_MONITORS"
fi

# The two-monitor server leaves a work area on each monitor, all but a strip of 24 pixels
# along its right edge and 28 along its bottom, as a panel would (root coordinates, the
# outputs side by side from 0; Wine reads the per-monitor list first, then the one for the
# whole screen). Set before any Wine process, which reads it at start.
if [ -n "$_xvfb_pid" ] && [ "${TRELVIX_MONITORS:-one}" != one ]; then
  xprop -root -f _GTK_WORKAREAS_D0 32c -set _GTK_WORKAREAS_D0 "0, 0, 1000, 740, 1024, 0, 1000, 740"
  xprop -root -f _NET_WORKAREA 32c -set _NET_WORKAREA "0, 0, 2048, 740"
fi

# A wineserver left running by an earlier run that was killed still serves the prefix,
# with the display, desktop and density it read at its start: end it first.
_end_leftover_wineserver() {
  [ -d "$WINEPREFIX" ] || return 0
  if wineserver -k >/dev/null 2>&1; then
    wineserver -w >/dev/null 2>&1
    echo "wine-env: ended the wineserver of $WINEPREFIX that an earlier run left running" >&2
  fi
  return 0
}
_end_leftover_wineserver

# Makes the prefix; stops the script with wineboot's output when that fails.
_make_prefix() {
  local log="$_root/build/$_prefix-wineboot.log" status=0
  rm -rf "$WINEPREFIX"
  wineboot -i >"$log" 2>&1 </dev/null || status=$?
  # Two 1024 x 768 virtual desktops: "Default" for the tests, "shell" (with Wine's
  # taskbar) for looking at the program.
  [ "$status" -ne 0 ] || wine reg add 'HKCU\Software\Wine\Explorer\Desktops' /v Default /d 1024x768 /f >>"$log" 2>&1 || status=$?
  [ "$status" -ne 0 ] || wine reg add 'HKCU\Software\Wine\Explorer\Desktops' /v shell /d 1024x768 /f >>"$log" 2>&1 || status=$?
  wineserver -w
  if [ "$status" -ne 0 ] || [ ! -f "$WINEPREFIX/system.reg" ] || [ ! -f "$WINEPREFIX/user.reg" ] ||
     [ ! -d "$WINEPREFIX/drive_c/windows/system32" ]; then
    echo "wine-env: wineboot could not make the Wine prefix $WINEPREFIX (status $status). Its output ($log):" >&2
    tail -n 30 "$log" | sed 's/^/  /' >&2
    [ -z "$_xvfb_pid" ] || kill "$_xvfb_pid" 2>/dev/null  # the caller has no trap to stop it yet
    exit 1
  fi
  touch "$WINEPREFIX/.trelvix-ready"
}

[ -f "$WINEPREFIX/.trelvix-ready" ] || _make_prefix

# Wine reads a drive's label and serial number from its device. Drive Z: (the whole Unix
# file system) has none named here, so Wine opens the drive's root folder in its place,
# is refused, and says "wine: Read access denied for device \??\Z:\" at every such query:
# each saved shortcut makes one. An empty device gives the same label and serial, quietly.
_name_device_of_drive_z() {
  [ -e "$WINEPREFIX/dosdevices/z::" ] || ln -sfn /dev/null "$WINEPREFIX/dosdevices/z::"
}
_name_device_of_drive_z
# On a system whose code page is not 936, Windows draws Chinese in the program's "MS Sans
# Serif" through font linking. Wine links that face to fonts this machine does not have
# (SimSun and friends): link it to the Chinese font setup.sh installs, as Windows links it
# to its own.
if [ "$_locale" != zh_CN.UTF-8 ] && [ ! -f "$WINEPREFIX/.trelvix-fontlink" ]; then
  wine reg add 'HKLM\Software\Microsoft\Windows NT\CurrentVersion\FontLink\SystemLink' /v 'MS Sans Serif' \
    /t REG_MULTI_SZ /d 'wqy-microhei.ttc,WenQuanYi Micro Hei' /f >/dev/null 2>&1
  wineserver -w
  touch "$WINEPREFIX/.trelvix-fontlink"
fi
# Every plain `wine prog.exe` runs inside the chosen virtual desktop.
if [ "${TRELVIX_MONITORS:-one}" = one ]; then _desktop=${TRELVIX_DESKTOP:-Default}; else _desktop=${TRELVIX_DESKTOP:-none}; fi
if [ "$(cat "$WINEPREFIX/.trelvix-desktop" 2>/dev/null)" != "$_desktop" ]; then
  if [ "$_desktop" = none ]; then
    wine reg delete 'HKCU\Software\Wine\Explorer' /v Desktop /f >/dev/null 2>&1
  else
    wine reg add 'HKCU\Software\Wine\Explorer' /v Desktop /d "$_desktop" /f >/dev/null 2>&1
  fi
  wineserver -w
  echo "$_desktop" > "$WINEPREFIX/.trelvix-desktop"
fi
# The density is read when a wineserver starts, so it is set before ours does.
_dpi=${TRELVIX_DPI:-96}
if [ "$(cat "$WINEPREFIX/.trelvix-dpi" 2>/dev/null || echo 96)" != "$_dpi" ]; then
  wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$_dpi" /f >/dev/null 2>&1
  wineserver -w
  echo "$_dpi" > "$WINEPREFIX/.trelvix-dpi"
fi

# One persistent wineserver; its first process starts Wine's background services, which
# must not inherit a test runner's pipes.
_start_wineserver() {
  wineserver -p >/dev/null 2>&1 </dev/null &
  wine cmd /c exit >/dev/null 2>&1 </dev/null
}
_start_wineserver

# Wine takes a while, now and then a restart of its server, to learn the X server's
# monitors; wait until it reports both.
if [ "${TRELVIX_MONITORS:-one}" != one ] && [ -f "$_root/build/win/WaitForMonitors.exe" ]; then
  for _try in 1 2 3; do
    wine "$_root/build/win/WaitForMonitors.exe" 2 10 && break
    echo "wine-env: Wine sees fewer than two monitors; restarting its server" >&2
    wineserver -k >/dev/null 2>&1; wineserver -w
    _start_wineserver
  done
fi

wine_env_stop() {
  wineserver -k >/dev/null 2>&1 || true
  wineserver -w >/dev/null 2>&1 || true
  [ -n "$_xvfb_pid" ] && kill "$_xvfb_pid" 2>/dev/null || true
}
