// Another process's window lookup, for the tests of windows that every lookup passes
// through: exits with the low 32 bits of the handle of the window at the point given as
// "x y" (0 when none is there).
#include <windows.h>

#include <cstdint>
#include <cstdlib>

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR command, int)
{
    char* rest = nullptr;
    long x = std::strtol(command, &rest, 10);
    long y = std::strtol(rest, nullptr, 10);
    HWND found = WindowFromPoint(POINT{x, y});
    return static_cast<int>(static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(found)));
}
