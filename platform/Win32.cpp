/*
 * Defines the Windows side of the platform headers. It checks at compile time that their neutral
 * type names are the Windows types, and it builds GDI fonts, reads the screen's pixel density and
 * loads system DLLs from the system folder only. It also registers window classes and creates
 * message-only windows. A test seam's constructor and destructor set and clear one flag that makes
 * the program act as if SetDefaultDllDirectories were absent.
 */
#include "Win32.h"
#include "Win32Seam.h"

#include <winsock2.h>

#include <cwchar>
#include <string>
#include <type_traits>

// The names the platform's headers use without the Windows header are the Windows types.
static_assert(std::is_same_v<NativeWindow, HWND>);
static_assert(std::is_same_v<NativeDC, HDC>);
static_assert(std::is_same_v<NativeFont, HFONT>);
static_assert(std::is_same_v<NativeBrush, HBRUSH>);
static_assert(std::is_same_v<NativeBitmap, HBITMAP>);
static_assert(std::is_same_v<NativeKey, HKEY>);
static_assert(std::is_same_v<NativeDpiContext, DPI_AWARENESS_CONTEXT>);
static_assert(std::is_same_v<NativeHandle, HANDLE>);
static_assert(std::is_same_v<NativeSocket, SOCKET>);
static_assert(std::is_same_v<NativeRect, RECT>);
static_assert(std::is_same_v<NativeLogFont, LOGFONTW>);
static_assert(std::is_same_v<NativeStyle, DWORD>);
static_assert(std::is_same_v<NativeId, DWORD>);
static_assert(std::is_same_v<MessageWParam, WPARAM>);
static_assert(std::is_same_v<MessageLParam, LPARAM>);
static_assert(std::is_same_v<MessageResult, LRESULT>);
static_assert(owners::OwnedSocket::none() == INVALID_SOCKET);

owners::Font createFont(const FontSpec& font, int pixelsPerInch)
{
    LOGFONTW lf{};
    lf.lfHeight = -scaleForDpi(font.height, pixelsPerInch);  // negative: character height
    lf.lfWeight = FW_NORMAL;
    lf.lfUnderline = font.underline ? TRUE : FALSE;
    lf.lfCharSet = font.charset;
    lf.lfOutPrecision = OUT_DEFAULT_PRECIS;
    lf.lfClipPrecision = CLIP_DEFAULT_PRECIS;
    lf.lfQuality = DEFAULT_QUALITY;
    lf.lfPitchAndFamily = DEFAULT_PITCH;
    // At most LF_FACESIZE - 1 characters are copied, so the last slot of the zeroed structure
    // stays a terminator even for a longer face name.
    std::wcsncpy(lf.lfFaceName, toUnicode(font.face).c_str(), LF_FACESIZE - 1);
    return owners::Font(CreateFontIndirectW(&lf));
}

int screenPixelsPerInch()
{
    // A zero or failed answer falls back to 96, the unscaled density.
    static const int ppi = [] {
        int value = GetDeviceCaps(owners::WindowDC(nullptr).get(), LOGPIXELSY);
        return value > 0 ? value : 96;
    }();
    return ppi;
}

namespace {
bool defaultDllDirectoriesHidden = false;
}  // namespace

bool systemHasDefaultDllDirectories()
{
    if (defaultDllDirectoriesHidden) return false;
    // kernel32 is always loaded in a process, so looking up the handle is enough; only the
    // export's presence decides.
    HMODULE kernel = GetModuleHandleW(L"kernel32.dll");
    return kernel && GetProcAddress(kernel, "SetDefaultDllDirectories") != nullptr;
}

seams::HideDefaultDllDirectories::HideDefaultDllDirectories() { defaultDllDirectoriesHidden = true; }

seams::HideDefaultDllDirectories::~HideDefaultDllDirectories() { defaultDllDirectoriesHidden = false; }

HMODULE loadSystemLibrary(const wchar_t* name)
{
    if (systemHasDefaultDllDirectories()) {
        // When the flagged load fails, the code falls through to loading by full path.
        if (HMODULE module = LoadLibraryExW(name, nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32)) return module;
    }
    wchar_t folder[MAX_PATH];
    UINT length = GetSystemDirectoryW(folder, MAX_PATH);
    // A zero length means failure; a length of MAX_PATH or more is the size the folder would need,
    // which the buffer lacks.
    if (length == 0 || length >= MAX_PATH) return nullptr;
    // Its own dependencies looked for beside it, in the system folder, not beside the program.
    return LoadLibraryExW((std::wstring(folder, length) + L"\\" + name).c_str(), nullptr,
                          LOAD_WITH_ALTERED_SEARCH_PATH);
}

HINSTANCE programInstance() { return GetModuleHandleW(nullptr); }

const wchar_t* registerClassOnce(const wchar_t* name, const std::function<void(WNDCLASSW&)>& describe)
{
    WNDCLASSW existing{};
    // When the class already exists, describe is not called, so a later caller's procedure or
    // other settings are ignored.
    if (GetClassInfoW(programInstance(), name, &existing)) return name;
    WNDCLASSW windowClass{};
    describe(windowClass);
    // The instance and name are set after describe, so describe cannot change them.
    windowClass.hInstance = programInstance();
    windowClass.lpszClassName = name;
    RegisterClassW(&windowClass);
    return name;
}

HWND createMessageWindow(const wchar_t* className, WNDPROC procedure, void* owner)
{
    registerClassOnce(className, [&](WNDCLASSW& windowClass) { windowClass.lpfnWndProc = procedure; });
    HWND window = owners::checked(CreateWindowExW(0, className, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                              programInstance(), nullptr));
    // The owner is set only after creation, so messages sent during CreateWindowExW find a null
    // owner.
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(owner));
    return window;
}
