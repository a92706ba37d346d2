// Descriptions of real windows, asked of the window system under Wine.
#include "inspector/SystemWindowQueries.h"

#include <gtest/gtest.h>

#include <chrono>

#include "platform/Win32.h"
#include "platform/testing/WindowThread.h"
#include "platform/testing/WineTest.h"

using wine_test::TestWindow;

namespace {

Text handleLine(HWND window) { return "句柄: " + decimal(handleOf(window)); }

LRESULT CALLBACK storesNothing(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_GETTEXT) return 0;  // answers, but writes nothing into the buffer
    return DefWindowProcW(window, message, wParam, lParam);
}

// Odd answers to the text query: a length without storing anything, an empty text (only
// its zero), and a text copied without its zero.
LRESULT CALLBACK claimsALengthButStoresNothing(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_GETTEXT) return 5;
    return DefWindowProcW(window, message, wParam, lParam);
}

LRESULT CALLBACK storesOnlyTheZero(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message != WM_GETTEXT) return DefWindowProcW(window, message, wParam, lParam);
    reinterpret_cast<wchar_t*>(lParam)[0] = L'\0';
    return 0;
}

LRESULT CALLBACK storesTwoCharactersWithoutTheZero(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message != WM_GETTEXT) return DefWindowProcW(window, message, wParam, lParam);
    auto* out = reinterpret_cast<wchar_t*>(lParam);
    out[0] = L'a';
    out[1] = L'b';
    return 2;
}

// The description as the system's A functions give it on a system whose code page is
// 936: the reference the Unicode queries must equal there, byte for byte. They read every
// class name and then the text into one buffer of 130 bytes, each told that it holds 128,
// as the description has it; the buffer then holds the text to show, whatever the window
// stored of it, and the answer gives it as a text stored and ended.
class AnsiQueries final : public WindowQueries {
public:
    Text className(WindowHandle window) override
    {
        if (GetClassNameA(windowOf(window), buffer_, 128) == 0) buffer_[0] = '\0';
        return buffer_;
    }
    WindowHandle parentOf(WindowHandle window) override { return ::parentOf(window); }
    WindowTextAnswer windowText(WindowHandle window, int) override
    {
        DWORD_PTR copied = 0;
        WindowTextAnswer answer;
        answer.answered = SendMessageTimeoutA(windowOf(window), WM_GETTEXT, 128, reinterpret_cast<LPARAM>(buffer_),
                                              SMTO_ABORTIFHUNG, windowTextAnswerMs, &copied) != 0;
        answer.text = buffer_;
        answer.ended = true;
        return answer;
    }

private:
    char buffer_[130] = {};
};

// n bytes of code page 936 text: Chinese characters (two bytes each) after an ASCII
// start of the given length, so that a character may straddle any byte.
Text chinese(std::size_t asciiBytes, std::size_t totalBytes)
{
    Text text(asciiBytes, 'a');
    while (text.size() + 2 <= totalBytes) text += "汉";
    if (text.size() < totalBytes) text += "z";
    return text;
}

}  // namespace

TEST(SystemWindowQueries, AnUnownedTopLevelWindowHasNoAncestorLines)
{
    TestWindow top("DescribeTop", "hello world", {50, 50, 200, 100});
    EXPECT_EQ(DescribeWindow(handleOf(top.handle())),
              (StringList{handleLine(top.handle()), "类名: DescribeTop", "字符: hello world"}));
}

TEST(SystemWindowQueries, AButtonInAPanelInADialogHasTwoAncestorLevels)
{
    TestWindow dialog("DescribeDialog", "Settings", {50, 50, 300, 200});
    TestWindow panel("DescribePanel", "", {10, 10, 200, 100}, colours::white, dialog.handle());
    owners::OwnedWindow button(CreateWindowExW(0, L"BUTTON", L"OK", WS_CHILD | WS_VISIBLE, 5, 5, 60, 24, panel.handle(),
                                           nullptr, nullptr, nullptr));
    EXPECT_EQ(DescribeWindow(handleOf(button.get())), (StringList{handleLine(button.get()), "类名: Button",
                                                                  "1级父类: DescribePanel", "2级父类: DescribeDialog",
                                                                  "字符: OK"}));
}

