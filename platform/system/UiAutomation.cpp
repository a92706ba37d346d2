#include "UiAutomation.h"

#include "platform/Win32.h"

#include <cmath>
#include <utility>
#include <oleauto.h>

// The UI Automation client as the system documents it. The toolchain declares only the
// provider side and the property ids, so the client's interfaces are declared here, each
// method in its documented place in the interface's table (the slot number in the
// comment, counting IUnknown's three from 0). Methods this program never calls stay
// placeholders without parameters: only their place in the table matters.
// They are not in an unnamed namespace: the compiler would then know that no class of this
// file implements them, and call the pure virtual functions' trap in their place.
namespace automation_client {

struct IUIAutomationCondition : IUnknown {};  // nothing of its own is called

struct IUIAutomationElement : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE setFocus() = 0;                    // 3 SetFocus
    virtual HRESULT STDMETHODCALLTYPE getRuntimeId() = 0;                // 4 GetRuntimeId
    virtual HRESULT STDMETHODCALLTYPE findFirst() = 0;                   // 5 FindFirst
    virtual HRESULT STDMETHODCALLTYPE findAll() = 0;                     // 6 FindAll
    virtual HRESULT STDMETHODCALLTYPE findFirstBuildCache() = 0;         // 7 FindFirstBuildCache
    virtual HRESULT STDMETHODCALLTYPE findAllBuildCache() = 0;           // 8 FindAllBuildCache
    virtual HRESULT STDMETHODCALLTYPE buildUpdatedCache() = 0;           // 9 BuildUpdatedCache
    virtual HRESULT STDMETHODCALLTYPE getCurrentPropertyValue() = 0;     // 10 GetCurrentPropertyValue
    // 11 GetCurrentPropertyValueEx(PROPERTYID, BOOL ignoreDefaultValue, VARIANT*)
    virtual HRESULT STDMETHODCALLTYPE GetCurrentPropertyValueEx(int propertyId, BOOL ignoreDefaultValue,
                                                                VARIANT* value) = 0;
};

struct IUIAutomationTreeWalker : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE getParentElement() = 0;  // 3 GetParentElement
    // 4 GetFirstChildElement
    virtual HRESULT STDMETHODCALLTYPE GetFirstChildElement(IUIAutomationElement* element,
                                                           IUIAutomationElement** first) = 0;
    // 5 GetLastChildElement
    virtual HRESULT STDMETHODCALLTYPE GetLastChildElement(IUIAutomationElement* element,
                                                          IUIAutomationElement** last) = 0;
    // 6 GetNextSiblingElement
    virtual HRESULT STDMETHODCALLTYPE GetNextSiblingElement(IUIAutomationElement* element,
                                                            IUIAutomationElement** next) = 0;
    // 7 GetPreviousSiblingElement
    virtual HRESULT STDMETHODCALLTYPE GetPreviousSiblingElement(IUIAutomationElement* element,
                                                                IUIAutomationElement** previous) = 0;
};

