// The details key end to end under Wine: tracking on the real main window, the real
// pointer over windows of another process and of this one, Ctrl+Alt+Shift+Insert as real
// key input, the real clipboard read back in both formats.
#include "Unit1.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "inspector/TrackingFixture.h"
#include "platform/ui/Application.h"
#include "platform/CodePage936.h"
#include "platform/Win32.h"
#include "platform/testing/KeysAndClipboard.h"
#include "platform/testing/WineTest.h"

using wine_test::clipboardBytes;
using wine_test::clipboardUnicode;

namespace {

std::wstring number(std::uint64_t value) { return std::to_wstring(value); }
std::wstring handleText(HWND window) { return number(reinterpret_cast<std::uintptr_t>(window) & 0xFFFFFFFFu); }

std::wstring hexOf(HWND window)
{
    wchar_t text[16];
    swprintf(text, 16, L"0x%08X", static_cast<unsigned>(reinterpret_cast<std::uintptr_t>(window) & 0xFFFFFFFFu));
    return text;
}

// Windows made while the thread has this awareness get it, where the system has
// per-thread awareness (looked up at run time, like the program's own question).
class ThreadAwareness {
public:
    explicit ThreadAwareness(DPI_AWARENESS_CONTEXT context)
    {
        if (set_) before_ = set_(context);
    }
    ~ThreadAwareness()
    {
        if (set_ && before_) set_(before_);
    }
    static bool available() { return set_ != nullptr; }

private:
    using Set = DPI_AWARENESS_CONTEXT(WINAPI*)(DPI_AWARENESS_CONTEXT);
    static inline const Set set_ = reinterpret_cast<Set>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"user32.dll"), "SetThreadDpiAwarenessContext")));
    DPI_AWARENESS_CONTEXT before_ = nullptr;
};

std::vector<std::wstring> linesOf(const std::wstring& block)
{
    std::vector<std::wstring> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = block.find(L"\r\n", start)) != std::wstring::npos; start = end + 2)
        lines.push_back(block.substr(start, end - start));
    lines.push_back(block.substr(start));
    return lines;
}

// The test's own copy of the details target, started as another process; with a
// protective security descriptor nobody may open it, not even to ask its path.
class OtherProcess {
public:
    explicit OtherProcess(bool protect)
    {
        SECURITY_DESCRIPTOR descriptor;
        ACL noAccess;
        InitializeSecurityDescriptor(&descriptor, SECURITY_DESCRIPTOR_REVISION);
        InitializeAcl(&noAccess, sizeof(noAccess), ACL_REVISION);
        SetSecurityDescriptorDacl(&descriptor, TRUE, &noAccess, FALSE);
        SECURITY_ATTRIBUTES attributes{sizeof(attributes), &descriptor, FALSE};
        STARTUPINFOW startup{};
        startup.cb = sizeof(startup);
        std::wstring command = L"\"" + path + L"\"";
        CreateProcessW(path.c_str(), command.data(), protect ? &attributes : nullptr, nullptr, FALSE, 0, nullptr,
                       nullptr, &startup, &process_);
        for (int i = 0; i < 200 && !child; ++i) {  // the child comes right after its popup
            popup = FindWindowW(L"DetailsTarget", nullptr);
            child = popup ? FindWindowExW(popup, nullptr, L"DetailsChild", nullptr) : nullptr;
            if (!child) Sleep(25);
        }
        wine_test::pumpMessages(200);  // let it paint
    }
    ~OtherProcess()
    {
        TerminateProcess(process_.hProcess, 0);
        WaitForSingleObject(process_.hProcess, 5000);
        CloseHandle(process_.hThread);
        CloseHandle(process_.hProcess);
    }
    DWORD processId() const { return process_.dwProcessId; }
    DWORD threadId() const { return process_.dwThreadId; }

    const std::wstring path = folderPartOf(programPath()) + L"DetailsTarget.exe";
    HWND popup = nullptr;
    HWND child = nullptr;

private:
    PROCESS_INFORMATION process_{};
};

class DetailsKey : public TrackingFixture {
protected:
    DetailsKey() : TrackingFixture(30) {}
    ~DetailsKey() override { form.Button1Click(); }

