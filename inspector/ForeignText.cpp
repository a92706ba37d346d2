/*
 * Each UTF-16 unit is replaced on its own: a space for control, separator and direction
 * characters, U+FFFD for a surrogate without its partner, itself otherwise, so the output keeps
 * the input's length. cleaningChanges applies the same per-unit rule without building a copy.
 */
#include "ForeignText.h"

namespace {

bool isHighSurrogate(unsigned c) { return c >= 0xD800 && c <= 0xDBFF; }
bool isLowSurrogate(unsigned c) { return c >= 0xDC00 && c <= 0xDFFF; }

bool readsAsSpace(unsigned c)
{
    return c <= 0x1F || (c >= 0x7F && c <= 0x9F) || c == 0x2028 || c == 0x2029 || c == 0x200E || c == 0x200F ||
           c == 0x061C || (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069);
}

// What the unit at i becomes: itself, a space or the replacement character. A pair of
// surrogates keeps both its halves.
wchar_t cleaned(const std::wstring& text, std::size_t i)
{
    unsigned c = static_cast<unsigned>(text[i]);
    if (readsAsSpace(c)) return L' ';
    // A high half stays only if a low half follows it, and a low half only if a high half precedes
    // it, so "\xDC00\xD800" becomes two U+FFFD.
    if (isHighSurrogate(c))
        return i + 1 < text.size() && isLowSurrogate(static_cast<unsigned>(text[i + 1])) ? text[i] : L'\xFFFD';
    if (isLowSurrogate(c)) return i > 0 && isHighSurrogate(static_cast<unsigned>(text[i - 1])) ? text[i] : L'\xFFFD';
    return text[i];
}

}  // namespace

std::wstring cleanForeignText(std::wstring text)
{
    std::wstring result(text.size(), L' ');
    for (std::size_t i = 0; i < text.size(); ++i) result[i] = cleaned(text, i);
    return result;
}

bool cleaningChanges(const std::wstring& text)
{
    for (std::size_t i = 0; i < text.size(); ++i)
        if (cleaned(text, i) != text[i]) return true;
    return false;
}

std::wstring cutForeignText(const std::wstring& text, std::size_t limit)
{
    if (text.size() <= limit) return text;
    std::size_t keep = limit;
    // text[keep] is in range because size exceeds limit. With limit 256 and a pair at units
    // 255-256, keep drops to 255 and the pair goes.
    if (keep > 0 && isHighSurrogate(static_cast<unsigned>(text[keep - 1])) &&
        isLowSurrogate(static_cast<unsigned>(text[keep])))
        --keep;
    return text.substr(0, keep) + L"...";
}
