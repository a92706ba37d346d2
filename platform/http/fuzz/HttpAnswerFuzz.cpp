// libFuzzer target: any bytes as a server's answer, cut into reads and paced in time as
// the input says (FuzzedAnswer.h). The reader may raise errors, but must never crash,
// read out of bounds or grow without bound.
#include <cstddef>
#include <cstdint>

#include "FuzzedAnswer.h"
#include "platform/http/HttpMessage.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzedAnswerRun run = readFuzzedAnswer(data, size);
    if (run.bodyBytes > maxBodyBytes) __builtin_trap();
    if (run.headers > maxHeaderLines) __builtin_trap();
    // Cookies come from the headers of an answer whose header section was within bounds.
    if (run.cookies > maxHeaderLines) __builtin_trap();
    return 0;
}
