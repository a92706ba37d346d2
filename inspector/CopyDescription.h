// Copying what the overlay shows: the lines as drawn, for pasting a handle or a class
// name instead of retyping it. The details block is DetailsCopy's.
#pragma once

class Overlay;
namespace ui {
class Form;
}  // namespace ui

// Puts the lines the overlay shows now on the clipboard, CR LF between them, on behalf of
// owner. With nothing shown (hidden, parked, no face yet), or when another program keeps
// the clipboard open, the clipboard stays as it was; nothing is reported.
void copyDescription(const Overlay* overlay, const ui::Form& owner);
