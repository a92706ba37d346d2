#!/usr/bin/env bash
# Builds the Windows program and its tests (build/win), the natively built pieces with
# sanitizers (build/native) and the fuzz targets (build/fuzz, clang and libFuzzer).
# Only the trees named are built (all three with all, or with none named). It then writes
# build/CTestTestfile.cmake, which takes in the tests of every tree that is configured, so
# that one `ctest --test-dir build` runs them all.
# usage: build.sh [win|native|fuzz|all]...
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
what=" ${*:-all} "
[[ "$what" == *" all "* ]] && what=" win native fuzz "
jobs=$(nproc)
# The loopback build's advertising site; TRELVIX_LOOPBACK_PORT moves it off 18080.
loopback_port=${TRELVIX_LOOPBACK_PORT:-18080}

if [[ "$what" == *" win "* ]]; then
  "$root/scripts/build-libjpeg.sh" "$root/cmake/mingw-w64-x86_64.cmake" "$root/build/third_party"
  cmake -S "$root" -B "$root/build/win" -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake" \
    -DCMAKE_BUILD_TYPE=Release -DTRELVIX_LIBJPEG_DIR="$root/build/third_party/libjpeg" \
    -DTRELVIX_LOOPBACK_SITE="http://127.0.0.1:$loopback_port" >/dev/null
  cmake --build "$root/build/win" -j"$jobs"
fi

if [[ "$what" == *" native "* ]]; then
  cmake -S "$root" -B "$root/build/native" -DCMAKE_CXX_COMPILER=g++ -DCMAKE_C_COMPILER=gcc \
    -DCMAKE_BUILD_TYPE=Debug -DTRELVIX_SANITIZE=ON >/dev/null
  cmake --build "$root/build/native" -j"$jobs"
fi

if [[ "$what" == *" fuzz "* ]]; then
  cmake -S "$root" -B "$root/build/fuzz" -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_C_COMPILER=clang \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTRELVIX_FUZZ=ON -DTRELVIX_TESTS=OFF >/dev/null
  cmake --build "$root/build/fuzz" -j"$jobs" --target http_answer_fuzz
fi

trees=()
for tree in native fuzz win; do
  if [ -f "$root/build/$tree/CTestTestfile.cmake" ]; then trees+=("\"$tree\""); fi
done
{
  echo "# Written by scripts/build.sh: every test of the configured build trees, for one ctest run."
  echo "subdirs(${trees[*]})"
} > "$root/build/CTestTestfile.cmake"
