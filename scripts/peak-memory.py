#!/usr/bin/env python3
"""Watches the Linux processes that run the named .exe files under Wine and, when it is
ended (SIGTERM or SIGINT), prints each one's peak resident memory (VmHWM) as the median
and the largest over the processes seen. A Windows process id is not a Linux one, so the
processes are found by their first argument, which Wine sets to the Windows program's
path, and by their Wine prefix (this script's WINEPREFIX), which keeps out the same
programs run by others on this machine.
usage: WINEPREFIX=... peak-memory.py NAME.exe [NAME.exe ...]"""
import os
import signal
import statistics
import sys
import time

POLL_SECONDS = 0.05
names = [name.lower() for name in sys.argv[1:]]
our_prefix = b"WINEPREFIX=" + os.environ["WINEPREFIX"].encode()
peaks = {name: {} for name in names}  # name -> {Linux pid: largest VmHWM seen, KiB}
stopping = False


def stop(*_):
    global stopping
    stopping = True


def program_of(pid):
    try:
        with open(f"/proc/{pid}/cmdline", "rb") as f:
            first = f.read().split(b"\0")[0]
    except OSError:
        return None
    base = first.decode("utf-8", "replace").replace("\\", "/").rsplit("/", 1)[-1].lower()
    return base if base in peaks and runs_in_our_prefix(pid) else None


def runs_in_our_prefix(pid):
    try:
        with open(f"/proc/{pid}/environ", "rb") as f:
            return our_prefix in f.read().split(b"\0")
    except OSError:
        return False


def peak_kib(pid):
    try:
        with open(f"/proc/{pid}/status") as f:
            for line in f:
                if line.startswith("VmHWM:"):
                    return int(line.split()[1])
    except (OSError, ValueError):
        pass
    return None


signal.signal(signal.SIGTERM, stop)
signal.signal(signal.SIGINT, stop)
while not stopping:
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        name = program_of(entry)
        if name is None:
            continue
        kib = peak_kib(entry)
        if kib is not None:
            peaks[name][entry] = max(kib, peaks[name].get(entry, 0))
    time.sleep(POLL_SECONDS)

print("peak resident memory (VmHWM of the Wine process)")
for name in names:
    values = list(peaks[name].values())
    if not values:
        print(f"  {name:26s} not seen")
        continue
    print(f"  {name:26s} median {statistics.median(values) / 1024:5.1f} MiB   "
          f"largest {max(values) / 1024:5.1f} MiB   ({len(values)} starts)")
