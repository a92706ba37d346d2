// The style names of the details block against the system's own constants: a name put on
// the wrong bit reads as a wrong line in every report pasted from it, and a test that
// repeats the program's table would repeat the mistake.
#include "inspector/WindowDetails.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <set>

namespace {

struct NamedBits {
    std::uint32_t bits;
    const wchar_t* name;
};

// The names a style text gives: between the value and the rest, split at "|".
std::vector<std::wstring> namesIn(const std::wstring& text)
{
    std::vector<std::wstring> names;
    std::size_t at = text.find(L' ');
    while (at != std::wstring::npos && at + 1 < text.size() && text[at + 1] != L'+') {
        std::size_t end = text.find_first_of(L"| ", at + 1);
        names.push_back(text.substr(at + 1, end == std::wstring::npos ? std::wstring::npos : end - at - 1));
        at = end;
    }
    return names;
}

template <std::size_t n>
void addNames(const NamedBits (&flags)[n], std::set<std::wstring>& names)
{
    for (const NamedBits& flag : flags) names.insert(flag.name);
}

// On any window; WS_CAPTION is WS_BORDER and WS_DLGFRAME together.
const NamedBits anyWindowStyles[] = {
    {WS_POPUP, L"WS_POPUP"},
    {WS_CHILD, L"WS_CHILD"},
    {WS_MINIMIZE, L"WS_MINIMIZE"},
    {WS_VISIBLE, L"WS_VISIBLE"},
    {WS_DISABLED, L"WS_DISABLED"},
    {WS_CLIPSIBLINGS, L"WS_CLIPSIBLINGS"},
    {WS_CLIPCHILDREN, L"WS_CLIPCHILDREN"},
    {WS_MAXIMIZE, L"WS_MAXIMIZE"},
    {WS_CAPTION, L"WS_CAPTION"},
    {WS_BORDER, L"WS_BORDER"},
    {WS_DLGFRAME, L"WS_DLGFRAME"},
    {WS_VSCROLL, L"WS_VSCROLL"},
    {WS_HSCROLL, L"WS_HSCROLL"},
    {WS_SYSMENU, L"WS_SYSMENU"},
    {WS_THICKFRAME, L"WS_THICKFRAME"},
};
const NamedBits topLevelStyles[] = {{WS_MINIMIZEBOX, L"WS_MINIMIZEBOX"}, {WS_MAXIMIZEBOX, L"WS_MAXIMIZEBOX"}};
const NamedBits childStyles[] = {{WS_GROUP, L"WS_GROUP"}, {WS_TABSTOP, L"WS_TABSTOP"}};

const NamedBits extendedStyles[] = {
    {WS_EX_DLGMODALFRAME, L"WS_EX_DLGMODALFRAME"},
    {WS_EX_NOPARENTNOTIFY, L"WS_EX_NOPARENTNOTIFY"},
    {WS_EX_TOPMOST, L"WS_EX_TOPMOST"},
    {WS_EX_ACCEPTFILES, L"WS_EX_ACCEPTFILES"},
    {WS_EX_TRANSPARENT, L"WS_EX_TRANSPARENT"},
    {WS_EX_MDICHILD, L"WS_EX_MDICHILD"},
    {WS_EX_TOOLWINDOW, L"WS_EX_TOOLWINDOW"},
    {WS_EX_WINDOWEDGE, L"WS_EX_WINDOWEDGE"},
    {WS_EX_CLIENTEDGE, L"WS_EX_CLIENTEDGE"},
    {WS_EX_CONTEXTHELP, L"WS_EX_CONTEXTHELP"},
    {WS_EX_RIGHT, L"WS_EX_RIGHT"},
    {WS_EX_RTLREADING, L"WS_EX_RTLREADING"},
    {WS_EX_LEFTSCROLLBAR, L"WS_EX_LEFTSCROLLBAR"},
    {WS_EX_CONTROLPARENT, L"WS_EX_CONTROLPARENT"},
    {WS_EX_STATICEDGE, L"WS_EX_STATICEDGE"},
    {WS_EX_APPWINDOW, L"WS_EX_APPWINDOW"},
    {WS_EX_LAYERED, L"WS_EX_LAYERED"},
    {WS_EX_NOINHERITLAYOUT, L"WS_EX_NOINHERITLAYOUT"},
    {WS_EX_NOREDIRECTIONBITMAP, L"WS_EX_NOREDIRECTIONBITMAP"},
    {WS_EX_LAYOUTRTL, L"WS_EX_LAYOUTRTL"},
    {WS_EX_COMPOSITED, L"WS_EX_COMPOSITED"},
    {WS_EX_NOACTIVATE, L"WS_EX_NOACTIVATE"},
};

}  // namespace

TEST(WindowStyleNames, EachNameIsTheSystemsBits)
{
    for (const NamedBits& flag : anyWindowStyles)
        EXPECT_EQ(styleText(flag.bits), hexadecimal(flag.bits) + L" " + flag.name);
    for (const NamedBits& flag : topLevelStyles)
        EXPECT_EQ(styleText(flag.bits), hexadecimal(flag.bits) + L" " + flag.name);
    for (const NamedBits& flag : childStyles)
        EXPECT_EQ(styleText(WS_CHILD | flag.bits), hexadecimal(WS_CHILD | flag.bits) + L" WS_CHILD|" + flag.name);
    for (const NamedBits& flag : extendedStyles)
        EXPECT_EQ(extendedStyleText(flag.bits), hexadecimal(flag.bits) + L" " + flag.name);
}

// Every name the block can give is one checked above: a name added for a new bit is
// checked against the system too.
TEST(WindowStyleNames, NoNameGoesUnchecked)
{
    std::set<std::wstring> given;
    for (std::uint32_t bit = 1; bit != 0; bit <<= 1) {
        for (const std::wstring& name : namesIn(styleText(bit))) given.insert(name);
        for (const std::wstring& name : namesIn(styleText(WS_CHILD | bit))) given.insert(name);
    }
    for (const std::wstring& name : namesIn(styleText(WS_CAPTION))) given.insert(name);
    std::set<std::wstring> checked;
    addNames(anyWindowStyles, checked);
    addNames(topLevelStyles, checked);
    addNames(childStyles, checked);
    EXPECT_EQ(given, checked);

    std::set<std::wstring> givenExtended;
    for (std::uint32_t bit = 1; bit != 0; bit <<= 1)
        for (const std::wstring& name : namesIn(extendedStyleText(bit))) givenExtended.insert(name);
    std::set<std::wstring> checkedExtended;
    addNames(extendedStyles, checkedExtended);
    EXPECT_EQ(givenExtended, checkedExtended);
}
