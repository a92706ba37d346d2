// A helper of the window tests: a process with one window that never answers. It makes
// a pop-up window titled by its command line, then sleeps without handling any message
// until it is ended, or a minute has passed.
#include <windows.h>

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR commandLine, int)
{
    CreateWindowExA(0, "STATIC", commandLine, WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    Sleep(60000);
    return 0;
}
