// A program of the details benchmark, run as another process: a top-level window
// "ManySiblings" at (600, 100), 200 x 150, with 20 000 child windows of one class: 19 999
// hidden ones, then a visible one over the whole client area, which comes last in the
// order the system lists them (so a ClassNN walk to it goes over every other one).
#include <windows.h>

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int)
{
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = DefWindowProcW;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    windowClass.lpszClassName = L"ManySiblings";
    RegisterClassW(&windowClass);
    HWND top = CreateWindowExW(WS_EX_TOOLWINDOW, L"ManySiblings", L"", WS_POPUP, 600, 100, 200, 150, nullptr,
                               nullptr, GetModuleHandleW(nullptr), nullptr);
    for (int i = 0; i < 19999; ++i)
        CreateWindowExW(0, L"STATIC", L"", WS_CHILD, 0, 0, 1, 1, top, nullptr, nullptr, nullptr);
    CreateWindowExW(0, L"STATIC", L"last", WS_CHILD | WS_VISIBLE, 0, 0, 200, 150, top, nullptr, nullptr, nullptr);
    ShowWindow(top, SW_SHOWNOACTIVATE);  // shown once all its children are there
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) DispatchMessageW(&message);
    return 0;
}