TEST(SystemWindowQueries, TextsAreCutAt127BytesAndMarkedWhenTheyFillTheBuffer)
{
    struct Case {
        std::size_t length;
        Text lastLine;
    };
    const Case cases[] = {
        {126, "字符: " + Text(126, 'x')},
        {127, "字符: " + Text(127, 'x') + "...."},
        {300, "字符: " + Text(127, 'x') + "...."},
    };
    for (const auto& c : cases) {
        TestWindow window("DescribeLong", Text(c.length, 'x'), {50, 50, 100, 50});
        StringList lines = DescribeWindow(handleOf(window.handle()));
        EXPECT_EQ(lines.at(lines.count() - 1), c.lastLine) << c.length;
    }
}

TEST(SystemWindowQueries, AMultiLineEditGivesOneLinePerTextLine)
{
    struct Case {
        const char* text;
        StringList textLines;
    };
    const Case cases[] = {
        {"first\r\nsecond\r\nthird", {"字符: first", "second", "third"}},
        {"ends\r\n", {"字符: ends", ""}},
        {"cut\rhere", {"字符: cut"}},
        {"word\nword", {"字符: word", "word"}},
    };
    TestWindow holder("DescribeHolder", "", {50, 50, 300, 200});
    for (const auto& c : cases) {
        owners::OwnedWindow edit(CreateWindowExW(0, L"EDIT", toUnicode(c.text).c_str(),
                                             WS_CHILD | WS_VISIBLE | ES_MULTILINE, 0, 0, 200, 100, holder.handle(),
                                             nullptr, nullptr, nullptr));
        StringList lines = DescribeWindow(handleOf(edit.get()));
        StringList expected{handleLine(edit.get()), "类名: Edit", "1级父类: DescribeHolder"};
        for (const Text& line : c.textLines) expected.add(line);
        EXPECT_EQ(lines, expected) << c.text;
    }
}

TEST(SystemWindowQueries, AWindowThatStoresNoTextShowsItsClassNameAsText)
{
    const wchar_t* silentClass =
        registerClassOnce(L"SilentWindow", [](WNDCLASSW& windowClass) { windowClass.lpfnWndProc = storesNothing; });
    owners::OwnedWindow silent(CreateWindowExW(0, silentClass, L"ignored", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                                           nullptr, nullptr));
    EXPECT_EQ(DescribeWindow(handleOf(silent.get())), (StringList{handleLine(silent.get()), "类名: SilentWindow",
                                                                  "字符: SilentWindow"}));
}

// What the window stores is read from what it stored, not from the length it answers;
// where it stores nothing, the window's own class name shows, counted in characters.
TEST(SystemWindowQueries, AWindowShowsWhatItStoredOverItsClassName)
{
    struct Case {
        const wchar_t* className;
        WNDPROC procedure;
        Text textLine;
    };
    const Case cases[] = {
        {L"ClaimsALength", claimsALengthButStoresNothing, "字符: ClaimsALength"},
        {L"StoresOnlyTheZero", storesOnlyTheZero, "字符: "},
        {L"PartWriter", storesTwoCharactersWithoutTheZero, "字符: abrtWriter"},
        {L"部分写入类", storesTwoCharactersWithoutTheZero, "字符: ab写入类"},
    };
    for (const auto& c : cases) {
        registerClassOnce(c.className, [&](WNDCLASSW& windowClass) { windowClass.lpfnWndProc = c.procedure; });
        HWND window = CreateWindowExW(0, c.className, L"ignored", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr,
                                      nullptr);
        StringList lines = DescribeWindow(handleOf(window));
        EXPECT_EQ(lines.at(lines.count() - 1), c.textLine) << fromUnicode(c.className);
        DestroyWindow(window);
    }
}

