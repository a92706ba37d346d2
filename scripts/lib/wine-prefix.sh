# The Wine prefixes of the project, under build/. Functions only; each one that can fail
# says why on stderr and returns non-zero.
#   wine_prefix_environment DIR LOCALE   exports what every Wine command of the prefix
#                                        needs: WINEPREFIX, a HOME of its own, the locale
#   wine_prefix_prepare LOCALE DESKTOP DPI
#                                        makes the prefix when it is not there yet and sets
#                                        its virtual desktop (Default, shell or none) and
#                                        its screen density; no wineserver may run for it

wine_prefix_environment() {  # dir locale
  export WINEPREFIX=$1
  # The prefix links Desktop and friends to $HOME: a home of its own keeps tests out of ours.
  export HOME=$1-home
  # Wine takes the system's ANSI code page from the locale: zh_CN.UTF-8 gives 936, en_US
  # 1252, ja_JP 932. It reads LC_ALL even for a locale the host has not generated, LANG
  # only for one it has. Bash takes the locale up itself as LC_ALL is set, and warns on
  # the console when it cannot: the locale is not generated, or was generated after this
  # shell started (as setup.sh does on a fresh machine). Wine needs only the name.
  export LANG=zh_CN.UTF-8 LC_ALL=$2 2>/dev/null
  export WINEDEBUG=-all WINEARCH=win64
  # winemenubuilder would turn every saved shortcut into a menu entry of the host, and
  # rewrites the shell folder values while doing so.
  export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
  mkdir -p "$HOME"
}

# Runs a command that changes the prefix's settings unless the prefix already holds the
# value (its marker file .trelvix-NAME says so), waits until the change is written, and
# records the value. Says which setting failed when the command does.
_wine_prefix_setting() {  # name value command...
  local marker="$WINEPREFIX/.trelvix-$1" log="$WINEPREFIX/.trelvix-$1.log"
  [ "$(cat "$marker" 2>/dev/null)" = "$2" ] && return 0
  if ! "${@:3}" >"$log" 2>&1 </dev/null || ! wineserver -w; then
    echo "wine-prefix: could not set $1 to $2 in $WINEPREFIX. The output ($log):" >&2
    sed 's/^/  /' "$log" >&2
    return 1
  fi
  echo "$2" > "$marker"
}

# Two 1024 x 768 virtual desktops: "Default" for the tests, "shell" (with Wine's taskbar)
# for looking at the program.
_wine_prefix_boot() {
  wineboot -i &&
  wine reg add 'HKCU\Software\Wine\Explorer\Desktops' /v Default /d 1024x768 /f &&
  wine reg add 'HKCU\Software\Wine\Explorer\Desktops' /v shell /d 1024x768 /f
}

# Every plain `wine prog.exe` runs inside this virtual desktop, or straight on the X
# server for "none" (a prefix that never had a desktop has no value to delete).
_wine_prefix_desktop() {  # Default|shell|none
  if [ "$1" = none ]; then
    wine reg delete 'HKCU\Software\Wine\Explorer' /v Desktop /f || true
  else
    wine reg add 'HKCU\Software\Wine\Explorer' /v Desktop /d "$1" /f
  fi
}

# On a system whose code page is not 936, Windows draws Chinese in the program's "MS Sans
# Serif" through font linking. Wine links that face to fonts this machine does not have
# (SimSun and friends): link it to the Chinese font setup.sh installs, as Windows links it
# to its own.
_wine_prefix_font_link() {
  wine reg add 'HKLM\Software\Microsoft\Windows NT\CurrentVersion\FontLink\SystemLink' /v 'MS Sans Serif' \
    /t REG_MULTI_SZ /d 'wqy-microhei.ttc,WenQuanYi Micro Hei' /f
}

# The density is read when a wineserver starts, so it is set before one does.
_wine_prefix_density() {  # dpi
  wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$1" /f
}

wine_prefix_prepare() {  # locale desktop dpi
  if [ ! -f "$WINEPREFIX/.trelvix-ready" ]; then
    rm -rf "$WINEPREFIX"
    mkdir -p "$WINEPREFIX"
    _wine_prefix_setting ready yes _wine_prefix_boot || return 1
    # The registry files are written as the wineserver ends.
    if [ ! -f "$WINEPREFIX/system.reg" ] || [ ! -f "$WINEPREFIX/user.reg" ] ||
       [ ! -d "$WINEPREFIX/drive_c/windows/system32" ]; then
      rm -f "$WINEPREFIX/.trelvix-ready"
      echo "wine-prefix: wineboot left $WINEPREFIX without its registry or system folder" >&2
      return 1
    fi
  fi
  # Wine reads a drive's label and serial number from its device. Drive Z: (the whole Unix
  # file system) has none named, so Wine opens the drive's root folder in its place, is
  # refused, and says "wine: Read access denied for device \??\Z:\" at every such query:
  # each saved shortcut makes one. An empty device gives the same label and serial, quietly.
  [ -e "$WINEPREFIX/dosdevices/z::" ] || ln -sfn /dev/null "$WINEPREFIX/dosdevices/z::"
  if [ "$1" != zh_CN.UTF-8 ]; then
    _wine_prefix_setting fontlink wqy-microhei _wine_prefix_font_link || return 1
  fi
  _wine_prefix_setting desktop "$2" _wine_prefix_desktop "$2" || return 1
  _wine_prefix_setting dpi "$3" _wine_prefix_density "$3"
}
