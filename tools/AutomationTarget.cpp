// A program whose window names its parts through UI Automation, run as another process
// by the tests of the UI Automation client: a top-level window "AutomationTarget" at
// (100,100), 400 x 300, whose client area is a fragment root with children of known
// AutomationIds, control types, names and rectangles (see the table below), one of them a
// group with children of its own, two of those overlapping. The window's accessibility
// interface answers too, with one element of its own ("自动化目标", a client).
// Started with an argument, its UI Automation misbehaves:
//  - never: the window's thread stops at the first UI Automation request and never answers;
//  - slow: the window's thread answers each UI Automation request after 1.5 s;
//  - stuck: the provider's properties never answer, on a thread of the system's, while the
//    window's thread goes on answering, its accessibility included;
//  - endless: the button's last child is the button itself, a tree without end.
#include <windows.h>
#include <oleacc.h>
#include <uiautomationcore.h>

#include <cwchar>

#include "StaticAccessible.h"

namespace {

// The UI Automation provider functions of uiautomationcore.dll (no import library here).
LRESULT(WINAPI* returnRawElementProvider)(HWND, WPARAM, LPARAM, IRawElementProviderSimple*) = nullptr;
HRESULT(WINAPI* hostProviderFromHwnd)(HWND, IRawElementProviderSimple**) = nullptr;

enum class Mode { normal, never, slow, stuck, endless } mode = Mode::normal;

HWND top = nullptr;

constexpr int rootAutomationObject = -25;  // UiaRootObjectId
constexpr int appendRuntimeId = 3;         // UiaAppendRuntimeId

struct Part {
    int parent;               // index of the parent part; -1 for the root
    const wchar_t* automationId;
    int controlType;          // UIA_*ControlTypeId
    const wchar_t* name;
    const wchar_t* localizedControlType;  // the program's own word, or none
    const wchar_t* className;             // or none
    RECT place;               // client coordinates
};

// The fragment root first, then its children in order, each followed by its own children.
const Part parts[] = {
    {-1, L"rootPane", 50033, L"自动化根", nullptr, L"AutomationRoot", {0, 0, 400, 300}},
    {0, L"okButton", 50000, L"确定", nullptr, L"TrelvixButton", {10, 10, 110, 40}},
    {0, L"nameBox", 50004, L"名字", nullptr, nullptr, {10, 50, 210, 80}},
    {0, L"optionsGroup", 50026, L"选项组", nullptr, nullptr, {10, 100, 310, 250}},
    {3, L"firstOption", 50002, L"第一选项", nullptr, nullptr, {20, 110, 150, 140}},
    {3, L"lowerPanel", 50033, L"下层", nullptr, nullptr, {160, 110, 300, 200}},
    {3, L"upperLabel", 50020, L"上层", L"自绘标签", L"TrelvixLabel", {200, 150, 300, 240}},
};
constexpr int partCount = sizeof(parts) / sizeof(parts[0]);
const wchar_t* const frameworkId = L"TrelvixTest";

BSTR text(const wchar_t* value) { return SysAllocString(value); }

int firstChild(int part)
{
    for (int i = part + 1; i < partCount; ++i)
        if (parts[i].parent == part) return i;
    return -1;
}

int lastChild(int part)
{
    int last = -1;
    for (int i = part + 1; i < partCount; ++i)
        if (parts[i].parent == part) last = i;
    return last;
}

int nextSibling(int part)
{
    for (int i = part + 1; i < partCount; ++i)
        if (parts[i].parent == parts[part].parent) return i;
    return -1;
}

int previousSibling(int part)
{
    for (int i = part - 1; i > 0; --i)
        if (parts[i].parent == parts[part].parent) return i;
    return -1;
}

RECT onScreen(int part)
{
    RECT r = parts[part].place;
    POINT origin{0, 0};
    ClientToScreen(top, &origin);
    OffsetRect(&r, origin.x, origin.y);
    return r;
}

// Static objects, one per part: they live as long as the program.
class Fragment final : public IRawElementProviderSimple,
                       public IRawElementProviderFragment,
                       public IRawElementProviderFragmentRoot {
public:
    int index = 0;

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override
    {
        if (iid == __uuidof(IUnknown) || iid == __uuidof(IRawElementProviderSimple))
            *out = static_cast<IRawElementProviderSimple*>(this);
        else if (iid == __uuidof(IRawElementProviderFragment))
            *out = static_cast<IRawElementProviderFragment*>(this);
        else if (iid == __uuidof(IRawElementProviderFragmentRoot) && index == 0)
            *out = static_cast<IRawElementProviderFragmentRoot*>(this);
        else {
            *out = nullptr;
            return E_NOINTERFACE;
        }
        return S_OK;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }

    HRESULT STDMETHODCALLTYPE get_ProviderOptions(ProviderOptions* options) override
    {
        // Without COM threading the system calls the provider on threads of its own, so a
        // provider that hangs there leaves the window's thread answering.
        *options = mode == Mode::stuck ? ProviderOptions_ServerSideProvider
                                       : static_cast<ProviderOptions>(ProviderOptions_ServerSideProvider |
                                                                      ProviderOptions_UseComThreading);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetPatternProvider(PATTERNID, IUnknown** out) override
    {
        *out = nullptr;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetPropertyValue(PROPERTYID id, VARIANT* out) override
    {
        if (mode == Mode::stuck) Sleep(INFINITE);
        VariantInit(out);
        const Part& part = parts[index];
        const wchar_t* value = nullptr;
        switch (id) {
        case 30011: value = part.automationId; break;  // AutomationId
        case 30005: value = part.name; break;          // Name
        case 30004: value = part.localizedControlType; break;
        case 30012: value = part.className; break;
        case 30024: value = frameworkId; break;
        case 30003:  // ControlType
            out->vt = VT_I4;
            out->lVal = part.controlType;
            return S_OK;
        }
        if (value) {
            out->vt = VT_BSTR;
            out->bstrVal = text(value);
        }
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_HostRawElementProvider(IRawElementProviderSimple** out) override
    {
        *out = nullptr;
        if (index == 0) return hostProviderFromHwnd(top, out);
        return S_OK;
    }

    HRESULT STDMETHODCALLTYPE Navigate(NavigateDirection direction, IRawElementProviderFragment** out) override;
    HRESULT STDMETHODCALLTYPE GetRuntimeId(SAFEARRAY** out) override
    {
        *out = nullptr;
        if (index == 0) return S_OK;  // the window's own, from its host provider
        *out = SafeArrayCreateVector(VT_I4, 0, 2);
        LONG at = 0, value = appendRuntimeId;
        SafeArrayPutElement(*out, &at, &value);
        at = 1;
        value = index;
        SafeArrayPutElement(*out, &at, &value);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_BoundingRectangle(UiaRect* out) override
    {
        RECT r = onScreen(index);
        *out = {double(r.left), double(r.top), double(r.right - r.left), double(r.bottom - r.top)};
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetEmbeddedFragmentRoots(SAFEARRAY** out) override
    {
        *out = nullptr;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE SetFocus() override { return S_OK; }
    HRESULT STDMETHODCALLTYPE get_FragmentRoot(IRawElementProviderFragmentRoot** out) override;

    HRESULT STDMETHODCALLTYPE ElementProviderFromPoint(double x, double y, IRawElementProviderFragment** out) override;
    HRESULT STDMETHODCALLTYPE GetFocus(IRawElementProviderFragment** out) override
    {
        *out = nullptr;
        return S_OK;
    }
};

Fragment fragments[partCount];

IRawElementProviderFragment* fragment(int part)
{
    return part < 0 ? nullptr : static_cast<IRawElementProviderFragment*>(&fragments[part]);
}

HRESULT Fragment::Navigate(NavigateDirection direction, IRawElementProviderFragment** out)
{
    int to = -1;
    if (mode == Mode::endless && index == 1 && direction == NavigateDirection_LastChild) {
        *out = fragment(index);
        return S_OK;
    }
    switch (direction) {
    case NavigateDirection_Parent: to = parts[index].parent; break;
    case NavigateDirection_FirstChild: to = firstChild(index); break;
    case NavigateDirection_LastChild: to = lastChild(index); break;
    case NavigateDirection_NextSibling: to = index == 0 ? -1 : nextSibling(index); break;
    case NavigateDirection_PreviousSibling: to = index == 0 ? -1 : previousSibling(index); break;
    }
    *out = fragment(to);
    return S_OK;
}

HRESULT Fragment::get_FragmentRoot(IRawElementProviderFragmentRoot** out)
{
    *out = &fragments[0];
    return S_OK;
}

HRESULT Fragment::ElementProviderFromPoint(double x, double y, IRawElementProviderFragment** out)
{
    POINT p{static_cast<LONG>(x), static_cast<LONG>(y)};
    int deepest = 0;
    for (int i = 1; i < partCount; ++i) {
        RECT r = onScreen(i);
        if (PtInRect(&r, p)) deepest = i;  // later parts lie over earlier ones and inside their parents
    }
    *out = fragment(deepest);
    return S_OK;
}

// The accessibility interface's one element: the client area, named.
class ClientElement final : public StaticAccessible {
public:
    HRESULT STDMETHODCALLTYPE get_accChildCount(long* count) override
    {
        *count = 0;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_accName(VARIANT, BSTR* out) override
    {
        *out = text(L"自动化目标");
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_accValue(VARIANT, BSTR* out) override
    {
        *out = nullptr;
        return S_FALSE;
    }
    HRESULT STDMETHODCALLTYPE get_accRole(VARIANT, VARIANT* out) override
    {
        VariantInit(out);
        out->vt = VT_I4;
        out->lVal = ROLE_SYSTEM_CLIENT;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_accState(VARIANT, VARIANT* out) override
    {
        VariantInit(out);
        out->vt = VT_I4;
        out->lVal = 0;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE accLocation(long* left, long* top, long* width, long* height, VARIANT) override
    {
        RECT r = onScreen(0);
        *left = r.left;
        *top = r.top;
        *width = r.right - r.left;
        *height = r.bottom - r.top;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE accHitTest(long, long, VARIANT* out) override
    {
        VariantInit(out);
        out->vt = VT_I4;
        out->lVal = CHILDID_SELF;
        return S_OK;
    }
} clientElement;

LRESULT CALLBACK windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_GETOBJECT && static_cast<LONG>(lParam) == rootAutomationObject && returnRawElementProvider) {
        if (mode == Mode::never) Sleep(INFINITE);
        if (mode == Mode::slow) Sleep(1500);
        return returnRawElementProvider(window, wParam, lParam, &fragments[0]);
    }
    if (message == WM_GETOBJECT && static_cast<LONG>(lParam) == OBJID_CLIENT)
        return LresultFromObject(__uuidof(IAccessible), wParam, &clientElement);
    return DefWindowProcW(window, message, wParam, lParam);
}

template <class Function>
void find(HMODULE module, const char* name, Function& function)
{
    function = reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(module, name)));
}

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int)
{
    const wchar_t* command = GetCommandLineW();
    if (std::wcsstr(command, L" never")) mode = Mode::never;
    if (std::wcsstr(command, L" slow")) mode = Mode::slow;
    if (std::wcsstr(command, L" stuck")) mode = Mode::stuck;
    if (std::wcsstr(command, L" endless")) mode = Mode::endless;
    for (int i = 0; i < partCount; ++i) fragments[i].index = i;

    CoInitialize(nullptr);
    if (HMODULE core = LoadLibraryExW(L"uiautomationcore.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32)) {
        find(core, "UiaReturnRawElementProvider", returnRawElementProvider);
        find(core, "UiaHostProviderFromHwnd", hostProviderFromHwnd);
    }
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = windowProc;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    windowClass.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
    windowClass.lpszClassName = L"AutomationTarget";
    RegisterClassW(&windowClass);
    top = CreateWindowExW(WS_EX_TOOLWINDOW, L"AutomationTarget", L"自动化 目标", WS_POPUP | WS_VISIBLE, 100, 100, 400,
                          300, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);

    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    CoUninitialize();
    return 0;
}