    // Presses the key; the clipboard as Unicode once its bytes changed (or after a while).
    std::wstring pressAndRead(int waitMs = 3000)
    {
        pressAndAwaitCopy({VK_CONTROL, VK_MENU, VK_SHIFT}, VK_INSERT, waitMs);
        return clipboardBytes() == clipboardBeforeTheKey ? L"(untouched)" : clipboardUnicode();
    }
    // The overlay's lines as the other key copies them, in Unicode.
    std::vector<std::wstring> overlayLines() const
    {
        std::vector<std::wstring> lines;
        for (const Text& line : form.FowForm->linesShown()) lines.push_back(toUnicode(line));
        return lines;
    }
    // The awareness line, last where the system can say, of a window of another process:
    // Wine gives every process the same awareness, so the exact word is checked on
    // windows of this one (AWindowOfThisProgram...).
    static void dropAwarenessLine(std::vector<std::wstring>& lines, std::size_t detailLines)
    {
        if (lines.size() == detailLines + 1 && lines.back().rfind(L"DPI 感知: ", 0) == 0) lines.pop_back();
    }
};

}  // namespace

TEST_F(DetailsKey, GivesTheProcessThreadPlaceAndStylesOfAChildOfAnotherProgram)
{
    OtherProcess target(false);
    ASSERT_TRUE(target.child);
    restAt(400, 280);  // over the child
    std::vector<std::wstring> shown = overlayLines();
    ASSERT_EQ(shown.at(0), L"句柄: " + handleText(target.child));

    std::wstring block = pressAndRead();
    std::vector<std::wstring> lines = linesOf(block);
    std::vector<std::wstring> expected = shown;
    const std::wstring details[] = {
        L"句柄(十六进制): " + hexOf(target.child),
        L"进程: DetailsTarget.exe (PID " + number(target.processId()) + L")",
        L"路径: " + target.path,
        L"线程: " + number(target.threadId()),
        L"窗口矩形: (320,230)-(520,330) 200×100",
        L"客户区: 196×96",
        L"样式: 0x54000004 WS_CHILD|WS_VISIBLE|WS_CLIPSIBLINGS +0x00000004",
        L"扩展样式: 0x00000200 WS_EX_CLIENTEDGE",
    };
    expected.insert(expected.end(), std::begin(details), std::end(details));
    dropAwarenessLine(lines, expected.size());
    EXPECT_EQ(lines, expected);
    EXPECT_EQ(clipboardBytes(), fromUnicode(block)) << "the bytes are the block's 936 form";
}

TEST_F(DetailsKey, NamesThePopupStylesAndSaysWhenTheSystemRefusesThePath)
{
    OtherProcess target(true);  // nobody may open it
    ASSERT_TRUE(target.popup);
    restAt(310, 210);  // over the popup, outside its child
    std::vector<std::wstring> lines = linesOf(pressAndRead());
    std::size_t first = overlayLines().size();
    const std::wstring details[] = {
        L"句柄(十六进制): " + hexOf(target.popup),
        L"进程: DetailsTarget.exe (PID " + number(target.processId()) + L")",
        L"路径: (拒绝访问)",
        L"线程: " + number(target.threadId()),
        L"窗口矩形: (300,200)-(555,394) 255×194",
        L"客户区: 255×194",
        L"样式: 0x94000000 WS_POPUP|WS_VISIBLE|WS_CLIPSIBLINGS",
        L"扩展样式: 0x00000080 WS_EX_TOOLWINDOW",
    };
    dropAwarenessLine(lines, first + std::size(details));
    EXPECT_EQ(std::vector<std::wstring>(lines.begin() + static_cast<std::ptrdiff_t>(first), lines.end()),
              std::vector<std::wstring>(std::begin(details), std::end(details)));
}

