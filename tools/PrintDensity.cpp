// Prints the screen density, in dots per inch, that a system-aware program of this prefix
// sees: the test stages check that each runs at the density it names.
#include <windows.h>

#include <cstdio>

int main()
{
    SetProcessDPIAware();
    HDC screen = GetDC(nullptr);
    std::printf("%d\n", GetDeviceCaps(screen, LOGPIXELSY));
    ReleaseDC(nullptr, screen);
    return 0;
}
