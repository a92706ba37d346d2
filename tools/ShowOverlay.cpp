// For the run script's screenshots: switches tracking on in the running program (a click
// of its tracking button) and rests the pointer over its memory report, so that the
// overlay shows the report's description. Exit code 0 when the overlay came up.
// usage: ShowOverlay.exe
#include <windows.h>

namespace {

HWND childOfClass(HWND parent, const char* windowClass, bool multiLine)
{
    for (HWND child = GetWindow(parent, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        char name[64] = {};
        GetClassNameA(child, name, sizeof(name));
        bool isMultiLine = (GetWindowLongA(child, GWL_STYLE) & ES_MULTILINE) != 0;
        if (lstrcmpA(name, windowClass) == 0 && (!multiLine || isMultiLine)) return child;
    }
    return nullptr;
}

}  // namespace

int main()
{
    HWND main = FindWindowA("TForm1", "Trelvix");
    HWND button = main ? childOfClass(main, "TButton", false) : nullptr;
    HWND memo = main ? childOfClass(main, "TMemo", true) : nullptr;
    if (!button || !memo) return 1;
    SendMessageA(button, BM_CLICK, 0, 0);
    RECT r;
    GetWindowRect(memo, &r);
    SetCursorPos((r.left + r.right) / 2, r.top + 10);
    for (int waited = 0; waited < 5000; waited += 100) {  // the overlay shows after two ticks
        Sleep(100);
        HWND overlay = FindWindowA("TForm", "");
        RECT o;
        if (overlay && IsWindowVisible(overlay) && GetWindowRect(overlay, &o) && o.left < GetSystemMetrics(SM_CXSCREEN) &&
            o.right > o.left && o.top > r.top) {
            Sleep(300);
            return 0;
        }
    }
    return 1;
}
