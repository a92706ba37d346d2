#include "Win32.h"

#include <cstring>

HFONT createFont(const FontSpec& spec, int pixelsPerInch)
{
    LOGFONTA lf{};
    lf.lfHeight = -scaleForDpi(spec.height, pixelsPerInch);  // negative: character height
    lf.lfWeight = FW_NORMAL;
    lf.lfUnderline = spec.underline ? TRUE : FALSE;
    lf.lfCharSet = spec.charset;
    lf.lfOutPrecision = OUT_DEFAULT_PRECIS;
    lf.lfClipPrecision = CLIP_DEFAULT_PRECIS;
    lf.lfQuality = DEFAULT_QUALITY;
    lf.lfPitchAndFamily = DEFAULT_PITCH;
    std::strncpy(lf.lfFaceName, spec.face.c_str(), LF_FACESIZE - 1);
    return CreateFontIndirectA(&lf);
}

int screenPixelsPerInch()
{
    static const int ppi = [] {
        HDC dc = GetDC(nullptr);
        int value = GetDeviceCaps(dc, LOGPIXELSY);
        ReleaseDC(nullptr, dc);
        return value > 0 ? value : 96;
    }();
    return ppi;
}

HINSTANCE programInstance() { return GetModuleHandleA(nullptr); }
