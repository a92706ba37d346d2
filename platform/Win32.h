// Inside platform/ only: the Windows headers and the few conversions every wrapper needs.
#pragma once

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <functional>

#include "CodePage936.h"
#include "Graphics.h"
#include "Owners.h"

// The system's cursors are numbered resources (IDC_ARROW, IDC_HAND), the same in both forms.
inline LPCWSTR systemCursor(LPCSTR id) { return reinterpret_cast<LPCWSTR>(id); }

inline COLORREF toColorRef(Colour c) { return RGB(c.red, c.green, c.blue); }
inline Colour fromColorRef(COLORREF c) { return {GetRValue(c), GetGValue(c), GetBValue(c)}; }
inline RECT toRECT(const Rect& r) { return {r.left, r.top, r.left + r.width, r.top + r.height}; }
inline Rect fromRECT(const RECT& r) { return {r.left, r.top, r.right - r.left, r.bottom - r.top}; }

// A GDI font as described, its height scaled from 96 dpi to the screen's.
owners::Font createFont(const FontSpec& font, int pixelsPerInch);

// Pixels per inch of the screen, read once.
int screenPixelsPerInch();

// A DLL of the system's, loaded from the system folder only: a copy of that name beside
// the program is never taken (LOAD_LIBRARY_SEARCH_SYSTEM32 keeps its own dependencies
// there too; a Windows 7 without the update that knows the flag gets the full path, its
// dependencies looked for beside it).
// Null when it cannot be loaded. Never freed: callers look it up once and keep it.
HMODULE loadSystemLibrary(const wchar_t* name);

// Whether the system has SetDefaultDllDirectories, and with it the LOAD_LIBRARY_SEARCH_
// flags: Windows 7 without the update that adds them has neither (tests can hide them:
// Win32Seam.h).
bool systemHasDefaultDllDirectories();

// Looks up a function of a module loaded at run time, as the pointer type it is given.
template <class Function>
void findFunction(HMODULE module, const char* name, Function& function)
{
    function = reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(module, name)));
}

// The module the program runs from, for resources and window classes.
HINSTANCE programInstance();

// Registers the program's window class of this name unless it is registered already, and
// gives the name back: describe fills in the class, then its instance and name are set.
// Every window class of the program and of its tests is registered through this, but for
// the few ANSI classes the tests make on purpose, as older programs' windows are.
const wchar_t* registerClassOnce(const wchar_t* name, const std::function<void(WNDCLASSW&)>& describe);

// A hidden message-only window of a class of its own, registered with this procedure the
// first time the name is used, carrying owner as its user data (see messageWindowOwner).
// It receives timer and hot-key notifications whatever window has the focus.
HWND createMessageWindow(const wchar_t* className, WNDPROC procedure, void* owner);

template <class Owner>
Owner* messageWindowOwner(HWND window)
{
    return reinterpret_cast<Owner*>(GetWindowLongPtrW(window, GWLP_USERDATA));
}
