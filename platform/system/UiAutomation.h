// The element of a window under a point as UI Automation sees it: the identity today's
// frameworks (WPF, WinUI, UWP, Qt, browsers) give their controls, and that automation
// tools address them by (the AutomationId). No Windows header here.
#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <string>

#include "platform/Graphics.h"
#include "WindowQuery.h"

struct AutomationElement {
    std::wstring localizedControlType;  // the program's word, else the system's; empty when neither gives one
    int controlType = 0;                // the ControlType number, read only without a localized type; else 0
    std::wstring name;
    std::wstring automationId;
    std::wstring frameworkId;           // "WPF", "XAML", "Win32", "Chrome", ...
    std::wstring className;
    std::optional<Rect> place;          // screen coordinates, as the element gives them; none when it cannot say
};

enum class AutomationOutcome {
    noClient,   // the system has no UI Automation client at all
    noElement,  // the window gives no element
    timedOut,   // the deadline came before the element was read
    element,    // read: see element
};

struct AutomationAnswer {
    AutomationOutcome outcome = AutomationOutcome::noClient;
    std::optional<AutomationElement> element;  // set for AutomationOutcome::element only
    int calls = 0;                              // calls made into the program
    int depth = 0;                              // levels walked down from the window's own element
};

// Told on the asking thread right before each call into the program (true) and right
// after that call has returned (false); giving the program's elements back counts as such
// a call. The program is stuck only while a call has not returned: a walk through a large
// tree that meets its deadline makes many calls, each of which returned. It runs on the
// asking thread, possibly after the caller has stopped waiting: what it touches must be
// its own (held by shared ownership). It may take the caller's lock for a moment, never
// wait for the caller to finish anything.
using AutomationCallWatch = std::function<void(bool callOutstanding)>;

// The deepest element of window whose bounding rectangle holds the screen point. It
// starts from the window's own element (never from a hit test of the whole desktop, which
// could find one of this program's own windows lying over the point) and walks down: at
// each level the last child whose rectangle holds the point, at most 64 levels and 1 000
// children a level. The deadline is checked before every call; a single call that never
// returns holds this function, so it belongs on a worker thread, which joins the
// multi-threaded apartment for it (a thread already in another apartment asks from there).
// It holds all it uses itself (watch is copied), so a caller may stop waiting for it at
// any time. The COM client (CUIAutomation8, else CUIAutomation) is used where it can be
// made; else the flat client functions of uiautomationcore.dll, which read the window's
// own element only (they give no rectangles, so no child under the point can be found).
// uiautomationcore.dll and oleaut32.dll are loaded from the system folder at the first call.
AutomationAnswer automationElementAt(WindowHandle window, Point screenPoint,
                                     std::chrono::steady_clock::time_point deadline, AutomationCallWatch watch = {});

// Which client automationElementAt uses on this system, for the tests and the benchmark.
enum class AutomationClient { none, comObject, flatFunctions };
AutomationClient automationClient();

// Whether the system has a UI Automation client at all: false before Windows Vista's
// uiautomationcore.dll. Loads the DLLs at the first call and asks no program.
bool automationClientPresent();
