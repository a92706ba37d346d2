// libFuzzer target: any bytes as a server's answer. The reader may raise errors, but
// must never crash, read out of bounds or grow without bound.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/http/HttpMessage.h"

namespace {

class FuzzSource final : public ByteSource {
public:
    FuzzSource(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    std::size_t read(char* buffer, std::size_t size) override
    {
        if (pos_ == size_) return 0;
        // The first byte picks how the answer is cut into reads.
        std::size_t piece = 1 + (size_ > 0 ? data_[0] % 64 : 0);
        std::size_t n = std::min({size, size_ - pos_, piece});
        for (std::size_t i = 0; i < n; ++i) buffer[i] = static_cast<char>(data_[pos_ + i]);
        pos_ += n;
        return n;
    }
    void limitTo(int) override {}

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t pos_ = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzSource source(data, size);
    StringList cookies;
    try {
        HttpAnswer answer = readAnswer(source, cookies);
        if (answer.body.size() > maxBodyBytes) __builtin_trap();
        if (answer.headers.size() > maxHeaderLines) __builtin_trap();
    } catch (const Error&) {
    }
    // Cookies come from the headers of a complete answer only.
    if (static_cast<std::size_t>(cookies.count()) > maxHeaderLines) __builtin_trap();
    return 0;
}
