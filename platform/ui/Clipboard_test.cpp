// The real clipboard under Wine: both formats, and a clipboard another thread keeps open.
#include "Clipboard.h"
#include "ClipboardSeam.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <new>
#include <thread>

#include "platform/Win32.h"
#include "platform/testing/KeysAndClipboard.h"
#include "platform/testing/WineTest.h"

using wine_test::clipboardBytes;
using wine_test::clipboardUnicode;

namespace {

// Keeps the clipboard open from a thread of its own until released, or for holdMs.
class ClipboardHolder {
public:
    explicit ClipboardHolder(int holdMs = 60000)
        : thread_([this, holdMs] {
              opened_ = OpenClipboard(nullptr) != FALSE;
              auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(holdMs);
              while (!release_ && std::chrono::steady_clock::now() < end) Sleep(5);
              if (opened_) CloseClipboard();
              done_ = true;
          })
    {
        while (!opened_ && !done_) Sleep(1);
    }
    ~ClipboardHolder() { release(); }
    void release()
    {
        release_ = true;
        if (thread_.joinable()) thread_.join();
    }
    bool opened() const { return opened_; }

private:
    std::atomic<bool> opened_{false}, release_{false}, done_{false};
    std::thread thread_;
};

}  // namespace

TEST(Clipboard, HoldsTheTextAsChineseBytesAndAsUnicode)
{
    wine_test::TestWindow owner("ClipboardOwner", "", {0, 0, 10, 10});
    wine_test::putOnClipboard("before");
    ASSERT_TRUE(ui::copyToClipboard(owner.handle(), "句柄: 42\r\n类名: Edit"));
    EXPECT_EQ(clipboardBytes(), "句柄: 42\r\n类名: Edit");
    EXPECT_EQ(clipboardUnicode(), L"句柄: 42\r\n类名: Edit");
}

TEST(Clipboard, KeptOpenElsewhereItIsTriedAgainThenLeftAsItWas)
{
    wine_test::TestWindow owner("ClipboardOwner", "", {0, 0, 10, 10});
    wine_test::putOnClipboard("before");
    {
        ClipboardHolder holder;  // until released
        ASSERT_TRUE(holder.opened());
        auto start = std::chrono::steady_clock::now();
        EXPECT_FALSE(ui::copyToClipboard(owner.handle(), "new", 300));
        auto waited = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
        // It gives up once the retry time is over, read on the system's tick count, which
        // Windows advances in steps of 15.6 ms: up to one step early on this finer clock.
        EXPECT_GE(waited.count(), 300 - 2 * 16) << "gave up before the retry time of 300 ms was over";
    }
    EXPECT_EQ(clipboardBytes(), "before");

    // Let go within the retry time, later than the default 100 ms: the copy goes on trying
    // until it gets the clipboard. (The retry time is ample, so that a loaded machine,
    // which makes the holder let go late, keeps it.)
    ClipboardHolder briefly(300);
    ASSERT_TRUE(briefly.opened());
    EXPECT_TRUE(ui::copyToClipboard(owner.handle(), "new", 10000));
    briefly.release();
    EXPECT_EQ(clipboardBytes(), "new");
}

// Every format is written by the program itself, not made by the system from another:
// on a system whose code page is not 936 a Unicode text made from the bytes would be
// garbage, and the locale tells programs that read only CF_TEXT how to read the bytes.
TEST(Clipboard, WritesTheBytesTheUnicodeTextAndTheirChineseLocaleItself)
{
    wine_test::TestWindow owner("ClipboardOwner", "", {0, 0, 10, 10});
    ASSERT_TRUE(ui::copyToClipboard(owner.handle(), "类名: Edit"));
    std::vector<unsigned> formats = wine_test::clipboardFormats();
    ASSERT_GE(formats.size(), 3u);
    EXPECT_EQ(std::vector<unsigned>(formats.begin(), formats.begin() + 3),
              (std::vector<unsigned>{CF_TEXT, CF_UNICODETEXT, CF_LOCALE}));
    EXPECT_EQ(wine_test::clipboardLocale(), 0x0804ul);  // Chinese (PRC)
    EXPECT_EQ(clipboardUnicode(), L"类名: Edit");
}

