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

namespace {

// A marked room of 8 characters in a larger buffer, and what a window wrote into it.
StoredCharacters storedAfter(const std::wstring& written)
{
    wchar_t buffer[16];
    for (wchar_t& c : buffer) c = L'!';  // beyond the room: what earlier answers left
    markUnstored(buffer, 8);
    written.copy(buffer, written.size());
    return readStored(buffer, 8);
}

}  // namespace

TEST(StoredCharacters, TellWhatAWindowStoredFromWhatItLeftAlone)
{
    struct Case {
        const char* what;
        std::wstring written;
        std::wstring characters;
        bool ended;
    };
    const Case cases[] = {
        {"nothing", L"", L"", false},
        {"an empty text", std::wstring(1, L'\0'), L"", true},
        {"a text and its zero", std::wstring(L"ab\0cd", 5), L"ab", true},
        {"a text without its zero", L"ab", L"ab", false},
        {"the room full but for the zero's place", L"abcdefg", L"abcdefg", true},
        {"past the room", L"abcdefghijkl", L"abcdefg", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        StoredCharacters stored = storedAfter(c.written);
        EXPECT_EQ(stored.characters, c.characters);
        EXPECT_EQ(stored.ended, c.ended);
    }
}
