// A program of known layout for the tests of the details key, run as another process:
//  - a top-level window "ElementsTarget" at (100,100), 420 x 320, titled with a line break,
//    holding three Edit controls (identifiers 101, 102 and, inside a panel, 103) with a
//    hidden and a visible button between them, a square painted RGB(12,34,56), and a
//    self-drawn control that paints three buttons and a list with no window of their own
//    and answers the accessibility interface with elements of its own;
//  - a small window in the screen's bottom-right corner painted RGB(200,150,100), where
//    the overlay is pulled in over the pointer.
// A posted WM_APP makes its thread hang for a minute: no message handled meanwhile.
// Started with "hostile", its canvas answers as a hostile program would (see below).
// A WM_APP + 1 posted to the canvas makes it answer slowly (see canvasProc).
#include <windows.h>
#include <oleacc.h>

#include <cstddef>
#include <cwchar>
#include <string>

#include "StaticAccessible.h"

namespace {

const COLORREF squareColour = RGB(12, 34, 56);
const COLORREF cornerColour = RGB(200, 150, 100);

HWND canvas = nullptr;

// The canvas's elements in its client coordinates.
const RECT buttonPlaces[3] = {{10, 10, 90, 34}, {100, 10, 180, 34}, {190, 10, 270, 34}};
const wchar_t* const buttonNames[3] = {L"确定", L"取消", L"帮助\r\n文档"};
const RECT listPlace = {10, 50, 210, 170};
// The list's items, in the list's own coordinates.
const RECT itemPlaces[2] = {{5, 5, 195, 25}, {5, 30, 195, 50}};
const wchar_t* const itemNames[2] = {L"第一项", L"第二项"};

RECT onScreen(RECT r, POINT origin)
{
    OffsetRect(&r, origin.x, origin.y);
    return r;
}

POINT canvasOrigin()
{
    POINT origin{0, 0};
    ClientToScreen(canvas, &origin);
    return origin;
}

POINT listOrigin()
{
    POINT origin = canvasOrigin();
    return {origin.x + listPlace.left, origin.y + listPlace.top};
}

BSTR text(const std::wstring& value) { return SysAllocStringLen(value.data(), static_cast<UINT>(value.size())); }

VARIANT number(LONG value)
{
    VARIANT v;
    VariantInit(&v);
    v.vt = VT_I4;
    v.lVal = value;
    return v;
}

// The element number (from 1) of the place holding the screen point x, y, given the
// places' origin on the screen; CHILDID_SELF for none.
template <std::size_t count>
LONG elementAt(const RECT (&places)[count], POINT origin, long x, long y)
{
    POINT p{x - origin.x, y - origin.y};
    for (std::size_t i = 0; i < count; ++i)
        if (PtInRect(&places[i], p)) return static_cast<LONG>(i + 1);
    return CHILDID_SELF;
}

HRESULT place(const RECT& r, long* left, long* top, long* width, long* height)
{
    *left = r.left;
    *top = r.top;
    *width = r.right - r.left;
    *height = r.bottom - r.top;
    return S_OK;
}

// The list: its own object, whose items are simple elements 1 and 2. The second item's
// value is 300 characters long; its role is a number the system has no word for.
class ListElement final : public StaticAccessible {
public:
    HRESULT STDMETHODCALLTYPE get_accChildCount(long* count) override
    {
        *count = 2;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* out) override
    {
        *out = text(child.lVal == CHILDID_SELF ? L"列表" : itemNames[child.lVal - 1]);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR* out) override
    {
        *out = child.lVal == 2 ? text(std::wstring(150, L'值') + std::wstring(150, L'v')) : nullptr;
        return *out ? S_OK : S_FALSE;
    }
    HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* out) override
    {
        *out = number(child.lVal == CHILDID_SELF ? ROLE_SYSTEM_LIST : child.lVal == 1 ? ROLE_SYSTEM_LISTITEM : 0x7777);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* out) override
    {
        *out = number(child.lVal == 1 ? STATE_SYSTEM_SELECTED | STATE_SYSTEM_FOCUSED : 0);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE accLocation(long* left, long* top, long* width, long* height, VARIANT child) override
    {
        POINT origin = listOrigin();
        if (child.lVal == CHILDID_SELF) return place(onScreen({0, 0, 200, 120}, origin), left, top, width, height);
        return place(onScreen(itemPlaces[child.lVal - 1], origin), left, top, width, height);
    }
    HRESULT STDMETHODCALLTYPE accHitTest(long x, long y, VARIANT* out) override
    {
        *out = number(elementAt(itemPlaces, listOrigin(), x, y));
        return S_OK;
    }
} list;

// The self-drawn control: buttons 1 to 3 are simple elements, the list an object of its
// own. The second button is unavailable; the third gives its role as a text.
class CanvasElement final : public StaticAccessible {
public:
    HRESULT STDMETHODCALLTYPE get_accChildCount(long* count) override
    {
        *count = 4;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch** out) override
    {
        *out = nullptr;
        if (child.lVal != 4) return S_FALSE;
        *out = &list;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* out) override
    {
        *out = child.lVal == CHILDID_SELF ? nullptr : text(buttonNames[child.lVal - 1]);
        return *out ? S_OK : S_FALSE;
    }
    HRESULT STDMETHODCALLTYPE get_accValue(VARIANT, BSTR* out) override
    {
        *out = nullptr;
        return S_FALSE;
    }
    HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* out) override
    {
        if (child.lVal == 3) {
            VariantInit(out);
            out->vt = VT_BSTR;
            out->bstrVal = text(L"自绘按钮");
            return S_OK;
        }
        *out = number(child.lVal == CHILDID_SELF ? ROLE_SYSTEM_CLIENT : ROLE_SYSTEM_PUSHBUTTON);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* out) override
    {
        *out = number(child.lVal == 2 ? STATE_SYSTEM_UNAVAILABLE | STATE_SYSTEM_FOCUSABLE : 0);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE accLocation(long* left, long* top, long* width, long* height, VARIANT child) override
    {
        POINT origin = canvasOrigin();
        if (child.lVal == CHILDID_SELF) return E_FAIL;  // the whole control cannot say
        return place(onScreen(buttonPlaces[child.lVal - 1], origin), left, top, width, height);
    }
    HRESULT STDMETHODCALLTYPE accHitTest(long x, long y, VARIANT* out) override
    {
        POINT origin = canvasOrigin();
        if (LONG button = elementAt(buttonPlaces, origin, x, y); button != CHILDID_SELF) {
            *out = number(button);
            return S_OK;
        }
        POINT p{x - origin.x, y - origin.y};
        if (PtInRect(&listPlace, p)) {
            VariantInit(out);
            out->vt = VT_DISPATCH;
            out->pdispVal = &list;
            return S_OK;
        }
        *out = number(CHILDID_SELF);
        return S_OK;
    }
} canvasElement;

void paintCanvas(HWND window)
{
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(window, &paint);
    SetBkMode(dc, TRANSPARENT);
    for (int i = 0; i < 3; ++i) {
        RECT r = buttonPlaces[i];
        DrawEdge(dc, &r, EDGE_RAISED, BF_RECT);
        DrawTextW(dc, buttonNames[i], -1, &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    }
    RECT frame = listPlace;
    DrawEdge(dc, &frame, EDGE_SUNKEN, BF_RECT);
    for (int i = 0; i < 2; ++i) {
        RECT r = itemPlaces[i];
        OffsetRect(&r, listPlace.left, listPlace.top);
        DrawTextW(dc, itemNames[i], -1, &r, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
    }
    EndPaint(window, &paint);
}

// The hostile mode, for the tests of what another program's texts and places do to the
// details block: started as "ElementsTarget.exe hostile HHHH HHHH ...", the canvas answers
// for seven strips of itself, 22 pixels high every 25 from y 5, x 10 to 390. Each says
// its name and place as a hostile program might:
//  1. a push button named by the UTF-16 units given in hexadecimal (NUL included), its
//     value the same text;
//  2. a push button with a name of 262 144 units: 255 'n', a pair of units, then 'n';
//  3. a role given as a text of 100 000 units (ESC, then 'r'), named "长角色";
//  4. "大矩形", at left 2 147 483 000, 2000 wide;
//  5. "零矩形", which says 0 x 0;
//  6. "负高", 5 pixels less than nothing high;
//  7. "未写", which says it answered but writes nothing.
namespace hostile {

bool on = false;
std::wstring givenName;
constexpr int strips = 7;

void readCommandLine()
{
    const wchar_t* line = GetCommandLineW();
    // Past the program's own name, quoted or not.
    bool quoted = false;
    for (; *line && (quoted || (*line != L' ' && *line != L'\t')); ++line)
        if (*line == L'"') quoted = !quoted;
    while (*line == L' ' || *line == L'\t') ++line;
    if (wcsncmp(line, L"hostile", 7) != 0) return;
    on = true;
    line += 7;
    for (wchar_t* end = nullptr;; line = end) {
        unsigned long unit = wcstoul(line, &end, 16);
        if (end == line) break;
        givenName += static_cast<wchar_t>(unit);
    }
}

RECT strip(LONG element)  // in canvas coordinates
{
    int top = 5 + 25 * static_cast<int>(element - 1);
    return {10, top, 390, top + 22};
}

class Canvas final : public StaticAccessible {
public:
    HRESULT STDMETHODCALLTYPE get_accChildCount(long* count) override
    {
        *count = strips;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* out) override
    {
        static const wchar_t* const names[] = {L"", L"", L"长角色", L"大矩形", L"零矩形", L"负高", L"未写"};
        LONG id = child.lVal;
        *out = nullptr;
        if (id < 1 || id > strips) return S_FALSE;
        if (id == 1) *out = text(givenName);
        else if (id == 2) *out = text(std::wstring(255, L'n') + L"\xD83D\xDE00" + std::wstring(262144 - 257, L'n'));
        else *out = text(names[id - 1]);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR* out) override
    {
        *out = child.lVal == 1 ? text(givenName) : nullptr;
        return *out ? S_OK : S_FALSE;
    }
    HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* out) override
    {
        if (child.lVal == 3) {
            VariantInit(out);
            out->vt = VT_BSTR;
            out->bstrVal = text(L"\x1B" + std::wstring(99999, L'r'));
            return S_OK;
        }
        *out = number(child.lVal == CHILDID_SELF ? ROLE_SYSTEM_CLIENT : ROLE_SYSTEM_PUSHBUTTON);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_accState(VARIANT, VARIANT* out) override
    {
        *out = number(0);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE accLocation(long* left, long* top, long* width, long* height, VARIANT child) override
    {
        LONG id = child.lVal;
        if (id < 1 || id > strips) return E_FAIL;
        if (id == 7) return S_OK;  // written nothing
        RECT r = onScreen(strip(id), canvasOrigin());
        place(r, left, top, width, height);
        if (id == 4) {
            *left = 2147483000;
            *width = 2000;
        } else if (id == 5) {
            *left = *top = *width = *height = 0;
        } else if (id == 6) {
            *height = -5;
        }
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE accHitTest(long x, long y, VARIANT* out) override
    {
        POINT origin = canvasOrigin();
        POINT p{x - origin.x, y - origin.y};
        *out = number(CHILDID_SELF);
        for (LONG id = 1; id <= strips; ++id) {
            RECT r = strip(id);
            if (PtInRect(&r, p)) *out = number(id);
        }
        return S_OK;
    }
} canvas;

}  // namespace hostile
// Slow mode: a WM_APP + 1 posted to the canvas makes it answer every accessibility
// question from then on 300 ms late, as a busy program does.
bool slowAnswers = false;

LRESULT CALLBACK canvasProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_APP + 1) slowAnswers = true;
    if (message == WM_GETOBJECT && slowAnswers) Sleep(300);
    if (message == WM_GETOBJECT && static_cast<LONG>(lParam) == OBJID_CLIENT)
        return LresultFromObject(__uuidof(IAccessible), wParam,
                                 hostile::on ? static_cast<IAccessible*>(&hostile::canvas) : &canvasElement);
    if (message == WM_PAINT) {
        paintCanvas(window);
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

void registerClass(const wchar_t* name, WNDPROC procedure, HBRUSH background)
{
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = procedure;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.hbrBackground = background;
    windowClass.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
    windowClass.lpszClassName = name;
    RegisterClassW(&windowClass);
}

HWND child(const wchar_t* windowClass, const wchar_t* text, DWORD style, RECT r, HWND parent, int id)
{
    return CreateWindowExW(0, windowClass, text, WS_CHILD | style, r.left, r.top, r.right - r.left, r.bottom - r.top,
                           parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleW(nullptr),
                           nullptr);
}

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int)
{
    CoInitialize(nullptr);
    hostile::readCommandLine();
    registerClass(L"ElementsTarget", DefWindowProcW, static_cast<HBRUSH>(GetStockObject(LTGRAY_BRUSH)));
    registerClass(L"ElementsPanel", DefWindowProcW, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    registerClass(L"ElementsSquare", DefWindowProcW, CreateSolidBrush(squareColour));
    registerClass(L"ElementsCorner", DefWindowProcW, CreateSolidBrush(cornerColour));
    registerClass(L"ElementsCanvas", canvasProc, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));

    HWND top = CreateWindowExW(WS_EX_TOOLWINDOW, L"ElementsTarget", L"元素\r\n目标", WS_POPUP | WS_VISIBLE, 100,
                               100, 420, 320, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    // In the order the system lists them: Edit 101, the hidden and the visible button,
    // Edit 102, the panel with Edit 103, the square, the canvas.
    child(L"Edit", L"第一", WS_VISIBLE | WS_BORDER, {10, 10, 130, 32}, top, 101);
    child(L"Button", L"隐藏", 0, {140, 10, 220, 32}, top, 201);
    child(L"Button", L"按钮", WS_VISIBLE, {140, 10, 220, 32}, top, 202);
    child(L"Edit", L"第二", WS_VISIBLE | WS_BORDER, {10, 40, 130, 62}, top, 102);
    HWND panel = child(L"ElementsPanel", L"", WS_VISIBLE, {10, 70, 210, 110}, top, 301);
    child(L"Edit", L"第三", WS_VISIBLE | WS_BORDER, {5, 5, 125, 27}, panel, 103);
    child(L"ElementsSquare", L"", WS_VISIBLE, {230, 40, 330, 100}, top, 401);
    canvas = child(L"ElementsCanvas", L"", WS_VISIBLE, {10, 120, 410, 310}, top, 501);

    int width = GetSystemMetrics(SM_CXSCREEN), height = GetSystemMetrics(SM_CYSCREEN);
    CreateWindowExW(WS_EX_TOOLWINDOW, L"ElementsCorner", L"", WS_POPUP | WS_VISIBLE, width - 40, height - 40, 40, 40,
                    nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);

    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        if (message.message == WM_APP) Sleep(60000);  // hung
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    CoUninitialize();
    return 0;
}
