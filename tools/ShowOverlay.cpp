// For the run script's screenshots: switches tracking on in the running program (a click
// of its tracking button) and rests the pointer over its memory report, so that the
// overlay shows the report's description. Exit code 0 when the overlay came up.
// usage: ShowOverlay.exe
#include <windows.h>

namespace {

HWND childOfClass(HWND parent, const wchar_t* windowClass, bool multiLine)
{
    for (HWND child = GetWindow(parent, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        wchar_t name[64] = {};
        GetClassNameW(child, name, 64);
        bool isMultiLine = (GetWindowLongW(child, GWL_STYLE) & ES_MULTILINE) != 0;
        if (lstrcmpW(name, windowClass) == 0 && (!multiLine || isMultiLine)) return child;
    }
    return nullptr;
}

}  // namespace

int main()
{
    HWND main = FindWindowW(L"TForm1", L"Trelvix");
    HWND button = main ? childOfClass(main, L"TButton", false) : nullptr;
    HWND memo = main ? childOfClass(main, L"TMemo", true) : nullptr;
    if (!button || !memo) return 1;
    SendMessageW(button, BM_CLICK, 0, 0);
    RECT r;
    GetWindowRect(memo, &r);
    SetCursorPos((r.left + r.right) / 2, r.top + 10);
    for (int waited = 0; waited < 5000; waited += 100) {  // the overlay shows after two ticks
        Sleep(100);
        HWND overlay = FindWindowW(L"TForm", L"");
        RECT o;
        if (overlay && IsWindowVisible(overlay) && GetWindowRect(overlay, &o) && o.left < GetSystemMetrics(SM_CXSCREEN) &&
            o.right > o.left && o.top > r.top) {
            Sleep(300);
            return 0;
        }
    }
    return 1;
}
