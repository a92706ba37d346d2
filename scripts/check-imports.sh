#!/usr/bin/env bash
# Fails unless the executable imports only DLLs the system protects (its known DLLs,
# always loaded from the system folder, never from the program's folder), and keeps the
# flags it carries: ASLR with high-entropy addresses, and no execution of data.
set -euo pipefail
exe="$1"
# Windows' KnownDLLs (HKLM\System\CurrentControlSet\Control\Session Manager\KnownDLLs)
# that a program like this may import; oleacc, comctl32 and the like are not among them.
allowed='^(kernel32|user32|gdi32|advapi32|shell32|ole32|oleaut32|imm32|ws2_32|msvcrt|shlwapi|comdlg32|combase|rpcrt4|sechost|psapi|normaliz|nsi|setupapi|wldap32|imagehlp|clbcatq|coml2|difxapi|gdiplus|msctf|shcore)\.dll$'
imports=$(x86_64-w64-mingw32-objdump -p "$exe" | sed -n 's/^\s*DLL Name: //p' | tr 'A-Z' 'a-z' | sort -u)
echo "imports: $(echo $imports)"
[ -n "$imports" ] || { echo "no import table found"; exit 1; }
bad=$(echo "$imports" | grep -v -E "$allowed" || true)
if [ -n "$bad" ]; then echo "not a system DLL: $bad"; exit 1; fi
echo "only system DLLs"
headers=$(x86_64-w64-mingw32-objdump -p "$exe")
for flag in HIGH_ENTROPY_VA DYNAMIC_BASE NX_COMPAT; do
  grep -qE "^[[:space:]]+$flag\$" <<<"$headers" || { echo "missing $flag"; exit 1; }
done
echo "flags: HIGH_ENTROPY_VA DYNAMIC_BASE NX_COMPAT"
