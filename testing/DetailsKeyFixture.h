// What the tests of the details key share: tracking on the real main window, the real
// key pressed, the clipboard read back, and the block's parts picked out of it.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include <oleacc.h>

#include "Unit1.h"
#include "testing/TrackingFixture.h"
#include "platform/CodePage936.h"
#include "platform/Win32.h"
#include "platform/testing/KeysAndClipboard.h"
#include "platform/testing/ThreadDpiContext.h"
#include "platform/testing/BlockLines.h"
#include "platform/testing/WineTest.h"

namespace details_test {

using wine_test::clipboardBytes;
using wine_test::clipboardUnicode;

inline std::wstring number(std::uint64_t value) { return std::to_wstring(value); }
inline std::wstring handleText(HWND window) { return number(reinterpret_cast<std::uintptr_t>(window) & 0xFFFFFFFFu); }

inline std::wstring hexOf(HWND window)
{
    wchar_t text[16];
    swprintf(text, 16, L"0x%08X", static_cast<unsigned>(reinterpret_cast<std::uintptr_t>(window) & 0xFFFFFFFFu));
    return text;
}

// The system's own words for a role and a state bit, for the lines that must say what the
// system says.
inline std::wstring roleText(DWORD role)
{
    wchar_t text[128] = {};
    GetRoleTextW(role, text, 128);
    return text;
}

inline std::wstring stateText(DWORD bit)
{
    wchar_t text[128] = {};
    GetStateTextW(bit, text, 128);
    return text;
}

inline bool startsWith(const std::wstring& line, const std::wstring& label) { return line.rfind(label, 0) == 0; }

class DetailsKey : public TrackingFixture {
protected:
    DetailsKey() : TrackingFixture(30) {}
    ~DetailsKey() override
    {
        // A question still waiting on a window that has gone ends now; the next test's
        // presses must not find it busy.
        wine_test::pumpUntil([this] { return !form.Details_copy.busy(); }, 5000);
        form.Button1Click();
    }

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
    // The block's lines about the window: after the overlay's, up to the pointer line.
    // The awareness line of a window of another process is dropped: Wine gives every
    // process the same awareness, so the exact word is checked on windows of this one
    // (AWindowOfThisProgram...).
    std::vector<std::wstring> windowLines(const std::vector<std::wstring>& lines, bool keepAwareness = false) const
    {
        auto first = lines.begin() + static_cast<std::ptrdiff_t>(std::min(overlayLines().size(), lines.size()));
        auto end = std::find_if(first, lines.end(), [](const std::wstring& l) { return startsWith(l, L"鼠标: "); });
        std::vector<std::wstring> part(first, end);
        if (!keepAwareness && !part.empty() && startsWith(part.back(), L"DPI 感知: ")) part.pop_back();
        return part;
    }
    // The block's lines from the first with this label on.
    static std::vector<std::wstring> linesFrom(const std::vector<std::wstring>& lines, const std::wstring& label)
    {
        auto first = std::find_if(lines.begin(), lines.end(), [&](const std::wstring& l) { return startsWith(l, label); });
        return std::vector<std::wstring>(first, lines.end());
    }
    // The block's lines up to UI Automation's, which come last: what Active Accessibility
    // and the window system say.
    static std::vector<std::wstring> beforeAutomation(const std::vector<std::wstring>& lines)
    {
        auto first = std::find_if(lines.begin(), lines.end(), [](const std::wstring& l) { return startsWith(l, L"UIA "); });
        return std::vector<std::wstring>(lines.begin(), first);
    }
    // UI Automation's lines of the block: its element line and the ones after it.
    static std::vector<std::wstring> automationLinesOf(const std::vector<std::wstring>& lines)
    {
        return linesFrom(lines, L"UIA 元素: ");
    }
    // The line of the block with this label.
    static std::wstring lineOf(const std::vector<std::wstring>& lines, const std::wstring& label)
    {
        auto line = std::find_if(lines.begin(), lines.end(), [&](const std::wstring& l) { return startsWith(l, label); });
        return line == lines.end() ? L"(no such line)" : *line;
    }
};

}  // namespace details_test
