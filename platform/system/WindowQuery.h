// Read-only questions to the window system about any window, ours or another
// program's. Window handles are unsigned 32-bit values.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/Graphics.h"
#include "platform/WindowsTypes.h"

using WindowHandle = std::uint32_t;

WindowHandle handleOf(NativeWindow window);
NativeWindow windowOf(WindowHandle handle);

Point pointerPosition();
// The window at a screen point, child windows included; hidden and disabled ones are
// passed over.
WindowHandle windowAt(Point screenPoint);
Size screenSize();  // the primary screen

// The class name into buffer (at most limit - 1 bytes and a zero byte); a handle that is
// no longer valid gives an empty name.
void queryClassName(WindowHandle window, char* buffer, int limit);
// The parent of a child window, the owner of an owned top-level window, else 0.
WindowHandle parentOf(WindowHandle window);

// How long a window's thread may take to answer the text query.
constexpr unsigned windowTextAnswerMs = 250;

// Asks the window for its text into buffer (limit as above), delivered by the window's
// own thread. A window that answers without storing anything leaves the buffer as it
// was. False when its thread did not answer within windowTextAnswerMs; the buffer is
// then left untouched.
bool queryWindowText(WindowHandle window, char* buffer, int limit);
