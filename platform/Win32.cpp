#include "Win32.h"

#include <cstring>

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
