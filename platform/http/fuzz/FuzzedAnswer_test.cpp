// The fuzz run's seeds (written by make-seeds.py) reach every limit of the answer reader
// and its deadlines within the run's input size, so the fuzzer starts from each of them.
#include "platform/http/fuzz/FuzzedAnswer.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

std::vector<std::uint8_t> seedBytes(const std::string& name)
{
    std::ifstream file(std::string(TRELVIX_FUZZ_SEEDS) + "/" + name, std::ios::binary);
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(file), {});
}

constexpr std::size_t fuzzInputLimit = 8192;  // the fuzz run's -max_len

}  // namespace

TEST(FuzzSeeds, ReachEveryLimitAndDeadlineWithinTheInputSize)
{
    const std::pair<const char*, const char*> cases[] = {
        {"limit-header-bytes", "Response headers exceed 65536 bytes"},
        {"limit-header-lines", "Response headers exceed 256 lines"},
        {"limit-line-length", "Max line length exceeded."},
        {"limit-body-size", "Response body exceeds 1048576 bytes"},
        {"limit-chunk-body-size", "Response body exceeds 1048576 bytes"},
        {"limit-read-deadline", "Read Timeout"},
        {"limit-error-body-deadline", "Read Timeout"},
        // Answers a server gives, as runs.
        {"chunked", ""},
        {"continue-flood", "Response headers exceed 256 lines"},
    };
    for (const auto& [name, error] : cases) {
        std::vector<std::uint8_t> input = seedBytes(name);
        ASSERT_FALSE(input.empty()) << name;
        EXPECT_LE(input.size(), fuzzInputLimit) << name;
        EXPECT_EQ(readFuzzedAnswer(input.data(), input.size()).error, error) << name;
    }
}

// The error answer's body has 2 s of the fetch's 5: paced at 700 ms a read, the same
// body is cut off after an error status, and read whole after a success.
TEST(FuzzSeeds, TheErrorBodysDeadlineIsShorterThanTheFetchs)
{
    auto paced = [](const std::string& status) {
        std::vector<std::uint8_t> input{1, 0x80 | 15};  // reads of 16 bytes, 700 ms each
        std::string answer = status + "\r\n\r\n" + std::string(80, 'b');  // the body until closed
        input.push_back(0);
        input.push_back(static_cast<std::uint8_t>(answer.size()));
        input.push_back(0);
        input.insert(input.end(), answer.begin(), answer.end());
        return readFuzzedAnswer(input.data(), input.size());
    };
    EXPECT_EQ(paced("HTTP/1.1 200 OK").error, "") << "7 reads: 4.9 s of the 5";
    EXPECT_EQ(paced("HTTP/1.1 200 OK").bodyBytes, 80u);
    EXPECT_EQ(paced("HTTP/1.1 404 Not Found").error, "Read Timeout");
}
