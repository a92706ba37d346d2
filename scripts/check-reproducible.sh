#!/usr/bin/env bash
# Fails unless the executable is what any build of these sources gives: its PE time stamp
# is the sources' own (SOURCE_DATE_EPOCH when set, else the last commit's time, else 0),
# and it holds no path of the machine that built it (the source and build folders, the
# home folder), in single-byte or in UTF-16 form.
# usage: check-reproducible.sh EXE SOURCE_DIR BUILD_DIR
set -euo pipefail
exe="$1"
src="$2"
build="$3"
if [ -n "${SOURCE_DATE_EPOCH:-}" ]; then
  expected=$SOURCE_DATE_EPOCH
else
  expected=$(git -C "$src" log -1 --format=%ct 2>/dev/null || echo 0)
fi
python3 - "$exe" "$expected" "$src" "$build" "$(realpath "$src")" "$(realpath "$build")" "${HOME:-}" <<'PY'
import struct, sys
exe, expected, paths = sys.argv[1], int(sys.argv[2]), sys.argv[3:]
data = open(exe, "rb").read()
pe = struct.unpack_from("<I", data, 0x3C)[0]
if data[pe:pe + 4] != b"PE\0\0":
    sys.exit("%s: not a PE file" % exe)
stamp = struct.unpack_from("<I", data, pe + 8)[0]
print("PE time stamp: %d (the sources': %d)" % (stamp, expected))
failed = stamp != expected
if failed:
    print("the time stamp is not the sources' one: build again from this commit")
for path in sorted({p.rstrip("/") for p in paths if len(p.rstrip("/")) > 1}):
    for form, encoded in (("", path.encode()), (" (UTF-16)", path.encode("utf-16-le"))):
        at = data.find(encoded)
        if at >= 0:
            print("holds the build machine's path %s%s at offset %#x" % (path, form, at))
            failed = True
if failed:
    sys.exit(1)
print("no path of the build machine")
PY
