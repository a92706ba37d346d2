#include "AccessibleElement.h"

#include "platform/Win32.h"

#include <oleacc.h>

namespace {

// The functions the questions need: three of oleacc.dll, and three of oleaut32.dll for
// the strings and variants the answers come in. Both are loaded at the first question
// rather than at start-up, which they would cost 0.3 MiB of memory under Wine.
struct Oleacc {
    HRESULT(WINAPI* objectFromWindow)(HWND, DWORD, REFIID, void**) = nullptr;
    UINT(WINAPI* roleText)(DWORD, LPWSTR, UINT) = nullptr;
    UINT(WINAPI* stateText)(DWORD, LPWSTR, UINT) = nullptr;
    HRESULT(WINAPI* variantClear)(VARIANTARG*) = nullptr;
    void(WINAPI* freeString)(BSTR) = nullptr;
    UINT(WINAPI* stringLength)(BSTR) = nullptr;

    bool complete() const
    {
        return objectFromWindow && roleText && stateText && variantClear && freeString && stringLength;
    }
};

// Loaded at the first question and kept: a question still running past its time may
// call into it at any moment.
const Oleacc* oleacc()
{
    static const Oleacc functions = [] {
        Oleacc found;
        if (HMODULE module = loadSystemLibrary(L"oleacc.dll")) {
            findFunction(module, "AccessibleObjectFromWindow", found.objectFromWindow);
            findFunction(module, "GetRoleTextW", found.roleText);
            findFunction(module, "GetStateTextW", found.stateText);
        }
        if (HMODULE module = loadSystemLibrary(L"oleaut32.dll")) {
            findFunction(module, "VariantClear", found.variantClear);
            findFunction(module, "SysFreeString", found.freeString);
            findFunction(module, "SysStringLen", found.stringLength);
        }
        return found;
    }();
    return functions.complete() ? &functions : nullptr;
}

// What VariantInit makes: a variant holding nothing.
VARIANT emptyVariant()
{
    VARIANT v{};
    v.vt = VT_EMPTY;
    return v;
}

VARIANT childId(LONG id)
{
    VARIANT v = emptyVariant();
    v.vt = VT_I4;
    v.lVal = id;
    return v;
}

// The system's text for a role or state number, from GetRoleTextW or GetStateTextW.
std::wstring systemText(UINT(WINAPI* textOf)(DWORD, LPWSTR, UINT), DWORD number)
{
    wchar_t text[256] = {};
    UINT length = textOf(number, text, 256);
    return std::wstring(text, length < 256 ? length : 255);
}

// Asks one element of one accessible object, counting each call.
class Questions {
public:
    Questions(const Oleacc& oleacc, int& calls) : oleacc_(oleacc), calls_(calls) {}

    // The object the window gives for its client area; none when it gives none.
    owners::ComPtr<IAccessible> clientObject(HWND window)
    {
        owners::ComPtr<IAccessible> object;
        ++calls_;
        if (FAILED(oleacc_.objectFromWindow(window, static_cast<DWORD>(OBJID_CLIENT), __uuidof(IAccessible),
                                            object.outAsVoid())))
            return {};
        return object;
    }

    enum class Hit { outside, element, innerObject };

    // Where the point falls in object: on one of its elements (child: its number, or
    // CHILDID_SELF for the object itself), or on an object of its own, which then
    // replaces object.
    Hit hitTest(owners::ComPtr<IAccessible>& object, Point p, LONG& child)
    {
        VARIANT hit = emptyVariant();
        ++calls_;
        if (object->accHitTest(p.x, p.y, &hit) != S_OK) return Hit::outside;
        if (hit.vt == VT_I4) {
            child = hit.lVal;
            return Hit::element;
        }
        if (hit.vt != VT_DISPATCH || !hit.pdispVal) {
            oleacc_.variantClear(&hit);
            return Hit::outside;
        }
        owners::ComPtr<IAccessible> inner = objectOf(hit.pdispVal);
        oleacc_.variantClear(&hit);
        if (!inner) return Hit::outside;
        object = std::move(inner);
        child = CHILDID_SELF;
        return Hit::innerObject;
    }

    // A numbered child that is an object of its own, or none for a simple element.
    owners::ComPtr<IAccessible> childObject(IAccessible* object, LONG child)
    {
        owners::ComPtr<IDispatch> dispatch;
        ++calls_;
        if (object->get_accChild(childId(child), dispatch.out()) != S_OK || !dispatch) return {};
        return objectOf(dispatch.get());
    }

