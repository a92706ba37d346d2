#!/usr/bin/env bash
# Makes the Debian 13 root file system with Wine 10 that the Wine 10 tests run in
# (build/debian13-root), as root, unless it is made already. scripts/test.sh calls it
# before CTest runs, when the run takes in the wine10 stage: it takes minutes and 1.8 GB,
# more than a stage's set-up may take, and nothing else uses it.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
source "$root/scripts/lib/packages.sh"
source "$root/scripts/lib/debian13-root.sh"
if [ -f "$root/build/debian13-root/.trelvix-ready" ]; then
  echo "debian13-root: made already (build/debian13-root)"
  exit 0
fi
packages_install debootstrap || exit 1
echo "debian13-root: making the Debian 13 root file system with Wine 10 (build/debian13-root)"
debian13_root_make "$root/build/debian13-root" || exit 1
