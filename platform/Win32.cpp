#include "Win32.h"

#include <cwchar>
#include <set>
#include <string>

ui::Font createFont(const FontSpec& font, int pixelsPerInch)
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
    std::wcsncpy(lf.lfFaceName, toUnicode(font.face).c_str(), LF_FACESIZE - 1);
    return ui::Font(CreateFontIndirectW(&lf));
}

int screenPixelsPerInch()
{
    static const int ppi = [] {
        int value = GetDeviceCaps(ui::WindowDC(nullptr).get(), LOGPIXELSY);
        return value > 0 ? value : 96;
    }();
    return ppi;
}

HINSTANCE programInstance() { return GetModuleHandleW(nullptr); }

HWND createMessageWindow(const wchar_t* className, WNDPROC procedure, void* owner)
{
    static std::set<std::wstring> registered;
    if (registered.insert(className).second) {
        WNDCLASSW windowClass{};
        windowClass.lpfnWndProc = procedure;
        windowClass.hInstance = programInstance();
        windowClass.lpszClassName = className;
        RegisterClassW(&windowClass);
    }
    HWND window = ui::checked(CreateWindowExW(0, className, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                              programInstance(), nullptr));
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(owner));
    return window;
}
