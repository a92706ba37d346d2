// The window system's types as the platform's headers spell them, without the Windows
// header: forms, controls and the owners hold these as members, and the code that
// includes those headers must not see <windows.h>. Each alias names the Windows type in
// its comment; Win32.cpp checks that they are the same types.
#pragma once

#include <cstdint>

struct HWND__;
struct HDC__;
struct HFONT__;
struct HBRUSH__;
struct HBITMAP__;
struct HKEY__;
struct DPI_AWARENESS_CONTEXT__;
struct tagRECT;
struct tagLOGFONTW;

using NativeWindow = HWND__*;                       // HWND
using NativeDC = HDC__*;                            // HDC
using NativeFont = HFONT__*;                        // HFONT
using NativeBrush = HBRUSH__*;                      // HBRUSH
using NativeBitmap = HBITMAP__*;                    // HBITMAP
using NativeKey = HKEY__*;                          // HKEY
using NativeDpiContext = DPI_AWARENESS_CONTEXT__*;  // DPI_AWARENESS_CONTEXT
using NativeHandle = void*;                         // HANDLE: processes, threads, events, snapshots
using NativeSocket = std::uintptr_t;                // SOCKET
using NativeRect = tagRECT;                         // RECT
using NativeLogFont = tagLOGFONTW;                  // LOGFONTW

using NativeStyle = unsigned long;  // DWORD: the WS_ and WS_EX_ bits of a window
using NativeId = unsigned long;     // DWORD: a process's or a thread's ID

// A window message's parameters and its result.
using MessageWParam = std::uintptr_t;  // WPARAM
using MessageLParam = std::intptr_t;   // LPARAM
using MessageResult = std::intptr_t;   // LRESULT
