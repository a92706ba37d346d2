// For the helper programs that drive the program from outside: finding a child window
// by its class, as another program sees it. Raw Win32, header only: these programs link
// nothing of the program's own.
#pragma once

#include <windows.h>

// The first child window of this class (compared without regard to case), or null.
inline HWND childOfClass(HWND parent, const wchar_t* windowClass)
{
    for (HWND child = GetWindow(parent, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        wchar_t name[64] = {};
        GetClassNameW(child, name, 64);
        if (lstrcmpiW(name, windowClass) == 0) return child;
    }
    return nullptr;
}
