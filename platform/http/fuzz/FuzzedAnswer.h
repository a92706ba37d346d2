// What the fuzzer's bytes stand for: how a server cuts its answer into reads, how much
// time each read takes, and the answer itself in runs of repeated bytes, so that a few
// KiB of input reach the reader's every limit (a 64 KiB header section, a 16 KiB line, a
// body past 1 MiB) and its deadlines. No Windows header here.
//
// Input: byte 0 is the number n of pace bytes that follow; read i takes pace byte
// i mod n (every read is 64 bytes when n is 0). A pace byte p reads 1 + (p & 63) bytes,
// times 128 when p & 64 is set, and takes 700 ms when p & 128 is set, no time else. Then
// runs, each a count byte c, a length l in two bytes (low byte first) and l bytes: the l
// bytes c + 1 times for c below 128, (c - 127) * 1024 times from 128 on. The answer stops
// growing at 2 MiB.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/Text.h"

constexpr std::size_t maxFuzzedAnswerBytes = 2 * 1024 * 1024;
// The fetch's whole time, from which an error answer's body gets at most errorBodyMs.
constexpr int fuzzedFetchMs = 5000;

struct FuzzedAnswerRun {
    Text error;  // the message raised, empty when the answer was taken
    std::size_t bodyBytes = 0;
    std::size_t headers = 0;
    std::size_t cookies = 0;
};

// Reads the answer the input stands for, as the client reads one from a socket whose
// reads end with "Read Timeout" once the fake clock passes the deadline.
FuzzedAnswerRun readFuzzedAnswer(const std::uint8_t* data, std::size_t size);
