// Windows of another process for the tests of the window locator, as its command line
// tells: one or more groups of three arguments, a class name, a title and how the window
// is made: "shown" and "hidden" make a top-level window, "child" a child of the last
// top-level window, shown. A title may hold any UTF-16 unit written as \uHHHH. Shown
// top-level windows stand side by side from (100,150), or from the place a first
// argument "at=X,Y" gives, 200 x 150, each child at (20,20) of its parent's client area,
// 120 x 80.
#include <windows.h>
#include <shellapi.h>

#include <cstdio>
#include <cwchar>
#include <string>

namespace {

std::wstring unescaped(const wchar_t* text)
{
    std::wstring result;
    for (const wchar_t* c = text; *c; ++c) {
        if (c[0] == L'\\' && c[1] == L'u' && c[2] && c[3] && c[4] && c[5]) {
            result += static_cast<wchar_t>(std::wcstoul(std::wstring(c + 2, 4).c_str(), nullptr, 16));
            c += 5;
        } else {
            result += *c;
        }
    }
    return result;
}

void registerOnce(HINSTANCE instance, const std::wstring& name)
{
    WNDCLASSW existing{};
    if (GetClassInfoW(instance, name.c_str(), &existing)) return;
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = DefWindowProcW;
    windowClass.hInstance = instance;
    windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(LTGRAY_BRUSH));
    windowClass.lpszClassName = name.c_str();
    RegisterClassW(&windowClass);
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int)
{
    int count = 0;
    wchar_t** arguments = CommandLineToArgvW(GetCommandLineW(), &count);
    HWND parent = nullptr;
    int shown = 0;
    int x = 100, y = 150;
    int first = 1;
    if (count > 1 && std::wcsncmp(arguments[1], L"at=", 3) == 0) {
        std::swscanf(arguments[1] + 3, L"%d,%d", &x, &y);
        first = 2;
    }
    for (int i = first; i + 2 < count; i += 3) {
        std::wstring className = arguments[i];
        std::wstring title = unescaped(arguments[i + 1]);
        std::wstring how = arguments[i + 2];
        registerOnce(instance, className);
        if (how == L"child") {
            CreateWindowExW(0, className.c_str(), title.c_str(), WS_CHILD | WS_VISIBLE, 20, 20, 120, 80, parent, nullptr,
                            instance, nullptr);
            continue;
        }
        bool visible = how == L"shown";
        HWND window = CreateWindowExW(WS_EX_TOOLWINDOW, className.c_str(), title.c_str(),
                                      WS_POPUP | (visible ? WS_VISIBLE : 0), x + 220 * shown, y, 200, 150, nullptr,
                                      nullptr, instance, nullptr);
        if (visible) ++shown;
        parent = window;
    }
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) DispatchMessageW(&message);
    return 0;
}
