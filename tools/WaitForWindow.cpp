// Waits until a visible top-level window with the given class and caption exists, then
// waits a little more for it to paint. Exit code 0 when it appeared, 1 after the timeout.
// usage: WaitForWindow.exe <class> <caption> [timeout-seconds]
#include <windows.h>

#include <cstdlib>

int main(int argc, char** argv)
{
    if (argc < 3) return 2;
    int timeoutMs = (argc > 3 ? std::atoi(argv[3]) : 30) * 1000;
    for (int waited = 0; waited < timeoutMs; waited += 100) {
        HWND window = FindWindowA(argv[1], argv[2]);
        if (window && IsWindowVisible(window)) {
            Sleep(1500);
            return 0;
        }
        Sleep(100);
    }
    return 1;
}
