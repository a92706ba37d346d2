#include "CodePage936.h"

#include <cwchar>

#include "Win32.h"

namespace {
const UINT chinese = 936;
}  // namespace

std::wstring toUnicode(const Text& text)
{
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

Text fromUnicodeWithin(const wchar_t* text, std::size_t maxBytes)
{
    Text bytes = fromUnicode(std::wstring(text, std::wcslen(text)));
    if (bytes.size() <= maxBytes) return bytes;
    std::size_t end = 0;  // the end of the last whole character that fits
    for (std::size_t i = 0; i < bytes.size();) {
        std::size_t next = i + (isLeadByte(static_cast<unsigned char>(bytes[i])) && i + 1 < bytes.size() ? 2 : 1);
        if (next > maxBytes) break;
        end = i = next;
    }
    return bytes.substr(0, end);
}
