// Descriptions of real windows, asked of the window system under Wine.
#include "inspector/DescribeWindow.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "platform/Win32.h"
#include "platform/testing/WineTest.h"

using wine_test::TestWindow;

namespace {

// The expected first line of every description: the prefix, then the handle in decimal, built from
// the live handle because its value differs on each run.
Text handleLine(HWND window) { return "句柄: " + decimal(handleOf(window)); }

// Answers WM_GETTEXT with a length of 0 and writes nothing into the buffer; every other message
// goes to the default procedure.
LRESULT CALLBACK storesNothing(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_GETTEXT) return 0;  // answers, but writes nothing into the buffer
    return DefWindowProcA(window, message, wParam, lParam);
}

}  // namespace

TEST(LiveWindow, AnUnownedTopLevelWindowHasNoAncestorLines)
{
    // With no parent there are just three lines: handle, class name and text.
    TestWindow top("DescribeTop", "hello world", {50, 50, 200, 100});
    EXPECT_EQ(DescribeWindow(handleOf(top.handle())),
              (StringList{handleLine(top.handle()), "类名: DescribeTop", "字符: hello world"}));
}

TEST(LiveWindow, AButtonInAPanelInADialogHasTwoAncestorLevels)
{
    TestWindow dialog("DescribeDialog", "Settings", {50, 50, 300, 200});
    TestWindow panel("DescribePanel", "", {10, 10, 200, 100}, colours::white, dialog.handle());
    // The button's parent chain is the panel, then the dialog, so the ancestor lines count up from
    // the nearest parent. The class registered as "BUTTON" is expected back as "Button".
    HWND button = CreateWindowExA(0, "BUTTON", "OK", WS_CHILD | WS_VISIBLE, 5, 5, 60, 24, panel.handle(), nullptr,
                                  nullptr, nullptr);
    EXPECT_EQ(DescribeWindow(handleOf(button)), (StringList{handleLine(button), "类名: Button",
                                                            "1级父类: DescribePanel", "2级父类: DescribeDialog",
                                                            "字符: OK"}));
    // Destroyed by hand because no TestWindow owns this handle.
    DestroyWindow(button);
}

TEST(LiveWindow, TextsAreCutAt127BytesAndMarkedWhenTheyFillTheBuffer)
{
    struct Case {
        std::size_t length;
        Text lastLine;
    };
    // The mark comes as soon as the text fills 127 bytes, not only when it is longer. At 126 bytes
    // the whole text shows, at 127 the mark is added, and at 300 the text is cut to 127 bytes and
    // marked.
    const Case cases[] = {
        {126, "字符: " + Text(126, 'x')},
        {127, "字符: " + Text(127, 'x') + "...."},
        {300, "字符: " + Text(127, 'x') + "...."},
    };
    for (const auto& c : cases) {
        TestWindow window("DescribeLong", Text(c.length, 'x'), {50, 50, 100, 50});
        StringList lines = DescribeWindow(handleOf(window.handle()));
        // For a top-level window the last line is the text line, since there are no ancestor lines
        // before it.
        EXPECT_EQ(lines.at(lines.count() - 1), c.lastLine) << c.length;
    }
}

TEST(LiveWindow, AMultiLineEditGivesOneLinePerTextLine)
{
    struct Case {
        const char* text;
        StringList textLines;
    };
    // Only "\r\n" and a lone "\n" start a new line. A trailing "\r\n" leaves an empty last line,
    // and a lone "\r" ends the text there. Only the first text line carries the prefix.
    const Case cases[] = {
        {"first\r\nsecond\r\nthird", {"字符: first", "second", "third"}},
        {"ends\r\n", {"字符: ends", ""}},
        {"cut\rhere", {"字符: cut"}},
        {"word\nword", {"字符: word", "word"}},
    };
    // One holder serves every case; each edit is created and destroyed inside the loop, so every
    // case reads a fresh window.
    TestWindow holder("DescribeHolder", "", {50, 50, 300, 200});
    for (const auto& c : cases) {
        HWND edit = CreateWindowExA(0, "EDIT", c.text, WS_CHILD | WS_VISIBLE | ES_MULTILINE, 0, 0, 200, 100,
                                    holder.handle(), nullptr, nullptr, nullptr);
        StringList lines = DescribeWindow(handleOf(edit));
        StringList expected{handleLine(edit), "类名: Edit", "1级父类: DescribeHolder"};
        for (const Text& line : c.textLines) expected.add(line);
        EXPECT_EQ(lines, expected) << c.text;
        DestroyWindow(edit);
    }
}

TEST(LiveWindow, AWindowThatStoresNoTextShowsItsClassNameAsText)
{
    WNDCLASSA silentClass{};
    silentClass.lpfnWndProc = storesNothing;
    silentClass.hInstance = GetModuleHandleA(nullptr);
    silentClass.lpszClassName = "SilentWindow";
    RegisterClassA(&silentClass);
    // The title "ignored" never shows, because WM_GETTEXT goes to storesNothing; the text line is
    // expected to hold the class name instead.
    HWND silent = CreateWindowExA(0, "SilentWindow", "ignored", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr,
                                  nullptr);
    EXPECT_EQ(DescribeWindow(handleOf(silent)), (StringList{handleLine(silent), "类名: SilentWindow",
                                                            "字符: SilentWindow"}));
    DestroyWindow(silent);
}

TEST(LiveWindow, AnInvalidHandleStillGivesTheLines)
{
    HWND gone = CreateWindowExA(0, "STATIC", "soon gone", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    // The handle is taken before the window is destroyed. The description of a dead handle still
    // has all three lines, with empty class name and text.
    WindowHandle handle = handleOf(gone);
    DestroyWindow(gone);
    EXPECT_EQ(DescribeWindow(handle), (StringList{"句柄: " + decimal(handle), "类名: ", "字符: "}));
}

TEST(LiveWindow, AWindowWhoseThreadIsBlockedDoesNotHoldTheDescription)
{
    HANDLE release = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    std::atomic<HWND> window{nullptr};
    std::thread owner([&] {
        // Created on the owner thread, so messages to this window wait for that thread.
        window = CreateWindowExA(0, "STATIC", "busy", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
        while (!window) {}
        // The thread handles no messages while it waits, for up to 10 seconds, until release is
        // set.
        WaitForSingleObject(release, 10000);  // blocked: no messages handled meanwhile
        MSG m;
        while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&m);
        DestroyWindow(window);
    });
    while (!window) std::this_thread::sleep_for(std::chrono::milliseconds(5));

    auto start = std::chrono::steady_clock::now();
    StringList lines = DescribeWindow(handleOf(window));
    auto elapsed = std::chrono::steady_clock::now() - start;
    // Released only after the clock stops, so the elapsed time covers the description alone.
    SetEvent(release);
    owner.join();
    CloseHandle(release);

    // The text query must give up after about windowTextAnswerMs and show noAnswerText, while the
    // class name is still read.
    EXPECT_LT(elapsed, std::chrono::milliseconds(windowTextAnswerMs + 500));
    EXPECT_EQ(lines.at(1), "类名: Static");
    EXPECT_EQ(lines.at(lines.count() - 1), Text("字符: ") + noAnswerText);
}
