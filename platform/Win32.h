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
ui::Font createFont(const FontSpec& font, int pixelsPerInch);

// Pixels per inch of the screen, read once.
int screenPixelsPerInch();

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