// The contents' previous owner closes the clipboard when it is told to give them up
// (WM_DESTROYCLIPBOARD, sent from inside the emptying): the emptying then fails, nothing
// of ours is on the clipboard, and no success is reported.
TEST(Clipboard, ClosedByThePreviousOwnerWhileBeingEmptiedItReportsNoSuccess)
{
    const wchar_t* closerClass = registerClassOnce(L"ClipboardCloser", [](WNDCLASSW& windowClass) {
        windowClass.lpfnWndProc = [](HWND window, UINT message, WPARAM wParam, LPARAM lParam) -> LRESULT {
            if (message == WM_DESTROYCLIPBOARD) CloseClipboard();
            return DefWindowProcW(window, message, wParam, lParam);
        };
    });
    owners::OwnedWindow closer(CreateWindowExW(0, closerClass, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr));
    ASSERT_TRUE(closer);
    ASSERT_TRUE(OpenClipboard(closer.get()));
    EmptyClipboard();  // the closer owns the contents from here on
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, sizeof("before"));
    lstrcpyA(static_cast<char*>(GlobalLock(block)), "before");
    GlobalUnlock(block);
    SetClipboardData(CF_TEXT, block);
    CloseClipboard();
    ASSERT_EQ(GetClipboardOwner(), closer.get());

    wine_test::TestWindow owner("ClipboardOwner", "", {0, 0, 10, 10});
    EXPECT_FALSE(ui::copyToClipboard(owner.handle(), "new"));
    EXPECT_EQ(clipboardBytes(), "before");

    closer.reset();  // an owner that lets go as it should: the copy goes through
    EXPECT_TRUE(ui::copyToClipboard(owner.handle(), "new"));
    EXPECT_EQ(clipboardBytes(), "new");
}

// The text's memory cannot be had while the clipboard is open: the copy raises, and the
// clipboard is closed all the same, so other programs can use it.
TEST(Clipboard, IsClosedAgainWhenBuildingTheCopyRaises)
{
    {
        seams::RefuseClipboardMemory refused;
        EXPECT_THROW(ui::copyToClipboard(nullptr, std::wstring(L"复制")), std::bad_alloc);
    }
    std::atomic<bool> openedElsewhere{false};
    std::thread([&] {
        openedElsewhere = OpenClipboard(nullptr) != FALSE;
        if (openedElsewhere) CloseClipboard();
    }).join();
    EXPECT_TRUE(openedElsewhere) << "the clipboard was left open";
    EXPECT_TRUE(ui::copyToClipboard(nullptr, std::wstring(L"复制")));
    EXPECT_EQ(clipboardUnicode(), L"复制");

    // Held by a window, as the program holds it: while it is open, another window's open
    // is refused, so a clipboard left open shows here.
    wine_test::TestWindow owner("ClipboardOwner", "", {0, 0, 10, 10});
    {
        seams::RefuseClipboardMemory refused;
        EXPECT_THROW(ui::copyToClipboard(owner.handle(), std::wstring(L"复制")), std::bad_alloc);
    }
    std::atomic<bool> openedByAnotherWindow{false};
    std::thread([&] {
        wine_test::TestWindow another("ClipboardOther", "", {20, 0, 10, 10});
        openedByAnotherWindow = OpenClipboard(another.handle()) != FALSE;
        if (openedByAnotherWindow) CloseClipboard();
    }).join();
    EXPECT_TRUE(openedByAnotherWindow) << "the clipboard was left open by its owner window";
    EXPECT_TRUE(ui::copyToClipboard(owner.handle(), std::wstring(L"复制")));
    EXPECT_EQ(clipboardUnicode(), L"复制");
}
