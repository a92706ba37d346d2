#include "Win32.h"

#include <cstring>
#include <set>
#include <string>

ui::Font createFont(const FontSpec& font, int pixelsPerInch)
{
    LOGFONTA lf{};
    lf.lfHeight = -scaleForDpi(font.height, pixelsPerInch);  // negative: character height
    lf.lfWeight = FW_NORMAL;
    lf.lfUnderline = font.underline ? TRUE : FALSE;
    lf.lfCharSet = font.charset;
    lf.lfOutPrecision = OUT_DEFAULT_PRECIS;
    lf.lfClipPrecision = CLIP_DEFAULT_PRECIS;
    lf.lfQuality = DEFAULT_QUALITY;
    lf.lfPitchAndFamily = DEFAULT_PITCH;
    std::strncpy(lf.lfFaceName, font.face.c_str(), LF_FACESIZE - 1);
    return ui::Font(CreateFontIndirectA(&lf));
}

int screenPixelsPerInch()
{
    static const int ppi = [] {
        int value = GetDeviceCaps(ui::WindowDC(nullptr).get(), LOGPIXELSY);
        return value > 0 ? value : 96;
    }();
    return ppi;
}

HINSTANCE programInstance() { return GetModuleHandleA(nullptr); }

HWND createMessageWindow(const char* className, WNDPROC procedure, void* owner)
{
    static std::set<std::string> registered;
    if (registered.insert(className).second) {
        WNDCLASSA windowClass{};
        windowClass.lpfnWndProc = procedure;
        windowClass.hInstance = programInstance();
        windowClass.lpszClassName = className;
        RegisterClassA(&windowClass);
    }
    HWND window = ui::checked(CreateWindowExA(0, className, "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                              programInstance(), nullptr));
    SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(owner));
    return window;
}
