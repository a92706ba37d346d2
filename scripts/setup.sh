#!/usr/bin/env bash
# Installs what the builds and the tests need on a Debian 12 machine, as root: only the
# parts named (all of them when none is), so that a command installs only what it uses.
#   native    the natively built pieces under the sanitizers (build/native)
#   fuzz      the fuzz targets (clang and libFuzzer, build/fuzz)
#   win       the Windows program and its tests (MinGW-w64, build/win) and the checks of
#             the shipped executable
#   wine      Wine 8, the X servers, the fonts and the locales the sessions run in
#   release   what the release and its check use (Python's YAML and JSON Schema, unzip)
# The Debian 13 root file system of the Wine 10 tests is made by
# scripts/make-debian13-root.sh, which only scripts/test.sh calls.
# Safe to run again: it installs only what is missing.
# usage: setup.sh [native|fuzz|win|wine|release]...
set -euo pipefail
source "$(dirname "$0")/lib/packages.sh"

parts=("$@")
[ ${#parts[@]} -gt 0 ] || parts=(native fuzz win wine release)
packages=(cmake make python3)
wine=0
for part in "${parts[@]}"; do
  case "$part" in
    native) packages+=(g++ googletest) ;;
    fuzz) packages+=(clang libclang-rt-14-dev) ;;
    win) packages+=(googletest g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64) ;;
    wine)
      wine=1
      packages+=(wine wine64 xvfb x11-utils imagemagick xdotool xserver-xorg-core
        xserver-xorg-video-dummy x11-xserver-utils fonts-wqy-microhei fonts-wine locales iproute2) ;;
    release) packages+=(python3-yaml python3-jsonschema unzip) ;;
    *) echo "usage: setup.sh [native|fuzz|win|wine|release]..." >&2; exit 2 ;;
  esac
done
packages_install "${packages[@]}" || exit 1

# Wine takes its ANSI code page from the locale: zh_CN.UTF-8 gives code page 936, the
# program's own; the tests also run with en_US.UTF-8 (1252) and ja_JP.UTF-8 (932).
if [ "$wine" = 1 ]; then
  missing_locales=()
  for l in zh_CN en_US ja_JP; do
    locale -a 2>/dev/null | grep -qi "^$l\.utf8$" || missing_locales+=("$l")
  done
  if [ ${#missing_locales[@]} -gt 0 ]; then
    for l in "${missing_locales[@]}"; do
      sed -i "s/^# *\($l.UTF-8 UTF-8\)/\1/" /etc/locale.gen
      grep -q "^$l.UTF-8 UTF-8" /etc/locale.gen || echo "$l.UTF-8 UTF-8" >> /etc/locale.gen
    done
    locale-gen >/dev/null
  fi
fi
echo "setup: done (${parts[*]})"