struct IUIAutomation : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE compareElements() = 0;    // 3 CompareElements
    virtual HRESULT STDMETHODCALLTYPE compareRuntimeIds() = 0;  // 4 CompareRuntimeIds
    virtual HRESULT STDMETHODCALLTYPE getRootElement() = 0;     // 5 GetRootElement
    // 6 ElementFromHandle(UIA_HWND, IUIAutomationElement**)
    virtual HRESULT STDMETHODCALLTYPE ElementFromHandle(void* window, IUIAutomationElement** element) = 0;
    virtual HRESULT STDMETHODCALLTYPE elementFromPoint() = 0;             // 7 ElementFromPoint
    virtual HRESULT STDMETHODCALLTYPE getFocusedElement() = 0;            // 8 GetFocusedElement
    virtual HRESULT STDMETHODCALLTYPE getRootElementBuildCache() = 0;     // 9 GetRootElementBuildCache
    virtual HRESULT STDMETHODCALLTYPE elementFromHandleBuildCache() = 0;  // 10 ElementFromHandleBuildCache
    virtual HRESULT STDMETHODCALLTYPE elementFromPointBuildCache() = 0;   // 11 ElementFromPointBuildCache
    virtual HRESULT STDMETHODCALLTYPE getFocusedElementBuildCache() = 0;  // 12 GetFocusedElementBuildCache
    // 13 CreateTreeWalker(IUIAutomationCondition*, IUIAutomationTreeWalker**)
    virtual HRESULT STDMETHODCALLTYPE CreateTreeWalker(IUIAutomationCondition* condition,
                                                       IUIAutomationTreeWalker** walker) = 0;
    virtual HRESULT STDMETHODCALLTYPE getControlViewWalker() = 0;      // 14 get_ControlViewWalker
    virtual HRESULT STDMETHODCALLTYPE getContentViewWalker() = 0;      // 15 get_ContentViewWalker
    virtual HRESULT STDMETHODCALLTYPE getRawViewWalker() = 0;          // 16 get_RawViewWalker
    virtual HRESULT STDMETHODCALLTYPE getRawViewCondition() = 0;       // 17 get_RawViewCondition
    virtual HRESULT STDMETHODCALLTYPE getControlViewCondition() = 0;   // 18 get_ControlViewCondition
    virtual HRESULT STDMETHODCALLTYPE getContentViewCondition() = 0;   // 19 get_ContentViewCondition
    virtual HRESULT STDMETHODCALLTYPE createCacheRequest() = 0;        // 20 CreateCacheRequest
    // 21 CreateTrueCondition(IUIAutomationCondition**)
    virtual HRESULT STDMETHODCALLTYPE CreateTrueCondition(IUIAutomationCondition** condition) = 0;
};

}  // namespace automation_client

namespace {

using automation_client::IUIAutomation;
using automation_client::IUIAutomationCondition;
using automation_client::IUIAutomationElement;
using automation_client::IUIAutomationTreeWalker;

// The documented identifiers: the two client classes and the interface both give.
constexpr GUID clsidCUIAutomation8 = {0xe22ad333, 0xb25f, 0x460c, {0x83, 0xd0, 0x05, 0x81, 0x10, 0x73, 0x95, 0xc9}};
constexpr GUID clsidCUIAutomation = {0xff48dba4, 0x60ef, 0x4201, {0xaa, 0x87, 0x54, 0x10, 0x3e, 0xef, 0x59, 0x4e}};
constexpr GUID iidIUIAutomation = {0x30cbe57d, 0xd9d0, 0x452a, {0xab, 0x13, 0x7a, 0xc5, 0xac, 0x48, 0x25, 0xee}};

// The documented property identifiers.
constexpr int boundingRectangleProperty = 30001;
constexpr int controlTypeProperty = 30003;
constexpr int localizedControlTypeProperty = 30004;
constexpr int nameProperty = 30005;
constexpr int automationIdProperty = 30011;
constexpr int classNameProperty = 30012;
constexpr int frameworkIdProperty = 30024;

// A node of the flat client: the element as a handle, given back by UiaNodeRelease.
using FlatNode = void*;

// The functions the questions need, loaded at the first question and kept: a question
// still running past its time may call into them at any moment.
struct Functions {
    // oleaut32.dll: the strings and variants the answers come in.
    HRESULT(WINAPI* variantClear)(VARIANTARG*) = nullptr;
    UINT(WINAPI* stringLength)(BSTR) = nullptr;
    HRESULT(WINAPI* arrayBound)(SAFEARRAY*, UINT, LONG*) = nullptr;  // SafeArrayGetUBound
    HRESULT(WINAPI* arrayLowBound)(SAFEARRAY*, UINT, LONG*) = nullptr;
    HRESULT(WINAPI* arrayAccess)(SAFEARRAY*, void**) = nullptr;
    HRESULT(WINAPI* arrayUnaccess)(SAFEARRAY*) = nullptr;
    // uiautomationcore.dll's flat client, where the COM client cannot be made.
    HRESULT(WINAPI* nodeFromHandle)(HWND, FlatNode*) = nullptr;
    HRESULT(WINAPI* getPropertyValue)(FlatNode, int, VARIANT*) = nullptr;
    BOOL(WINAPI* nodeRelease)(FlatNode) = nullptr;

