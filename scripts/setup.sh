#!/usr/bin/env bash
# Installs everything the build and the tests need on a Debian 12 machine, as root, and
# makes the Debian 13 root file system the Wine 10 tests run in (build/debian13-root).
# Safe to run again: it installs only what is missing.
set -euo pipefail

packages=(
  cmake make
  g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64
  wine wine64
  xvfb x11-utils imagemagick xdotool
  xserver-xorg-core xserver-xorg-video-dummy x11-xserver-utils
  fonts-wqy-microhei fonts-wine locales
  googletest
  clang libclang-rt-14-dev
  python3 python3-yaml python3-jsonschema unzip
  debootstrap
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done

if [ ${#missing[@]} -gt 0 ]; then
  echo "setup: installing ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -q
  apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

# Wine takes its ANSI code page from the locale: zh_CN.UTF-8 gives code page 936, the
# program's own; the tests also run with en_US.UTF-8 (1252) and ja_JP.UTF-8 (932).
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
# The tests also run under Wine 10, Debian 13's, in a root file system of its own.
source "$(dirname "$0")/lib/debian13-root.sh"
if [ ! -f "$(dirname "$0")/../build/debian13-root/.trelvix-ready" ]; then
  echo "setup: making the Debian 13 root file system with Wine 10 (build/debian13-root)"
  debian13_root_make "$(cd "$(dirname "$0")/.." && pwd)/build/debian13-root" || exit 1
fi
echo "setup: done"
