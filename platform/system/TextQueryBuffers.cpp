#include "TextQueryBuffers.h"

#include <algorithm>
#include <utility>

namespace {
constexpr wchar_t unstored = L'\xFFFF';
}  // namespace

TextQueryBuffers::TextQueryBuffers(std::size_t characters, HasEnded hasEnded)
    : characters_(characters), hasEnded_(std::move(hasEnded)), shared_(newBuffer())
{
}

TextQueryBuffers::Buffer TextQueryBuffers::newBuffer() const { return std::make_unique<wchar_t[]>(characters_); }

wchar_t* TextQueryBuffers::forOwnThread(ThreadId thread)
{
    if (auto found = ownThreads_.find(thread); found != ownThreads_.end()) return found->second.get();
    // Dropped before the new entry exists: the thread asked about may itself count as
    // ended (the system no longer opens it), and its new buffer must not go with them.
    std::erase_if(ownThreads_, [this](const auto& entry) { return hasEnded_(entry.first); });
    return ownThreads_.emplace(thread, newBuffer()).first->second.get();
}

void markUnstored(wchar_t* buffer, std::size_t room) { std::fill(buffer, buffer + room, unstored); }

StoredCharacters readStored(const wchar_t* buffer, std::size_t room)
{
    if (room == 0) return {};
    std::size_t n = 0;
    while (n + 1 < room && buffer[n] != L'\0' && buffer[n] != unstored) ++n;
    return {std::wstring(buffer, n), n + 1 == room || buffer[n] == L'\0'};
}