// Class names and texts in Chinese come out as their code page 936 bytes whatever the
// system's own code page is; a character 936 lacks becomes "?".
TEST(SystemWindowQueries, ChineseClassNamesAndTextsAreGivenInCodePage936OnEverySystem)
{
    wine_test::TestWindow dialog(L"对话框类", L"设置", {50, 50, 300, 200});
    wine_test::TestWindow field(L"输入框", L"第一行\r\nMuñoz ♥ 张", {10, 10, 200, 100}, colours::white,
                                dialog.handle());
    EXPECT_EQ(DescribeWindow(handleOf(field.handle())),
              (StringList{handleLine(field.handle()), "类名: 输入框", "1级父类: 对话框类", "字符: 第一行",
                          "Mu?oz ? 张"}));
}

// On a 936 system the Unicode queries give, byte for byte, what the A functions give:
// ASCII, Chinese and mixed names and texts around the 127-byte limit, a double-byte
// character across the 127th byte, and characters that 936 lacks.
TEST(SystemWindowQueries, OnA936SystemTheDescriptionEqualsTheOneOfTheAFunctions)
{
    if (GetACP() != 936) GTEST_SKIP() << "the A functions read 936 only on a 936 system";
    const std::wstring names[] = {L"PlainName", L"汉字类名", L"Mixed汉字Name", toUnicode(chinese(1, 126)),
                                  toUnicode(chinese(0, 127)), toUnicode(chinese(1, 128)), toUnicode(chinese(0, 200)),
                                  L"Muñoz♥"};
    const std::wstring texts[] = {L"", L"ascii text", L"中文文本", L"mixed 中文\r\nsecond 行",
                                  toUnicode(chinese(0, 126)), toUnicode(chinese(1, 126)), toUnicode(chinese(0, 127)),
                                  toUnicode(chinese(1, 127)), toUnicode(chinese(0, 128)), toUnicode(chinese(1, 128)),
                                  toUnicode(chinese(0, 200)), toUnicode(Text(200, 'x')), L"Muñoz ♥ 张"};
    AnsiQueries ansi;
    for (std::size_t n = 0; n < std::size(names); ++n) {
        wine_test::TestWindow holder(L"EquivalenceHolder", L"", {0, 0, 300, 200});
        wine_test::TestWindow window(names[n], L"", {0, 0, 100, 50}, colours::white, holder.handle());
        for (const std::wstring& text : texts) {
            SCOPED_TRACE("name " + std::to_string(n) + ", text of " + std::to_string(text.size()) + " characters");
            SetWindowTextW(window.handle(), text.c_str());
            EXPECT_EQ(DescribeWindow(handleOf(window.handle())), DescribeWindow(handleOf(window.handle()), ansi));
        }
    }
}

TEST(SystemWindowQueries, AnInvalidHandleStillGivesTheLines)
{
    owners::OwnedWindow gone(
        CreateWindowExW(0, L"STATIC", L"soon gone", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr));
    WindowHandle handle = handleOf(gone.get());
    gone.reset();
    EXPECT_EQ(DescribeWindow(handle), (StringList{"句柄: " + decimal(handle), "类名: ", "字符: "}));
}

TEST(SystemWindowQueries, AWindowWhoseThreadIsBlockedDoesNotHoldTheDescription)
{
    wine_test::WindowThread blocked("busy", true);  // no messages handled meanwhile

    auto start = std::chrono::steady_clock::now();
    StringList lines = DescribeWindow(blocked.window());
    auto elapsed = std::chrono::steady_clock::now() - start;
    blocked.release();

    EXPECT_LT(elapsed, std::chrono::milliseconds(windowTextAnswerMs + 500));
    EXPECT_EQ(lines.at(1), "类名: Static");
    EXPECT_EQ(lines.at(lines.count() - 1), Text("字符: ") + noAnswerText);
}
