#include "TextQueryBuffers.h"

#include <set>

#include <gtest/gtest.h>

namespace {

// Fills the whole buffer, so that a buffer already freed shows under the sanitizers.
void fill(wchar_t* buffer, std::size_t characters)
{
    for (std::size_t i = 0; i < characters; ++i) buffer[i] = L'x';
}

}  // namespace

TEST(TextQueryBuffers, EachThreadOfThisProcessKeepsOneBufferAndOtherProcessesShareOne)
{
    std::set<TextQueryBuffers::ThreadId> ended;
    TextQueryBuffers buffers(64, [&](TextQueryBuffers::ThreadId t) { return ended.count(t) > 0; });
    wchar_t* first = buffers.forOwnThread(1);
    wchar_t* second = buffers.forOwnThread(2);
    EXPECT_NE(first, second);
    EXPECT_NE(first, buffers.forOtherProcesses());
    EXPECT_EQ(buffers.forOwnThread(1), first);  // reused, however often it is asked
    EXPECT_EQ(buffers.forOwnThread(2), second);
    EXPECT_EQ(buffers.held(), 3u);

    ended.insert(1);
    wchar_t* third = buffers.forOwnThread(3);  // the ended thread's buffer goes now
    fill(third, buffers.characters());
    EXPECT_EQ(buffers.held(), 3u);
    EXPECT_EQ(buffers.forOwnThread(2), second);
}

TEST(TextQueryBuffers, AThreadThatCountsAsEndedWhileAskedForTheFirstTimeGetsABufferThatStays)
{
    // The system may refuse to open a thread (it then counts as ended) even while one of
    // its windows is being asked: its new buffer must survive the clean-up.
    TextQueryBuffers buffers(1024, [](TextQueryBuffers::ThreadId) { return true; });
    buffers.forOwnThread(5);
    wchar_t* buffer = buffers.forOwnThread(7);
    fill(buffer, buffers.characters());
    EXPECT_EQ(buffers.forOwnThread(7), buffer);
    EXPECT_EQ(buffers.held(), 2u);  // 5 went when 7 came; 7 stays until another thread comes
}
