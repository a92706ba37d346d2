// Copying what the overlay shows: the lines as drawn, for pasting a handle or a class
// name instead of retyping it; and the details block of the window they describe.
#pragma once

#include "platform/ui/BoundedWorker.h"

class Overlay;
namespace ui {
class Form;
}  // namespace ui

// Puts the lines the overlay shows now on the clipboard, CR LF between them, on behalf of
// owner. With nothing shown (hidden, parked, no face yet), or when another program keeps
// the clipboard open, the clipboard stays as it was; nothing is reported.
void copyDescription(const Overlay* overlay, const ui::Form& owner);

// How long the accessibility questions of one press may take in all.
constexpr unsigned accessibleElementTimeMs = 500;

// Puts the details block of the window the overlay describes on the clipboard: the lines
// the overlay shows, then what the window system and the accessibility interface say of
// the window and the point under the pointer, read when the key is pressed. The same
// rules: nothing shown, or the clipboard kept open elsewhere, and it stays.
// The accessible element is asked on a worker thread, since every such question is a
// call into the window's own program: the block goes on the clipboard once it has
// answered, or when accessibleElementTimeMs are up, saying there was no answer. While
// an earlier question still waits (a hung program), a press copies at once with no
// answer; the press before it then copies nothing, so the last press's block is the one
// on the clipboard.
class DetailsCopy {
public:
    void press(const Overlay* overlay, const ui::Form& owner);
    // An earlier question still runs (also past its time): a press now copies at once.
    bool busy() const { return accessibility_.busy(); }

private:
    ui::BoundedWorker accessibility_;
    unsigned presses_ = 0;
};
