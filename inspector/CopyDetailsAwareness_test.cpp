// The details key's awareness under Wine: the press asks about a window of this program
// whose accessible object lives in the multi-threaded apartment, so that the question's
// calls into it run on the press's own worker thread, and the object names, as its name,
// the awareness that thread asked with.
#include "testing/DetailsKeyFixture.h"

#include <atomic>
#include <string>
#include <thread>

#include "platform/testing/ThreadDpiContext.h"
#include "tools/StaticAccessible.h"

using namespace details_test;

namespace {

// Its name is the calling thread's awareness at the moment it is asked.
class AwarenessNamingElement : public StaticAccessible {
public:
    HRESULT STDMETHODCALLTYPE get_accChildCount(long* count) override
    {
        *count = 0;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_accName(VARIANT, BSTR* out) override
    {
        std::string name = "asked " + wine_test::threadDpiContextName();
        *out = SysAllocString(std::wstring(name.begin(), name.end()).c_str());
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_accValue(VARIANT, BSTR* out) override
    {
        *out = nullptr;
        return S_FALSE;
    }
    HRESULT STDMETHODCALLTYPE get_accRole(VARIANT, VARIANT* out) override
    {
        out->vt = VT_I4;
        out->lVal = ROLE_SYSTEM_CLIENT;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_accState(VARIANT, VARIANT* out) override
    {
        out->vt = VT_I4;
        out->lVal = 0;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE accLocation(long*, long*, long*, long*, VARIANT) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE accHitTest(long, long, VARIANT* out) override
    {
        out->vt = VT_I4;
        out->lVal = CHILDID_SELF;
        return S_OK;
    }
};

AwarenessNamingElement awarenessNaming;

LRESULT CALLBACK answeringProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_GETOBJECT && static_cast<LONG>(lParam) == OBJID_CLIENT)
        return LresultFromObject(__uuidof(IAccessible), wParam, &awarenessNaming);
    return DefWindowProcW(window, message, wParam, lParam);
}

// A window of a thread in the multi-threaded apartment, answering for its client area with
// that object: the press's question, from the same apartment, gets the object itself and
// calls it on its own thread.
class MultiThreadedAnswerer {
public:
    explicit MultiThreadedAnswerer(RECT r)
        : thread_([this, r] {
              CoInitializeEx(nullptr, COINIT_MULTITHREADED);
              // Not per-monitor: a call that ran on this thread instead would show.
              wine_test::TestThreadDpiContext systemAware(DPI_AWARENESS_CONTEXT_SYSTEM_AWARE);
              WNDCLASSW windowClass{};
              windowClass.lpfnWndProc = answeringProc;
              windowClass.hInstance = GetModuleHandleW(nullptr);
              windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
              windowClass.lpszClassName = L"DetailsAwarenessAnswerer";
              RegisterClassW(&windowClass);
              HWND made = CreateWindowExW(0, windowClass.lpszClassName, L"", WS_POPUP | WS_VISIBLE, r.left, r.top,
                                          r.right - r.left, r.bottom - r.top, nullptr, nullptr,
                                          windowClass.hInstance, nullptr);
              window_ = made;
              threadId_ = GetCurrentThreadId();
              started_ = true;  // also when no window could be made: the test then fails
              MSG message;
              while (GetMessageW(&message, nullptr, 0, 0) > 0) DispatchMessageW(&message);
              DestroyWindow(made);
              CoUninitialize();
          })
    {
        while (!started_) Sleep(5);
        wine_test::pumpMessages(100);  // let it paint
    }
    ~MultiThreadedAnswerer()
    {
        PostThreadMessageW(threadId_, WM_QUIT, 0, 0);
        thread_.join();
    }
    HWND window() const { return window_; }

private:
    std::atomic<HWND> window_{nullptr};
    std::atomic<DWORD> threadId_{0};
    std::atomic<bool> started_{false};
    std::thread thread_;
};

}  // namespace

// The press asks the program per-monitor (v2 where the system takes it for a thread), on
// its worker, and gives the pressing thread back its own awareness. The key's handler is
// called here as the key window's procedure calls it, from a thread made unaware first:
// inside that procedure the system gives the thread the key window's own awareness, which
// is per-monitor on Wine 8, where a press without its scope would not show.
TEST_F(DetailsKey, AsksTheProgramPerMonitorAndGivesThePressingThreadBackItsOwnAwareness)
{
    if (!wine_test::threadDpiContextsAvailable()) GTEST_SKIP() << "this system has no per-thread awareness";
    std::string perMonitor = wine_test::perMonitorNameHere();
    MultiThreadedAnswerer target({100, 100, 300, 250});
    ASSERT_TRUE(target.window());
    restAt(150, 150);
    ASSERT_EQ(WindowFromPoint(POINT{150, 150}), target.window());

    wine_test::putOnClipboard(clipboardBeforeTheKey);
    {
        wine_test::TestThreadDpiContext unaware(DPI_AWARENESS_CONTEXT_UNAWARE);
        ASSERT_EQ(wine_test::threadDpiContextName(), "unaware");
        form.HotKey_detailsPressed();
        EXPECT_EQ(wine_test::threadDpiContextName(), "unaware") << "the pressing thread given back its own";
    }
    ASSERT_TRUE(wine_test::pumpUntil([] { return wine_test::clipboardBytes() != clipboardBeforeTheKey; }, 3000));
    std::wstring asked(perMonitor.begin(), perMonitor.end());
    EXPECT_EQ(lineOf(linesOf(clipboardUnicode()), L"可访问元素: "),
              L"可访问元素: " + roleText(ROLE_SYSTEM_CLIENT) + L" \"asked " + asked + L"\"");
}
