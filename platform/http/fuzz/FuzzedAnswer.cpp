#include "FuzzedAnswer.h"

#include <algorithm>

#include "platform/http/HttpMessage.h"

namespace {

// The answer the runs stand for, made as it is read: a reader that stops at a limit
// never pays for the rest.
class Runs {
public:
    Runs(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) { startRun(); }

    // Up to size bytes of the answer; 0 at its end.
    std::size_t take(char* buffer, std::size_t size)
    {
        std::size_t given = 0;
        while (given < size && produced_ < maxFuzzedAnswerBytes && at_ + 3 <= size_) {
            if (offset_ == length_ || length_ == 0) {
                offset_ = 0;
                if (++repeat_ >= count_ || length_ == 0) {
                    at_ += 3 + length_;
                    startRun();
                }
                continue;
            }
            std::size_t n = std::min({size - given, length_ - offset_, maxFuzzedAnswerBytes - produced_});
            std::copy_n(data_ + at_ + 3 + offset_, n, buffer + given);
            offset_ += n;
            given += n;
            produced_ += n;
        }
        return given;
    }

private:
    void startRun()
    {
        repeat_ = 0;
        offset_ = 0;
        if (at_ + 3 > size_) return;
        count_ = data_[at_] < 128 ? data_[at_] + 1u : (data_[at_] - 127u) * 1024u;
        length_ = std::min<std::size_t>(data_[at_ + 1] | (data_[at_ + 2] << 8), size_ - at_ - 3);
    }

    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t at_ = 0;  // where the current run starts
    std::size_t count_ = 0, length_ = 0, repeat_ = 0, offset_ = 0;
    std::size_t produced_ = 0;
};

// The answer in reads of the input's sizes, each taking the input's time on a fake clock;
// a read after the deadline raises as the socket's does.
class PacedSource final : public ByteSource {
public:
    PacedSource(const std::uint8_t* pace, std::size_t paces, Runs answer)
        : pace_(pace), paces_(paces), answer_(answer)
    {
    }
    std::size_t read(char* buffer, std::size_t size) override
    {
        if (nowMs_ >= deadlineMs_) throw Error("Read Timeout");
        std::uint8_t p = paces_ ? pace_[reads_++ % paces_] : 63;
        std::size_t piece = (1 + (p & 63u)) * (p & 64u ? 128u : 1u);
        std::size_t n = answer_.take(buffer, std::min(size, piece));
        if (n > 0 && (p & 128u)) nowMs_ += 700;
        return n;
    }
    void limitTo(int milliseconds) override { deadlineMs_ = std::min(deadlineMs_, nowMs_ + milliseconds); }

private:
    const std::uint8_t* pace_;
    std::size_t paces_;
    Runs answer_;
    std::size_t reads_ = 0;
    long long nowMs_ = 0;
    long long deadlineMs_ = fuzzedFetchMs;
};

}  // namespace

FuzzedAnswerRun readFuzzedAnswer(const std::uint8_t* data, std::size_t size)
{
    std::size_t paces = size > 0 ? std::min<std::size_t>(data[0], size - 1) : 0;
    const std::uint8_t* runs = data + (size > 0 ? 1 + paces : 0);
    std::size_t runBytes = size > 0 ? size - 1 - paces : 0;
    PacedSource source(data + (size > 0 ? 1 : 0), paces, Runs(runs, runBytes));
    FuzzedAnswerRun run;
    StringList cookies;
    try {
        HttpAnswer answer = readAnswer(source, cookies);
        run.bodyBytes = answer.body.size();
        run.headers = answer.headers.size();
    } catch (const Error& e) {
        run.error = e.message();
    }
    run.cookies = static_cast<std::size_t>(cookies.count());
    return run;
}
