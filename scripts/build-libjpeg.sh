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

# A source entry for the same archive and suite the machine installs from, in an apt
# configuration of our own so the machine's own lists stay as they are.
sed -e 's/^Types: deb$/Types: deb-src/' /etc/apt/sources.list.d/debian.sources \
  > "$apt_dir/sources.list.d/debian-src.sources"
apt_opts=(-o Dir::Etc::SourceList=/dev/null
          -o Dir::Etc::SourceParts="$apt_dir/sources.list.d"
          -o Dir::State::Lists="$apt_dir/lists")
apt-get "${apt_opts[@]}" update -q >/dev/null
(cd "$work" && apt-get "${apt_opts[@]}" source --download-only -q libjpeg-turbo >/dev/null 2>&1)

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
