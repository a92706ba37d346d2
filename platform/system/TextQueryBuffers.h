// The buffers the window text query hands to the windows it asks. No Windows header
// here: the bookkeeping builds natively too, under the sanitizers.
//
// The system copies the text of a window of another process, so nothing lands in our
// buffer once the wait has ended: one buffer serves all of them. A thread of this
// process that answers only after the wait has ended still writes into the buffer it
// was given; but a thread answers sent messages in order, so by the time it answers a
// later query in time, all its late answers have landed. Each such thread therefore
// keeps one buffer, reused for every query to its windows: however long a hung window
// is asked, no more buffers are held than threads. A thread that has ended writes
// nothing more, and its buffer goes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

class TextQueryBuffers {
public:
    using ThreadId = std::uint32_t;
    using HasEnded = std::function<bool(ThreadId)>;

    TextQueryBuffers(std::size_t characters, HasEnded hasEnded);

    std::size_t characters() const { return characters_; }
    // The buffer for the windows of other processes.
    wchar_t* forOtherProcesses() { return shared_.get(); }
    // The buffer of a thread of this process; a thread asked for the first time gets a
    // new one, after the buffers of the threads that have ended were dropped.
    wchar_t* forOwnThread(ThreadId thread);
    // How many buffers are held, the shared one included.
    std::size_t held() const { return ownThreads_.size() + 1; }

private:
    using Buffer = std::unique_ptr<wchar_t[]>;
    Buffer newBuffer() const;

    std::size_t characters_;
    HasEnded hasEnded_;
    Buffer shared_;
    std::map<ThreadId, Buffer> ownThreads_;
};

// A window stores its text at the start of the buffer it is given and ends it with a
// zero; one that stores nothing leaves the buffer as it was, and a faulty one may stop
// without the zero. So that these can be told apart, the room given to a window is
// marked first with U+FFFF, which is no character: no text holds it.
void markUnstored(wchar_t* buffer, std::size_t room);

// What a window stored in a room marked so: the characters at its start, up to the
// first zero or the first mark left. Its last place is the zero's: a window that fills
// the room, or writes past it, is read to the place before.
struct StoredCharacters {
    std::wstring characters;
    bool ended = false;  // false: no zero after them; the buffer beyond is as it was
};
StoredCharacters readStored(const wchar_t* buffer, std::size_t room);