    bool variants() const
    {
        return variantClear && stringLength && arrayBound && arrayLowBound && arrayAccess && arrayUnaccess;
    }
    bool flatClient() const { return nodeFromHandle && getPropertyValue && nodeRelease; }
    bool core = false;  // uiautomationcore.dll is there: the system has a client
};

const Functions& functions()
{
    static const Functions loaded = [] {
        Functions found;
        if (HMODULE module = loadSystemLibrary(L"oleaut32.dll")) {
            findFunction(module, "VariantClear", found.variantClear);
            findFunction(module, "SysStringLen", found.stringLength);
            findFunction(module, "SafeArrayGetUBound", found.arrayBound);
            findFunction(module, "SafeArrayGetLBound", found.arrayLowBound);
            findFunction(module, "SafeArrayAccessData", found.arrayAccess);
            findFunction(module, "SafeArrayUnaccessData", found.arrayUnaccess);
        }
        if (HMODULE module = loadSystemLibrary(L"uiautomationcore.dll")) {
            found.core = true;
            findFunction(module, "UiaNodeFromHandle", found.nodeFromHandle);
            findFunction(module, "UiaGetPropertyValue", found.getPropertyValue);
            findFunction(module, "UiaNodeRelease", found.nodeRelease);
        }
        return found;
    }();
    return loaded;
}

owners::ComPtr<IUIAutomation> createClient()
{
    owners::ComPtr<IUIAutomation> client;
    for (const GUID& id : {clsidCUIAutomation8, clsidCUIAutomation})
        if (SUCCEEDED(CoCreateInstance(id, nullptr, CLSCTX_INPROC_SERVER, iidIUIAutomation, client.outAsVoid())) &&
            client)
            return client;
    return {};
}

// A variant the answer came in, cleared when it goes.
class Variant {
public:
    explicit Variant(const Functions& f) : f_(f) { value.vt = VT_EMPTY; }
    ~Variant() { f_.variantClear(&value); }
    Variant(const Variant&) = delete;
    Variant& operator=(const Variant&) = delete;

    std::wstring text() const
    {
        if (value.vt != VT_BSTR || !value.bstrVal) return {};
        return std::wstring(value.bstrVal, f_.stringLength(value.bstrVal));
    }
    int number() const { return value.vt == VT_I4 ? static_cast<int>(value.lVal) : 0; }

    // Four numbers, left, top, width and height, in an array of doubles; none for
    // anything else, for no area's numbers that do not fit, and for an empty rectangle.
    std::optional<Rect> rectangle() const
    {
        if (value.vt != (VT_ARRAY | VT_R8) || !value.parray) return {};
        LONG low = 0, high = -1;
        if (FAILED(f_.arrayLowBound(value.parray, 1, &low)) || FAILED(f_.arrayBound(value.parray, 1, &high)) ||
            high - low + 1 != 4)
            return {};
        void* data = nullptr;
        if (FAILED(f_.arrayAccess(value.parray, &data))) return {};
        double numbers[4];
        for (int i = 0; i < 4; ++i) numbers[i] = static_cast<const double*>(data)[i];
        f_.arrayUnaccess(value.parray);
        int whole[4];
        for (int i = 0; i < 4; ++i) {
            // Beyond what a screen coordinate holds (and not a number at all): no place.
            if (!(numbers[i] >= -2147483648.0 && numbers[i] <= 2147483647.0)) return {};
            whole[i] = static_cast<int>(std::lround(numbers[i]));
        }
        return Rect{whole[0], whole[1], whole[2], whole[3]};
    }

    VARIANT value;

private:
    const Functions& f_;
};

// Every question to the program goes through this: the deadline first, then the watch
// around the call itself, and the count.
class Asking {
public:
    Asking(std::chrono::steady_clock::time_point deadline, const AutomationCallWatch& watch, AutomationAnswer& answer)
        : deadline_(deadline), watch_(watch), answer_(answer)
    {
    }

    bool timeLeft()
    {
        if (std::chrono::steady_clock::now() < deadline_) return true;
        late_ = true;
        return false;
    }
    bool late() const { return late_; }

