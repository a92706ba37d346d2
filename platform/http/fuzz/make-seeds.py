#!/usr/bin/env python3
"""Writes the fuzz run's seeds in the input form of FuzzedAnswer.h: answers a server may
give, each as runs of repeated bytes, and inputs that reach each limit of the reader and
its deadlines in a few hundred bytes. Raw answers given as files are taken in too.
usage: make-seeds.py OUT_FOLDER [RAW_ANSWER ...]"""
import os
import sys


def runs(parts):
    """parts: (bytes, times) pairs; times up to 128 exactly, else a multiple of 1024."""
    out = bytearray()
    for data, times in parts:
        if times <= 128:
            count = times - 1
        else:
            assert times % 1024 == 0 and times // 1024 <= 128
            count = 127 + times // 1024
        out += bytes([count, len(data) & 0xFF, len(data) >> 8]) + data
    return bytes(out)


def seed(parts, pace=b""):
    return bytes([len(pace)]) + pace + runs(parts)


def compressed(raw):
    """A raw answer as runs: at each place the unit of up to 1100 bytes that repeats most
    often right there is folded (up to 128 times a run); other bytes go as they are."""
    parts, literal, at = [], b"", 0
    while at < len(raw):
        best_unit, best_times = 0, 1
        for unit in range(1, min(1100, len(raw) - at) + 1):
            piece, times = raw[at:at + unit], 1
            while times < 128 and raw[at + times * unit:at + (times + 1) * unit] == piece:
                times += 1
            if times >= 3 and times * unit > best_times * best_unit:
                best_unit, best_times = unit, times
        if best_unit:
            if literal:
                parts.append((literal, 1))
                literal = b""
            parts.append((raw[at:at + best_unit], best_times))
            at += best_unit * best_times
        else:
            literal += raw[at:at + 1]
            at += 1
    if literal:
        parts.append((literal, 1))
    return seed(parts)


OK = b"HTTP/1.1 200 OK\r\n"
SLOW = b"\x80"  # every read 1 byte, 700 ms each
LIMITS = {
    # 70 header lines of 1000 bytes: past 64 KiB well before past 256 lines.
    "limit-header-bytes": seed([(OK, 1), (b"X-Pad: " + b"p" * 991 + b"\r\n", 70), (b"\r\n", 1)]),
    "limit-header-lines": seed([(OK, 1), (b"a:\r\n", 128), (b"a:\r\n", 128), (b"a:\r\n", 44), (b"\r\n", 1)]),
    "limit-line-length": seed([(OK, 1), (b"X-Long: ", 1), (b"a" * 250, 70), (b"\r\n\r\n", 1)]),
    "limit-body-size": seed([(OK, 1), (b"\r\n", 1), (b"z" * 250, 5 * 1024)], pace=b"\x7f"),
    # Five chunks of 256 000 bytes each: past 1 MiB in all.
    "limit-chunk-body-size": seed([(OK, 1), (b"Transfer-Encoding: chunked\r\n\r\n", 1)] +
                                  [(b"3e800\r\n", 1), (b"c" * 250, 1024), (b"\r\n", 1)] * 5, pace=b"\x7f"),
    "limit-read-deadline": seed([(OK, 1), (b"Content-Length: 100\r\n\r\n", 1), (b"b", 100)], pace=SLOW),
    # The status and headers at once, then a byte every 700 ms: past the error body's 2 s.
    "limit-error-body-deadline": seed([(b"HTTP/1.1 404 Not Found\r\n\r\n", 1), (b"n", 100)],
                                      pace=b"\x1a" + b"\x80" * 8),
}


def main():
    out = sys.argv[1]
    os.makedirs(out, exist_ok=True)
    for name, data in LIMITS.items():
        with open(os.path.join(out, name), "wb") as f:
            f.write(data)
    for path in sys.argv[2:]:
        with open(path, "rb") as f:
            raw = f.read()
        with open(os.path.join(out, os.path.basename(path)), "wb") as f:
            f.write(compressed(raw))


main()
