/*
 * Chooses the AutoHotkey WinTitle that finds a described top-level window again, and turns it into
 * the block's two labelled lines. chooseWindowLocator tries the class-and-program form first, then
 * the title-class-and-program form. A form is used only when every text it holds passes
 * fitsWinTitle and onlyTheDescribed shows that its criteria match the described window alone among
 * the candidates. Otherwise it falls back to the handle. locatorLines pairs the chosen text with a
 * note that depends only on the form.
 */
#include "WindowLocator.h"

#include <cstdio>

#include "DetailsLabels.h"
#include "ForeignText.h"

namespace {

wchar_t asciiLower(wchar_t c) { return c >= L'A' && c <= L'Z' ? static_cast<wchar_t>(c - L'A' + L'a') : c; }

bool holdsCriterionWord(const std::wstring& text)
{
    static const wchar_t word[] = L"ahk_";
    // Slides a four-unit window along the text, and the bound keeps reads inside it, so texts
    // shorter than four units return false. Each unit is lowered first, so "aHk_" matches at start
    // 0.
    for (std::size_t start = 0; start + 4 <= text.size(); ++start) {
        std::size_t i = 0;
        while (i < 4 && asciiLower(text[start + i]) == word[i]) ++i;
        if (i == 4) return true;
    }
    return false;
}

std::wstring handleText(std::uint32_t handle)
{
    wchar_t text[16];
    // Always eight zero-padded uppercase digits: 0x1009A gives "0x0001009A", ten units plus the
    // terminator, within the 16.
    std::swprintf(text, 16, L"0x%08X", static_cast<unsigned>(handle));
    return text;
}

// Whether the form's criteria pick out the described window and nothing else.
template <class Matches>
bool onlyTheDescribed(const LocatorWindow& described, const std::vector<LocatorWindow>& candidates, Matches matches)
{
    bool found = false;
    for (const LocatorWindow& candidate : candidates) {
        if (!matches(candidate)) continue;
        // A match on any other handle rejects the form at once, because the WinTitle would find
        // that window as well.
        if (candidate.handle != described.handle) return false;
        found = true;
    }
    // Stays false when the described window is absent from the candidates, so a window hidden
    // meanwhile falls through to the handle.
    return found;
}

}  // namespace

bool fitsWinTitle(const std::wstring& text)
{
    if (cleaningChanges(text) || holdsCriterionWord(text)) return false;
    // An empty text fits, so the caller must exclude an empty title itself.
    return text.empty() || (text.front() != L' ' && text.back() != L' ');
}

WindowLocator chooseWindowLocator(const LocatedWindow& described, const std::vector<LocatorWindow>& candidates,
                                  SameFileName sameFileName)
{
    const LocatorWindow& w = described.window;
    std::wstring classAndExe = L"ahk_class " + w.className + L" ahk_exe " + w.exeName;
    // Both program-naming forms need this, so it is computed once; without a listed process or
    // with an empty name, only the handle remains.
    bool programNamed = described.processListed && !w.exeName.empty() && !w.className.empty() &&
                        fitsWinTitle(w.className) && fitsWinTitle(w.exeName);
    auto sameClassAndExe = [&](const LocatorWindow& c) {
        return c.className == w.className && sameFileName(c.exeName, w.exeName);
    };
    if (programNamed && onlyTheDescribed(w, candidates, sameClassAndExe)) return {LocatorForm::classAndExe, classAndExe};
    // Reached only when form 1 matched another window; its predicate narrows form 1's by an exact
    // title.
    if (programNamed && !w.title.empty() && fitsWinTitle(w.title) &&
        onlyTheDescribed(w, candidates, [&](const LocatorWindow& c) { return c.title == w.title && sameClassAndExe(c); }))
        return {LocatorForm::titleClassAndExe, w.title + L" " + classAndExe};
    return {LocatorForm::handle, L"ahk_id " + handleText(w.handle)};
}

std::vector<std::wstring> locatorLines(const WindowLocator& locator)
{
    return {labelled(DetailsLabel::locator, locator.winTitle),
            labelled(DetailsLabel::locatorNote, locator.form == LocatorForm::handle ? L"仅当前窗口有效" : L"唯一")};
}
