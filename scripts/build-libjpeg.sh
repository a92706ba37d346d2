#!/usr/bin/env bash
# Builds a static libjpeg for the Windows target from Debian's libjpeg-turbo source package.
# Everything lands under build/third_party; a finished build is reused.
# usage: build-libjpeg.sh <toolchain-file> <output-dir>
set -euo pipefail
toolchain=$(realpath "$1")
out=$(realpath -m "$2")
prefix="$out/libjpeg"
[ -f "$prefix/lib/libjpeg.a" ] && [ -f "$prefix/include/jpeglib.h" ] && exit 0

work="$out/libjpeg-src"
apt_dir="$out/apt"
mkdir -p "$work" "$apt_dir/sources.list.d" "$apt_dir/lists/partial"

# Source entries for the archives the machine installs from, in an apt configuration of
# our own so the machine's own lists stay as they are. The machine names them either in
# deb822 files (/etc/apt/sources.list.d/*.sources, as a cloud image or a newer installer
# writes them) or in one-line form (/etc/apt/sources.list and sources.list.d/*.list, as
# an installation from the disc image writes them), with or without deb-src entries; the
# installation disc itself (cdrom:) holds no source packages.
write_source_entries() {  # apt-etc-dir output-dir; prints how many entries it wrote
  local etc=$1 out=$2 f n=0
  rm -f "$out"/*
  for f in "$etc"/sources.list.d/*.sources; do
    [ -f "$f" ] || continue
    grep -qE '^URIs:.*(https?|file|ftp):' "$f" || continue
    sed -E 's/^Types:.*/Types: deb-src/' "$f" > "$out/$(basename "$f")"
    n=$((n + $(grep -cE "^Types:" "$f" || true)))
  done
  for f in "$etc/sources.list" "$etc"/sources.list.d/*.list; do
    [ -f "$f" ] || continue
    sed -nE '/cdrom:/d; s/^[[:space:]]*deb(-src)?[[:space:]]+/deb-src /p' "$f"
  done | sort -u > "$out/machine-src.list"
  n=$((n + $(grep -c . "$out/machine-src.list" || true)))
  echo "$n"
}
apt_etc=/etc/apt
entries=$(write_source_entries "$apt_etc" "$apt_dir/sources.list.d")
if [ "$entries" -eq 0 ]; then
  cdrom=$(grep -lsE '^[[:space:]]*deb[[:space:]].*cdrom:' "$apt_etc/sources.list" "$apt_etc"/sources.list.d/*.list || true)
  echo "libjpeg: no Debian archive to fetch the source package libjpeg-turbo from." >&2
  if [ -n "$cdrom" ]; then
    echo "  $cdrom names only the installation disc (cdrom:), which holds no source packages." >&2
  else
    echo "  Neither $apt_etc/sources.list nor $apt_etc/sources.list.d/ names a package archive." >&2
  fi
  echo "  Add the archive, e.g. this line to $apt_etc/sources.list, and run again:" >&2
  echo "    deb http://deb.debian.org/debian $(. /etc/os-release 2>/dev/null; echo "${VERSION_CODENAME:-bookworm}") main" >&2
  exit 1
fi
apt_opts=(-o Dir::Etc::SourceList=/dev/null
          -o Dir::Etc::SourceParts="$apt_dir/sources.list.d"
          -o Dir::State::Lists="$apt_dir/lists")
apt_failed() {  # what log
  echo "libjpeg: $1. apt said:" >&2
  grep -E '^(E|W|Err):' "$2" | sed 's/^/  /' >&2 || tail -n 10 "$2" | sed 's/^/  /' >&2
  echo "  Source entries used (made from $apt_etc):" >&2
  cat "$apt_dir"/sources.list.d/* | grep -E '^(deb-src|URIs|Suites)' | sed 's/^/    /' >&2
  exit 1
}
# apt-get update ends with 0 when an archive could not be read; its output tells.
if ! apt-get "${apt_opts[@]}" update -q >"$out/apt-update.log" 2>&1 ||
   grep -qE '^(Err|E):|Failed to fetch' "$out/apt-update.log"; then
  apt_failed "reading the source package lists from the archive failed" "$out/apt-update.log"
fi
(cd "$work" && apt-get "${apt_opts[@]}" source --download-only -q libjpeg-turbo >"$out/apt-source.log" 2>&1) ||
  apt_failed "fetching the source package libjpeg-turbo failed" "$out/apt-source.log"

tarball=$(ls "$work"/libjpeg-turbo_*.orig.tar.gz | head -n 1)
rm -rf "$work/src" && mkdir -p "$work/src"
tar -xzf "$tarball" -C "$work/src" --strip-components=1

cmake -S "$work/src" -B "$work/build" -G "Unix Makefiles" \
  -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_INSTALL_PREFIX="$prefix" \
  -DWITH_SIMD=OFF -DENABLE_SHARED=OFF -DWITH_TURBOJPEG=OFF -DWITH_JPEG8=OFF >/dev/null
cmake --build "$work/build" -j"$(nproc)" --target jpeg-static >/dev/null
# Only the static library and its four headers are needed; copy them by hand.
mkdir -p "$prefix/lib" "$prefix/include"
cp "$work/src/jpeglib.h" "$work/src/jmorecfg.h" "$work/src/jerror.h" \
   "$work/build/jconfig.h" "$prefix/include/"
cp "$work/build/libjpeg.a" "$prefix/lib/"
echo "libjpeg: built into $prefix"
