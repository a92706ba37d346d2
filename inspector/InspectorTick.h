// One tick of the inspector timer: while the pointer moves the overlay stays out of
// sight; once it rests for a whole period, the overlay shows the description of the
// window under it, beside the pointer, pulled inside the screen.
#pragma once

#include <functional>

class Overlay;
namespace ui {
class Timer;
}  // namespace ui

// Anchor X lives in the overlay's tag and anchor Y in the timer's. showMemoryStatus runs
// at the end of every tick that does not end early.
void inspectorTick(Overlay& overlay, ui::Timer& timer, const std::function<void()>& showMemoryStatus);
