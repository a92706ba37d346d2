// The plain grey windows the benchmarks rest the pointer over.
#pragma once

#include "platform/Win32.h"

// Registers a class under the given name, using the default window procedure and a light grey
// background, then creates and returns one window of it with the given caption, style, place, size
// and parent.
inline HWND plainWindow(const char* className, const char* text, DWORD style, int x, int y, int width, int height,
                        HWND parent = nullptr)
{
    std::wstring name = toUnicode(className);
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = DefWindowProcW;
    windowClass.hInstance = programInstance();
    windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(LTGRAY_BRUSH));
    windowClass.lpszClassName = name.c_str();
    // The result is ignored, so reusing a class name just creates another window of the class
    // already registered.
    RegisterClassW(&windowClass);
    return owners::checked(CreateWindowExW(0, name.c_str(), toUnicode(text).c_str(), style, x, y, width, height, parent,
                                       nullptr, programInstance(), nullptr));
}
