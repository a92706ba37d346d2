// A helper of the window tests: a process with one window that never answers. It makes
// a pop-up window titled by its command line, then sleeps without handling any message
// until it is ended, or a minute has passed. A command line "at X Y" makes the window
// visible, 120 x 80 at the screen point X, Y, so that the pointer can rest on it.
#include <windows.h>

#include <cstdio>

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR commandLine, int)
{
    int x = 0, y = 0;
    bool placed = std::sscanf(commandLine, "at %d %d", &x, &y) == 2;
    // The title is the command line past the program's own name, as Unicode.
    const wchar_t* title = GetCommandLineW();
    for (bool quoted = false; *title && (quoted || (*title != L' ' && *title != L'\t')); ++title)
        if (*title == L'"') quoted = !quoted;
    while (*title == L' ' || *title == L'\t') ++title;
    CreateWindowExW(placed ? WS_EX_TOOLWINDOW : 0, L"STATIC", title, WS_POPUP | (placed ? WS_VISIBLE : 0),
                    placed ? x : 0, placed ? y : 0, placed ? 120 : 10, placed ? 80 : 10, nullptr, nullptr, nullptr,
                    nullptr);
    Sleep(60000);
    return 0;
}
