// Inside platform/ only: the Windows headers and the few conversions every wrapper needs.
#pragma once

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include "CodePage936.h"
#include "Graphics.h"
#include "Owners.h"

// The system's cursors are numbered resources (IDC_ARROW, IDC_HAND), the same in both forms.
inline LPCWSTR systemCursor(LPCSTR id) { return reinterpret_cast<LPCWSTR>(id); }

inline COLORREF toColorRef(Colour c) { return RGB(c.red, c.green, c.blue); }
inline Colour fromColorRef(COLORREF c) { return {GetRValue(c), GetGValue(c), GetBValue(c)}; }
inline RECT toRECT(const Rect& r) { return {r.left, r.top, r.left + r.width, r.top + r.height}; }

// A GDI font as described, its height scaled from 96 dpi to the screen's.
ui::Font createFont(const FontSpec& font, int pixelsPerInch);

// Pixels per inch of the screen, read once.
int screenPixelsPerInch();

// The module the program runs from, for resources and window classes.
HINSTANCE programInstance();

// A hidden message-only window of a class of its own, registered with this procedure the
// first time the name is used, carrying owner as its user data (see messageWindowOwner).
// It receives timer and hot-key notifications whatever window has the focus.
HWND createMessageWindow(const wchar_t* className, WNDPROC procedure, void* owner);

template <class Owner>
Owner* messageWindowOwner(HWND window)
{
    return reinterpret_cast<Owner*>(GetWindowLongPtrW(window, GWLP_USERDATA));
}
