// Read-only questions to the window system about any window, ours or another
// program's. Window handles are unsigned 32-bit values.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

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

// The class name, in code page 936 bytes (a Text); a handle that is no longer valid gives
// an empty name.
std::string queryClassName(WindowHandle window);
// The parent of a child window, the owner of an owned top-level window, else 0.
WindowHandle parentOf(WindowHandle window);

// How long a window's thread may take to answer the text query.
constexpr unsigned windowTextAnswerMs = 250;

// A window's answer to the text query. A window stores its text at the start of the
// buffer it is given and ends it with a zero; some store nothing at all, and a faulty one
// may store characters without the zero after them.
struct WindowTextAnswer {
    bool answered = false;       // false: its thread did not answer within windowTextAnswerMs
    std::string text;            // what it stored, in code page 936 bytes (a Text)
    std::size_t characters = 0;  // how many characters of the buffer it stored
    bool ended = false;          // it ended them with a zero, or filled the buffer
};

// Asks the window for its text, delivered by the window's own thread, with room for
// limit characters, the zero included. A handle that is no longer valid answers, having
// stored nothing.
WindowTextAnswer queryWindowText(WindowHandle window, int limit);
