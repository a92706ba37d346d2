// Copying the details block of the window the overlay describes: what automation scripts
// and bug reports ask for, read when the key is pressed.
#pragma once

#include "platform/ui/BoundedWorker.h"

class Overlay;
namespace ui {
class Form;
}  // namespace ui

// How long the questions into the window's program (the accessibility questions) of one
// press may take in all.
constexpr unsigned accessibleElementTimeMs = 500;

// Puts the details block of the window the overlay describes on the clipboard: the lines
// the overlay shows, then what the window system and the accessibility interface say of
// the window and the point under the pointer, read when the key is pressed. The same
// rules: nothing shown, or the clipboard kept open elsewhere, and it stays.
// A press asks in two parts (see ui::BoundedWorker): the window system's questions (the
// facts and the ClassNN walk, which can take seconds among many thousand windows) on a
// worker of their own, which the block always waits for; and the accessibility questions,
// each a call into the window's own program, within accessibleElementTimeMs. The block
// goes on the clipboard once both are settled: the element, or `(无响应)` when its time
// was up or its program already has a question stuck (then at once, and nobody is asked),
// or `(未询问)` when questions stuck in other programs hold every place. Only the last
// press's block goes on the clipboard: a press still waiting when the next one comes
// copies nothing. The main window's thread waits for none of it.
class DetailsCopy {
public:
    void press(const Overlay* overlay, const ui::Form& owner);
    // A question holds a place: it still runs (also past its time) and its program lives.
    bool busy() const { return worker_.busy(); }

private:
    ui::BoundedWorker worker_{accessibleElementTimeMs};
};
