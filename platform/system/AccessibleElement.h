// The accessible element under a point of a window, as the system's accessibility
// interface (Active Accessibility) names it: what screen readers and automation tools
// see inside programs that draw their buttons and lists themselves, with no window
// handle of their own. No Windows header here.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/Graphics.h"
#include "WindowQuery.h"

struct AccessibleElement {
    std::wstring role;                 // the system's word for it, the program's own text, or its number
    std::wstring name;                 // empty when it has none
    std::wstring value;                // empty when it has none
    std::vector<std::wstring> states;  // the system's word for each set state bit, lowest bit first
    std::optional<Rect> place;         // screen coordinates; none when the element cannot say or gives no area
};

struct AccessibleElementAnswer {
    std::optional<AccessibleElement> element;  // none: no accessible element there
    int calls = 0;                              // calls made into the accessibility interface
};

// The deepest element of window at the screen point. Every question after the first
// (a message to the window) is a call into the window's own thread: this waits as long
// as that thread does, so it belongs on a thread of its own. oleacc.dll is loaded from
// the system folder at the first call; it is not among the DLLs the system protects.
AccessibleElementAnswer accessibleElementAt(WindowHandle window, Point screenPoint);
