#!/usr/bin/env python3
"""A DNS server on loopback for the name lookup tests, on UDP port 53 of the first free
address from 127.0.0.77 on: it answers names that begin with "slow-" after SLOW_SECONDS
with the address 127.0.0.1 (and no record of any other type), and never answers any
other name, as a resolver that is down.

usage: test-resolver.py READY_FILE [LIFETIME_SECONDS]
The address is written to READY_FILE once the server listens; it ends after
LIFETIME_SECONDS (default 1800) or when killed.
"""
import socket
import struct
import sys
import threading
import time

SLOW_SECONDS = 3.0
ANSWER_ADDRESS = "127.0.0.1"


def bind_free_address():
    for last in range(77, 100):
        address = f"127.0.0.{last}"
        s = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
        try:
            s.bind((address, 53))
            return s, address
        except OSError:
            s.close()
    sys.exit("test-resolver: UDP port 53 is taken on 127.0.0.77 to 127.0.0.99")


def question_of(query):
    """The first question's name (lower case), its type, and where the question ends."""
    labels, at = [], 12
    while at < len(query):
        length = query[at]
        at += 1
        if length == 0:
            break
        labels.append(query[at:at + length].decode("ascii", "replace"))
        at += length
    qtype, = struct.unpack("!H", query[at:at + 2])
    return ".".join(labels).lower(), qtype, at + 4


def answer_to(query):
    name, qtype, end = question_of(query)
    flags = 0x8180  # a response, recursion desired and available, no error
    header = query[:2] + struct.pack("!HHHHH", flags, 1, 1 if qtype == 1 else 0, 0, 0)
    answer = b""
    if qtype == 1:  # A: a pointer to the question's name, class IN, 60 s, four bytes
        answer = struct.pack("!HHHIH", 0xC00C, 1, 1, 60, 4) + socket.inet_aton(ANSWER_ADDRESS)
    return header + query[12:end] + answer


def main():
    ready_file = sys.argv[1]
    lifetime = float(sys.argv[2]) if len(sys.argv) > 2 else 1800.0
    server, address = bind_free_address()
    with open(ready_file, "w") as f:
        f.write(address + "\n")
    end = time.monotonic() + lifetime
    server.settimeout(1.0)
    while time.monotonic() < end:
        try:
            query, client = server.recvfrom(4096)
        except socket.timeout:
            continue
        try:
            name, _, _ = question_of(query)
        except (IndexError, struct.error):
            continue
        if name.startswith("slow-"):
            reply = answer_to(query)
            threading.Timer(SLOW_SECONDS, server.sendto, (reply, client)).start()


if __name__ == "__main__":
    main()
