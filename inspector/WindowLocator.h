// A line to paste into an AutoHotkey script that finds the described top-level window
// again: a WinTitle, checked when the key is pressed to match that window and no other
// among the windows AutoHotkey sees with hidden windows not detected (visible, not
// cloaked). The reading of those windows is the platform's; the choice here needs no
// window system. No Windows header here.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// One top-level window as AutoHotkey matches it: its class name, its whole title and the
// file name of its process's program.
struct LocatorWindow {
    std::uint32_t handle = 0;
    std::wstring className;
    std::wstring title;
    std::wstring exeName;
};

// The window the block describes, and whether the process snapshot still lists its
// process (when it does not, exeName is empty and no form naming the program is offered).
struct LocatedWindow {
    LocatorWindow window;
    bool processListed = false;
};

enum class LocatorForm {
    classAndExe = 1,       // ahk_class <class> ahk_exe <exe>
    titleClassAndExe = 2,  // <title> ahk_class <class> ahk_exe <exe>
    handle = 3,            // ahk_id 0x<eight hexadecimal digits>: only while that window lives
};

struct WindowLocator {
    LocatorForm form = LocatorForm::handle;
    std::wstring winTitle;
};

// Whether two program file names name the same file: the platform gives the system's
// own comparison without regard to case.
using SameFileName = bool (*)(const std::wstring&, const std::wstring&);

// Whether a text can stand in a WinTitle as it is: nothing the block's cleaning would
// change (a control, separator or direction character, a lone surrogate), no "ahk_" in
// any case (AutoHotkey would read a criterion there), and no space at either end
// (AutoHotkey may drop those where it splits the criteria).
bool fitsWinTitle(const std::wstring& text);

// The first form that matches the described window and no other candidate: the class
// name compared exactly (case counts), the title exactly, the program file names with
// sameFileName. Forms 1 and 2 are passed over when a text they hold does not fit a
// WinTitle or the process has gone; form 2 also when the title is empty (an empty title
// matches every title, so it would say no more than form 1). The candidates are the
// top-level windows that count: visible and not cloaked; a described window that is not
// among them (hidden meanwhile) gets form 3.
WindowLocator chooseWindowLocator(const LocatedWindow& described, const std::vector<LocatorWindow>& candidates,
                                  SameFileName sameFileName);

// The block's two lines: "窗口定位: <WinTitle>", exactly as it pastes (never cleaned), and
// "定位说明: 唯一" for forms 1 and 2, "定位说明: 仅当前窗口有效" for the handle.
std::vector<std::wstring> locatorLines(const WindowLocator& locator);
