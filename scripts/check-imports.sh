#!/usr/bin/env bash
# Fails unless the executable imports Windows system DLLs only (no MinGW runtime DLLs).
set -euo pipefail
exe="$1"
allowed='^(kernel32|user32|gdi32|advapi32|shell32|ole32|oleaut32|imm32|ws2_32|msvcrt|comctl32|shlwapi|uuid)\.dll$'
imports=$(x86_64-w64-mingw32-objdump -p "$exe" | sed -n 's/^\s*DLL Name: //p' | tr 'A-Z' 'a-z' | sort -u)
echo "imports: $(echo $imports)"
[ -n "$imports" ] || { echo "no import table found"; exit 1; }
bad=$(echo "$imports" | grep -v -E "$allowed" || true)
if [ -n "$bad" ]; then echo "not a system DLL: $bad"; exit 1; fi
echo "only system DLLs"
