#!/usr/bin/env bash
# Installs what is missing, builds, and starts the program under Wine in a Windows-like
# virtual desktop (with taskbar), together with a sample advertising site on loopback so
# that the banner plays: the run uses Trelvix-loopback.exe, the build of Trelvix.exe
# whose advertising sites point at that site. With no display it starts a headless X
# server, waits for the main window, saves build/screenshot.png, starts Notepad beside it,
# switches tracking on with the pointer resting on Notepad's text, saves
# build/screenshot-overlay.png, then both cropped to the windows (build/screenshot-main-
# window-cropped.png, build/screenshot-overlay-cropped.png: the README's pictures), and stops.
# TRELVIX_DPI=120 or 144 runs it at that screen density, in a prefix of its own
# (build/wineprefix-<dpi>), and names the screenshots screenshot-<dpi>*.png.
# TRELVIX_LOCALE=en_US.UTF-8 (code page 1252) or ja_JP.UTF-8 (932) runs it on a system
# of that code page, in a prefix of its own, and names the screenshots
# screenshot-en_US*.png or screenshot-ja_JP*.png.
# Prints its steps on the console; setup's and the build's whole output go to build/logs/.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
source "$root/scripts/lib/checkout-lock.sh"
source "$root/scripts/lib/loopback-port.sh"
source "$root/scripts/lib/sample-site.sh"
source "$root/scripts/lib/steps.sh"
source "$root/scripts/lib/wine-session.sh"
checkout_lock_take || exit 1
loopback_port_check_free "${TRELVIX_LOOPBACK_PORT:-18080}" || exit 1
shots="$root/build/screenshot"
[ "${TRELVIX_DPI:-96}" = 96 ] || shots="$shots-$TRELVIX_DPI"
[ "${TRELVIX_LOCALE:-zh_CN.UTF-8}" = zh_CN.UTF-8 ] || shots="$shots-${TRELVIX_LOCALE%%.*}"
run_step setup "$root/build/logs/setup.log" bash "$root/scripts/setup.sh" win wine
run_step build "$root/build/logs/build-win.log" bash "$root/scripts/build.sh" win

headless=0
[ -z "${DISPLAY:-}" ] && headless=1
echo "== Wine session (the desktop with Wine's taskbar)"
# Called as a condition, so that the session's own checks decide, not `set -e`.
wine_session_up run || exit 1
trap 'wine_session_down run || true' EXIT
sample_site_start "${TRELVIX_LOOPBACK_PORT:-18080}" || exit 1
site=$sample_site_pid
trap 'kill $site 2>/dev/null; wine_session_down run || true' EXIT
exe="$root/build/win/Trelvix-loopback.exe"

if [ "$headless" = 0 ]; then
  wine "$exe"
  exit 0
fi

wine "$exe" >/dev/null 2>&1 &
app=$!
if ! wine "$root/build/win/WaitForWindow.exe" TForm1 Trelvix 60; then
  echo "the main window did not appear" >&2
  exit 1
fi
sleep 2.5  # into the banner's flashing phase
import -display "$DISPLAY" -window root "$shots.png"
echo "screenshot: $shots.png"

# Another program for the overlay to describe: Notepad with one line of text.
sample="$root/build/notepad-sample.txt"
printf '\xef\xbb\xbf%s' "另一个程序的窗口：记事本" >"$sample"
wine notepad.exe "$(winepath -w "$sample")" >/dev/null 2>&1 &
notepad=$!
if ! crops=$(wine "$root/build/win/ShowOverlay.exe" | tr -d '\r'); then
  echo "the overlay did not appear" >&2
  exit 1
fi
import -display "$DISPLAY" -window root "$shots-overlay.png"
echo "screenshot: $shots-overlay.png"
# The same two, cropped to what matters: the pictures at the top of the README.
convert "$shots.png" -crop "$(sed -n 1p <<<"$crops")" +repage "$shots-main-window-cropped.png"
convert "$shots-overlay.png" -crop "$(sed -n 2p <<<"$crops")" +repage "$shots-overlay-cropped.png"
echo "cropped: $shots-main-window-cropped.png $shots-overlay-cropped.png"
kill "$notepad" "$app" 2>/dev/null || true
