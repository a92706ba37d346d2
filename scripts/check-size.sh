#!/usr/bin/env bash
# Fails when the executable carries debug sections or is larger than the limit in bytes.
# usage: check-size.sh EXE LIMIT
set -euo pipefail
exe="$1"
limit="$2"
debug=$(x86_64-w64-mingw32-objdump -h "$exe" | awk '$2 ~ /^\.debug/ {print $2}' | tr '\n' ' ')
size=$(stat -c %s "$exe")
echo "size: $size bytes (limit $limit)"
[ -z "$debug" ] || { echo "debug sections left: $debug"; exit 1; }
[ "$size" -le "$limit" ] || { echo "too large"; exit 1; }
echo "stripped and small enough"
