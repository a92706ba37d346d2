#!/usr/bin/env bash
# Runs a command with the test DNS server (scripts/test-resolver.py) as the only resolver:
# in a mount namespace of its own, /etc/resolv.conf names that server, and every process
# the command starts, Wine's included, inherits it. Names that begin with "slow-" resolve
# to 127.0.0.1 after 3 s, every other name that is not in /etc/hosts never resolves.
# Needs root (unshare -m). e.g.
#   bash scripts/with-test-resolver.sh bash scripts/wine-test.sh build/win/dns_tests.exe
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
[ "$(id -u)" = 0 ] || { echo "with-test-resolver: needs root (unshare -m)" >&2; exit 2; }
mkdir -p "$root/build"
ready=$(mktemp "$root/build/test-resolver.XXXXXX")
rm -f "$ready"
python3 "$root/scripts/test-resolver.py" "$ready" 1800 &
resolver=$!
trap 'kill $resolver 2>/dev/null || true; rm -f "$ready" "$ready.conf"' EXIT
for _ in $(seq 1 50); do [ -s "$ready" ] && break; kill -0 $resolver 2>/dev/null || break; sleep 0.1; done
[ -s "$ready" ] || { echo "with-test-resolver: the test DNS server did not start" >&2; exit 2; }
echo "nameserver $(cat "$ready")" > "$ready.conf"
unshare -m sh -c 'mount --bind "$0" /etc/resolv.conf && exec "$@"' "$ready.conf" "$@"
