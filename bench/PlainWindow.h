// The plain grey windows the benchmarks rest the pointer over.
#pragma once

#include "platform/Win32.h"

inline HWND plainWindow(const char* className, const char* text, DWORD style, int x, int y, int width, int height,
                        HWND parent = nullptr)
{
    WNDCLASSA windowClass{};
    windowClass.lpfnWndProc = DefWindowProcA;
    windowClass.hInstance = programInstance();
    windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(LTGRAY_BRUSH));
    windowClass.lpszClassName = className;
    RegisterClassA(&windowClass);
    return ui::checked(CreateWindowExA(0, className, text, style, x, y, width, height, parent, nullptr,
                                       programInstance(), nullptr));
}
