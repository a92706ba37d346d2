// A window of another process with a known class, place and styles, for the tests of
// the details key: a popup at (300,200), 255 x 194, holding a child at (20,30) of its
// client area, 200 x 100, with a client edge and a class bit (0x4) of its own.
#include <windows.h>

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int)
{
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = DefWindowProcW;
    windowClass.hInstance = instance;
    windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(LTGRAY_BRUSH));
    windowClass.lpszClassName = L"DetailsTarget";
    RegisterClassW(&windowClass);
    windowClass.lpszClassName = L"DetailsChild";
    windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    RegisterClassW(&windowClass);
    HWND popup = CreateWindowExW(WS_EX_TOOLWINDOW, L"DetailsTarget", L"目标", WS_POPUP | WS_VISIBLE, 300, 200, 255,
                                 194, nullptr, nullptr, instance, nullptr);
    CreateWindowExW(WS_EX_CLIENTEDGE, L"DetailsChild", L"子窗口", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | 0x4, 20,
                    30, 200, 100, popup, nullptr, instance, nullptr);
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) DispatchMessageW(&message);
    return 0;
}
