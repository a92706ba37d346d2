#!/usr/bin/env bash
# Installs what is missing, builds, and starts Trelvix.exe under Wine in a Windows-like
# virtual desktop. With no display it starts a headless X server, waits for the main
# window, saves build/screenshot.png and stops.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/setup.sh"
bash "$root/scripts/build.sh" win

headless=0
[ -z "${DISPLAY:-}" ] && headless=1
export TRELVIX_DESKTOP=shell  # the desktop with Wine's taskbar
source "$root/scripts/wine-env.sh"
trap wine_env_stop EXIT
exe="$root/build/win/Trelvix.exe"
if [ "$headless" = 0 ]; then
  wine "$exe"
  exit 0
fi

wine "$exe" >/dev/null 2>&1 &
app=$!
if wine "$root/build/win/WaitForWindow.exe" TForm1 Trelvix 60; then
  import -display "$DISPLAY" -window root "$root/build/screenshot.png"
  echo "screenshot: $root/build/screenshot.png"
else
  echo "the main window did not appear" >&2
  exit 1
fi
kill "$app" 2>/dev/null || true