    // Before a call into the program: false when the deadline has come, and nothing may
    // be called; else the call is counted and the watch told. returned() after it.
    bool calling()
    {
        if (!timeLeft()) return false;
        ++answer_.calls;
        if (watch_) watch_(true);
        return true;
    }
    void returned()
    {
        if (watch_) watch_(false);
    }
    // Giving an element of the program back is a call into it too (its proxy tells the
    // program), made whatever the time: the watch is told, the count and the deadline
    // are the questions'.
    template <class Release>
    void giveBack(Release release)
    {
        if (watch_) watch_(true);
        release();
        if (watch_) watch_(false);
    }

private:
    std::chrono::steady_clock::time_point deadline_;
    const AutomationCallWatch& watch_;
    AutomationAnswer& answer_;
    bool late_ = false;
};

// An element of the program, given back through the asking when it goes.
template <class Interface>
class Remote {
public:
    explicit Remote(Asking& ask) : ask_(&ask) {}
    ~Remote() { reset(); }
    Remote(Remote&& other) noexcept : ask_(other.ask_), element_(std::exchange(other.element_, nullptr)) {}
    Remote& operator=(Remote&& other) noexcept
    {
        if (this != &other) {
            reset();
            element_ = std::exchange(other.element_, nullptr);
        }
        return *this;
    }
    Remote(const Remote&) = delete;
    Remote& operator=(const Remote&) = delete;

    Interface* get() const { return element_; }
    Interface* operator->() const { return element_; }
    explicit operator bool() const { return element_ != nullptr; }
    Interface** out()
    {
        reset();
        return &element_;
    }
    void reset()
    {
        if (Interface* element = std::exchange(element_, nullptr)) ask_->giveBack([element] { element->Release(); });
    }

private:
    Asking* ask_;
    Interface* element_ = nullptr;
};

constexpr int deepestLevel = 64;
constexpr int mostChildren = 1000;

// The properties of one element, each read with readProperty(id, ignoreDefault, variant).
// LocalizedControlType takes the system's default (its word for the control type, in its
// own language) where the program gives none; every other property is the program's own.
template <class Read>
bool describe(Asking& ask, const Functions& f, Read readProperty, bool readPlace, AutomationElement& element)
{
    struct Field {
        int id;
        std::wstring* text;
    };
    const Field texts[] = {{nameProperty, &element.name},
                           {automationIdProperty, &element.automationId},
                           {frameworkIdProperty, &element.frameworkId},
                           {classNameProperty, &element.className}};
    {
        Variant v(f);
        if (!ask.calling()) return false;
        readProperty(localizedControlTypeProperty, FALSE, v.value);
        ask.returned();
        element.localizedControlType = v.text();
    }
    // The number stands in for the word only where no word came back: one call fewer
    // into the program wherever the system gives its words.
    if (element.localizedControlType.empty()) {
        Variant v(f);
        if (!ask.calling()) return false;
        readProperty(controlTypeProperty, TRUE, v.value);
        ask.returned();
        element.controlType = v.number();
    }
    for (const Field& field : texts) {
        Variant v(f);
        if (!ask.calling()) return false;
        readProperty(field.id, TRUE, v.value);
        ask.returned();
        *field.text = v.text();
    }
    if (readPlace && !element.place) {
        Variant v(f);
        if (!ask.calling()) return false;
        readProperty(boundingRectangleProperty, TRUE, v.value);
        ask.returned();
        element.place = v.rectangle();
    }
    return true;
}

// The place of element, or none.
std::optional<Rect> placeOf(Asking& ask, const Functions& f, IUIAutomationElement* element, bool& inTime)
{
    Variant v(f);
    inTime = ask.calling();
    if (!inTime) return {};
    element->GetCurrentPropertyValueEx(boundingRectangleProperty, TRUE, &v.value);
    ask.returned();
    return v.rectangle();
}

void askComClient(IUIAutomation* client, HWND window, Point p, const Functions& f, Asking& ask,
                  AutomationAnswer& answer)
{
    Remote<IUIAutomationElement> element(ask);
    HRESULT found = E_FAIL;
    if (!ask.calling()) return;
    found = client->ElementFromHandle(window, element.out());
    ask.returned();
    if (FAILED(found) || !element) {
        answer.outcome = AutomationOutcome::noElement;
        return;
    }
    // The true condition: the only one whose walker the system navigates everywhere.
    owners::ComPtr<IUIAutomationCondition> everything;
    owners::ComPtr<IUIAutomationTreeWalker> walker;
    if (!ask.timeLeft()) return;
    if (SUCCEEDED(client->CreateTrueCondition(everything.out())) && everything && ask.timeLeft())
        client->CreateTreeWalker(everything.get(), walker.out());
    if (ask.late()) return;

    AutomationElement described;
    // Down the tree: the children of each level from the last, the first that holds the
    // point is the last child that does.
    for (int level = 0; walker && level < deepestLevel; ++level) {
        Remote<IUIAutomationElement> child(ask);
        if (!ask.calling()) return;
        walker->GetLastChildElement(element.get(), child.out());
        ask.returned();
        Remote<IUIAutomationElement> hit(ask);
        std::optional<Rect> hitPlace;
        for (int n = 0; child && n < mostChildren; ++n) {
            bool inTime = true;
            std::optional<Rect> place = placeOf(ask, f, child.get(), inTime);
            if (!inTime) return;
            if (place && place->contains(p)) {
                hit = std::move(child);
                hitPlace = place;
                break;
            }
            Remote<IUIAutomationElement> previous(ask);
            if (!ask.calling()) return;
            walker->GetPreviousSiblingElement(child.get(), previous.out());
            ask.returned();
            child = std::move(previous);
        }
        if (!hit) break;
        element = std::move(hit);
        described.place = hitPlace;
        answer.depth = level + 1;
    }
    auto read = [&](int id, BOOL ignoreDefault, VARIANT& value) {
        element->GetCurrentPropertyValueEx(id, ignoreDefault, &value);
    };
    if (!describe(ask, f, read, true, described)) return;
    answer.element = std::move(described);
    answer.outcome = AutomationOutcome::element;
}

// The flat client: the window's own element only, and no place (it gives none).
void askFlatClient(HWND window, const Functions& f, Asking& ask, AutomationAnswer& answer)
{
    FlatNode node = nullptr;
    HRESULT found = E_FAIL;
    if (!ask.calling()) return;
    found = f.nodeFromHandle(window, &node);
    ask.returned();
    if (FAILED(found) || !node) {
        answer.outcome = AutomationOutcome::noElement;
        return;
    }
    auto read = [&](int id, BOOL, VARIANT& value) { f.getPropertyValue(node, id, &value); };
    AutomationElement described;
    bool inTime = describe(ask, f, read, true, described);
    ask.giveBack([&] { f.nodeRelease(node); });
    if (!inTime) return;
    answer.element = std::move(described);
    answer.outcome = AutomationOutcome::element;
}

}  // namespace