    AccessibleElement describe(IAccessible* object, LONG child)
    {
        VARIANT id = childId(child);
        AccessibleElement element;
        element.role = role(object, id);
        BSTR text = nullptr;
        ++calls_;
        if (SUCCEEDED(object->get_accName(id, &text))) element.name = taken(text);
        text = nullptr;
        ++calls_;
        if (SUCCEEDED(object->get_accValue(id, &text))) element.value = taken(text);
        element.states = states(object, id);
        // Zeros first: a call that succeeds without writing then reads as no area, as it
        // does across processes, where the marshaller hands back zeros.
        long left = 0, top = 0, width = 0, height = 0;
        ++calls_;
        if (object->accLocation(&left, &top, &width, &height, id) == S_OK && width > 0 && height > 0)
            element.place = Rect{static_cast<int>(left), static_cast<int>(top), static_cast<int>(width),
                                 static_cast<int>(height)};
        return element;
    }

private:
    // A string the interface handed over, freed here.
    std::wstring taken(BSTR text)
    {
        if (!text) return {};
        std::wstring value(text, oleacc_.stringLength(text));
        oleacc_.freeString(text);
        return value;
    }

    owners::ComPtr<IAccessible> objectOf(IDispatch* dispatch)
    {
        owners::ComPtr<IAccessible> object;
        ++calls_;
        if (FAILED(dispatch->QueryInterface(__uuidof(IAccessible), object.outAsVoid()))) return {};
        return object;
    }

    std::wstring role(IAccessible* object, VARIANT id)
    {
        VARIANT role = emptyVariant();
        ++calls_;
        if (FAILED(object->get_accRole(id, &role))) return {};
        std::wstring text;
        if (role.vt == VT_I4) {
            text = systemText(oleacc_.roleText, static_cast<DWORD>(role.lVal));
            if (text.empty()) text = std::to_wstring(static_cast<std::uint32_t>(role.lVal));
        } else if (role.vt == VT_BSTR && role.bstrVal) {
            text.assign(role.bstrVal, oleacc_.stringLength(role.bstrVal));
        }
        oleacc_.variantClear(&role);
        return text;
    }

    std::vector<std::wstring> states(IAccessible* object, VARIANT id)
    {
        VARIANT state = emptyVariant();
        ++calls_;
        std::vector<std::wstring> texts;
        if (FAILED(object->get_accState(id, &state)) || state.vt != VT_I4) {
            oleacc_.variantClear(&state);
            return texts;
        }
        auto bits = static_cast<std::uint32_t>(state.lVal);
        for (int i = 0; i < 32; ++i) {
            std::uint32_t bit = 1u << i;
            if (!(bits & bit)) continue;
            std::wstring text = systemText(oleacc_.stateText, bit);
            texts.push_back(text.empty() ? std::to_wstring(bit) : text);
        }
        return texts;
    }

    const Oleacc& oleacc_;
    int& calls_;
};

// Hit tests nest at most this deep: an object that names itself as its own inner object
// must not hold the question for ever.
constexpr int deepestLevel = 64;

}  // namespace

AccessibleElementAnswer accessibleElementAt(WindowHandle window, Point screenPoint)
{
    AccessibleElementAnswer answer;
    const Oleacc* functions = oleacc();
    if (!functions) return answer;
    owners::ComApartment com;
    Questions ask(*functions, answer.calls);
    owners::ComPtr<IAccessible> object = ask.clientObject(windowOf(window));
    LONG child = CHILDID_SELF;
    if (!object) return answer;
    Questions::Hit hit = ask.hitTest(object, screenPoint, child);
    if (hit == Questions::Hit::outside) return answer;
    // Down to the deepest element: an inner object is asked where the point falls in
    // it, and a numbered child may be an object of its own too.
    for (int level = 0; level < deepestLevel; ++level) {
        if (hit == Questions::Hit::innerObject) {
            LONG inner = CHILDID_SELF;
            hit = ask.hitTest(object, screenPoint, inner);
            child = hit == Questions::Hit::outside ? CHILDID_SELF : inner;  // outside: the inner object itself
            if (hit == Questions::Hit::outside) break;
            continue;
        }
        if (child == CHILDID_SELF) break;
        owners::ComPtr<IAccessible> inner = ask.childObject(object.get(), child);
        if (!inner) break;  // a simple element
        object = std::move(inner);
        child = CHILDID_SELF;
        hit = Questions::Hit::innerObject;
    }
    answer.element = ask.describe(object.get(), child);
    return answer;
}
