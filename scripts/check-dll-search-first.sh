#!/usr/bin/env bash
# Fails unless the program's entry restricts the DLL search to the system folder before
# it sets up COM and sockets (each of which loads DLLs): Wine's relay trace of those three
# calls, at the start of the given build (the date-window one, which fetches and saves
# nothing), gives their order. Runs in the Wine environment of the test stage.
# usage: check-dll-search-first.sh PROGRAM.exe
set -uo pipefail
exe="$1"
trace=$(mktemp)
trap 'rm -f "$trace"; wine reg delete "HKCU\\Software\\Wine\\Debug" /v RelayInclude /f >/dev/null 2>&1' EXIT
wine reg add 'HKCU\Software\Wine\Debug' /v RelayInclude /d 'SetDefaultDllDirectories;CoInitializeEx;WSAStartup' \
  /f >/dev/null 2>&1 || { echo "cannot set the relay list"; exit 1; }
WINEDEBUG=+relay wine "$exe" >/dev/null 2>"$trace" &
program=$!
for _ in $(seq 1 200); do  # until the start-up has set up sockets, at most 20 s
  grep -q '\.WSAStartup(' "$trace" && break
  sleep 0.1
done
kill "$program" 2>/dev/null; wait "$program" 2>/dev/null
calls=$(grep -oE '^[0-9a-f]+:Call [A-Za-z0-9_]+\.(SetDefaultDllDirectories|CoInitializeEx|WSAStartup)\([^)]*\)' "$trace" |
  sed -E 's/^[0-9a-f]+:Call //')
echo "$calls" | head -n 5
first=$(echo "$calls" | head -n 1)
case "$first" in
  *.SetDefaultDllDirectories\(00000800\)) echo "the search is restricted to the system folder first" ;;
  "") echo "no call traced"; exit 1 ;;
  *) echo "not first: the first of the calls is $first"; exit 1 ;;
esac
echo "$calls" | grep -q 'CoInitializeEx' || { echo "COM was not seen being set up after it"; exit 1; }
