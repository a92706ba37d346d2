// A test seam: only tests include a ...Seam.h, and everything in one is in namespace
// seams, so a reader sees at once what exists only for them.
#pragma once

namespace seams {

// While it lives, the memory for the clipboard's text cannot be had: the copy raises
// out of memory while the clipboard is open.
class RefuseClipboardMemory {
public:
    RefuseClipboardMemory();
    ~RefuseClipboardMemory();
    RefuseClipboardMemory(const RefuseClipboardMemory&) = delete;
    RefuseClipboardMemory& operator=(const RefuseClipboardMemory&) = delete;
};

}  // namespace seams