AutomationAnswer automationElementAt(WindowHandle window, Point screenPoint,
                                     std::chrono::steady_clock::time_point deadline, AutomationCallWatch watch)
{
    AutomationAnswer answer;
    const Functions& f = functions();
    if (!f.variants()) return answer;
    // The questions are asked from the multi-threaded apartment; a thread already in an
    // apartment of its own stays there.
    owners::ComApartment apartment(owners::ComThreading::multiThreaded);
    Asking ask(deadline, watch, answer);
    if (!ask.timeLeft()) {
        answer.outcome = AutomationOutcome::timedOut;
        return answer;
    }
    owners::ComPtr<IUIAutomation> client = createClient();
    if (client) {
        answer.outcome = AutomationOutcome::timedOut;  // until the questions say otherwise
        askComClient(client.get(), windowOf(window), screenPoint, f, ask, answer);
    } else if (f.flatClient()) {
        answer.outcome = AutomationOutcome::timedOut;
        askFlatClient(windowOf(window), f, ask, answer);
    }
    return answer;
}

AutomationClient automationClient()
{
    const Functions& f = functions();
    if (!f.variants()) return AutomationClient::none;
    // The questions are asked from the multi-threaded apartment; a thread already in an
    // apartment of its own stays there.
    owners::ComApartment apartment(owners::ComThreading::multiThreaded);
    if (createClient()) return AutomationClient::comObject;
    return f.flatClient() ? AutomationClient::flatFunctions : AutomationClient::none;
}

bool automationClientPresent()
{
    const Functions& f = functions();
    return f.variants() && f.core;
}
