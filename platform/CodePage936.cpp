/*
 * Converts between code page 936 bytes and UTF-16. Each direction calls the system twice: first
 * with no buffer to learn the result's length, then to fill a string of exactly that length.
 */
#include "CodePage936.h"

#include "Win32.h"

namespace {
const UINT chinese = 936;
}  // namespace

std::wstring toUnicode(const Text& text)
{
    // An empty input returns at once, because the system's conversion fails on a length of zero
    // instead of measuring nothing.
    if (text.empty()) return {};
    int size = static_cast<int>(text.size());
    int length = MultiByteToWideChar(chinese, 0, text.data(), size, nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(chinese, 0, text.data(), size, wide.data(), length);
    return wide;
}

Text fromUnicode(const std::wstring& text)
{
    if (text.empty()) return {};
    int size = static_cast<int>(text.size());
    int length = WideCharToMultiByte(chinese, 0, text.data(), size, nullptr, 0, nullptr, nullptr);
    Text bytes(static_cast<std::size_t>(length), '\0');
    WideCharToMultiByte(chinese, 0, text.data(), size, bytes.data(), length, nullptr, nullptr);
    return bytes;
}