TEST_F(DetailsKey, AWindowOfThisProgramAndOneThatHasGoneSinceTheRefresh)
{
    {
        ThreadAwareness unaware(DPI_AWARENESS_CONTEXT_UNAWARE);
        wine_test::TestWindow own("DetailsOwn", "自己的窗口", {100, 100, 150, 120});
        restAt(150, 150);
        std::vector<std::wstring> lines = linesOf(pressAndRead());
        std::size_t first = overlayLines().size();
        std::vector<std::wstring> details = {
            L"句柄(十六进制): " + hexOf(own.handle()),
            L"进程: " + fileNamePartOf(programPath()) + L" (PID " + number(GetCurrentProcessId()) + L")",
            L"路径: " + programPath(),
            L"线程: " + number(GetCurrentThreadId()),
            L"窗口矩形: (100,100)-(250,220) 150×120",
            L"客户区: 150×120",
            L"样式: 0x94000000 WS_POPUP|WS_VISIBLE|WS_CLIPSIBLINGS",
            L"扩展样式: 0x00000000",
        };
        if (ThreadAwareness::available()) details.push_back(L"DPI 感知: 不感知");
        EXPECT_EQ(std::vector<std::wstring>(lines.begin() + static_cast<std::ptrdiff_t>(first), lines.end()), details);
    }
    // The window went after the refresh that described it: the lines, and that it went.
    std::vector<std::wstring> shown = overlayLines();
    ASSERT_FALSE(shown.empty());
    shown.push_back(L"(窗口已关闭)");
    EXPECT_EQ(linesOf(pressAndRead()), shown);
}

// Each awareness a window can have, by its word. (Wine 8 has no per-monitor v2: a thread
// cannot be given it there, so that word is left to the table test of the lines.)
TEST_F(DetailsKey, NamesTheAwarenessTheWindowWasMadeWith)
{
    if (!ThreadAwareness::available()) GTEST_SKIP() << "this system has no per-thread awareness";
    const std::pair<DPI_AWARENESS_CONTEXT, const wchar_t*> cases[] = {
        {DPI_AWARENESS_CONTEXT_UNAWARE, L"DPI 感知: 不感知"},
        {DPI_AWARENESS_CONTEXT_SYSTEM_AWARE, L"DPI 感知: 系统"},
        {DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE, L"DPI 感知: 每监视器"},
    };
    int x = 100;
    for (const auto& [context, line] : cases) {
        std::unique_ptr<wine_test::TestWindow> window;
        {
            ThreadAwareness made(context);
            window = std::make_unique<wine_test::TestWindow>("DetailsAware", "", Rect{x, 100, 100, 100});
        }
        restAt(x + 50, 150);
        EXPECT_EQ(linesOf(pressAndRead()).back(), line);
        x += 150;
    }
}

// The window's thread is blocked: the overlay says it gives no answer, and the details
// come all the same, none of their questions going through that thread.
TEST_F(DetailsKey, AWindowWhoseThreadIsHungGivesItsDetailsAtOnce)
{
    HANDLE release = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    std::atomic<HWND> window{nullptr};
    std::atomic<DWORD> threadId{0};
    std::thread owner([&] {
        wine_test::TestWindow hung("DetailsHung", "无响应", {100, 100, 200, 150});
        threadId = GetCurrentThreadId();
        window = hung.handle();
        WaitForSingleObject(release, 30000);  // blocked: no message handled meanwhile
    });
    while (!window) Sleep(5);
    restAt(150, 150);
    std::vector<std::wstring> lines = linesOf(pressAndRead());
    SetEvent(release);
    owner.join();
    CloseHandle(release);

    std::size_t first = overlayLines().size();
    ASSERT_GE(lines.size(), first + 8);
    EXPECT_EQ(lines.at(first - 1), L"字符: (窗口无响应)");
    EXPECT_EQ(lines.at(first), L"句柄(十六进制): " + hexOf(window));
    EXPECT_EQ(lines.at(first + 3), L"线程: " + number(threadId));
    EXPECT_EQ(lines.at(first + 4), L"窗口矩形: (100,100)-(300,250) 200×150");
}

TEST_F(DetailsKey, WithNothingShownNothingIsCopiedAndTrackingOffReleasesTheKey)
{
    EXPECT_EQ(pressAndRead(500), L"(untouched)") << "no face drawn yet";
    form.Button1Click();  // off
    EXPECT_EQ(pressAndRead(500), L"(untouched)") << "tracking off";
    HWND main = form.handle();
    EXPECT_TRUE(RegisterHotKey(main, 9, MOD_CONTROL | MOD_ALT | MOD_SHIFT, VK_INSERT)) << "released";
    UnregisterHotKey(main, 9);
    form.Button1Click();  // on again for the fixture to switch off
}
