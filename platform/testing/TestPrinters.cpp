/*
 * Makes googletest failure messages readable for the program's types. The PrintTo overloads write
 * points, sizes, rectangles, colours and string lists as their field values. Texts go through
 * quotedAsUtf8, which walks code page 936 bytes, escapes quotes, backslashes and control bytes,
 * and converts each two-byte character to UTF-8 with the system's converter (the Windows API,
 * elsewhere iconv). textsEqual compares texts byte for byte and, only on failure, shows both
 * expressions in that quoted UTF-8 form.
 */
#include "platform/testing/TestPrinters.h"

#include <cstdio>

#ifdef _WIN32
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>
#else
#include <iconv.h>
#endif

namespace {

// One character of code page 936 (one or two bytes) as UTF-8; empty when 936 has none.
std::string characterAsUtf8(const char* bytes, std::size_t size)
{
#ifdef _WIN32
    // MB_ERR_INVALID_CHARS makes a byte pair that is no character of 936 fail with 0 instead of
    // giving a replacement character.
    wchar_t wide[2];
    int length = MultiByteToWideChar(936, MB_ERR_INVALID_CHARS, bytes, static_cast<int>(size), wide, 2);
    if (length <= 0) return {};
    // Two UTF-16 units give at most 6 bytes of UTF-8, so 8 bytes hold any result.
    char utf8[8];
    int written = WideCharToMultiByte(CP_UTF8, 0, wide, length, utf8, sizeof utf8, nullptr, nullptr);
    return written > 0 ? std::string(utf8, static_cast<std::size_t>(written)) : std::string();
#else
    // A converter is opened and closed on every call. When CP936 cannot be opened, every character
    // comes back empty and its bytes end up escaped.
    iconv_t converter = iconv_open("UTF-8", "CP936");
    if (converter == reinterpret_cast<iconv_t>(-1)) return {};
    // Padded to two bytes, but only size bytes are handed to iconv.
    char in[2] = {bytes[0], size > 1 ? bytes[1] : '\0'};
    char utf8[8];
    char* from = in;
    char* to = utf8;
    std::size_t left = size, room = sizeof utf8;
    std::size_t result = iconv(converter, &from, &left, &to, &room);
    iconv_close(converter);
    // Input left unconverted means the bytes were not one whole character, so they count as none.
    if (result == static_cast<std::size_t>(-1) || left != 0) return {};
    return std::string(utf8, static_cast<std::size_t>(to - utf8));
#endif
}

// Writes the byte as \x and two uppercase hex digits, for example 0xD6 as \xD6; 4 characters and
// the terminator fit in hex.
void appendEscaped(std::string& out, unsigned char byte)
{
    char hex[8];
    std::snprintf(hex, sizeof hex, "\\x%02X", byte);
    out += hex;
}

}  // namespace

std::string quotedAsUtf8(const Text& text)
{
    std::string out = "\"";
    for (std::size_t i = 0; i < text.size(); ++i) {
        auto byte = static_cast<unsigned char>(text[i]);
        switch (byte) {
        // continue here goes on to the next byte of the for loop and skips the checks below.
        case '"': out += "\\\""; continue;
        case '\\': out += "\\\\"; continue;
        case '\r': out += "\\r"; continue;
        case '\n': out += "\\n"; continue;
        case '\t': out += "\\t"; continue;
        default: break;
        }
        // The remaining control bytes and DEL are written in hex: a NUL in "a\0b" shows as a\x00b.
        if (byte < 0x20 || byte == 0x7F) {
            appendEscaped(out, byte);
        } else if (byte < 0x80) {
            out += static_cast<char>(byte);
        } else {
            std::string character;
            // Only a byte isLeadByte accepts, with a byte after it, is tried as a pair. A lead
            // byte at the end, as in "x\xD6", leaves character empty.
            if (isLeadByte(byte) && i + 1 < text.size()) character = characterAsUtf8(text.data() + i, 2);
            // On failure only this byte is escaped, and the next byte is taken on its own:
            // "\xD6\x7F" shows as \xD6 then \x7F.
            if (character.empty()) {
                appendEscaped(out, byte);
            } else {
                out += character;
                // Skips the trail byte, which the converted character already covers.
                ++i;
            }
        }
    }
    return out + "\"";
}

void PrintTo(const Point& point, std::ostream* out) { *out << "(" << point.x << ", " << point.y << ")"; }

void PrintTo(const Size& size, std::ostream* out) { *out << size.width << " x " << size.height; }

void PrintTo(const Rect& rect, std::ostream* out)
{
    *out << "(" << rect.left << ", " << rect.top << ") " << rect.width << " x " << rect.height;
}

// Widened to int so that a character-typed component prints as a number.
void PrintTo(const Colour& colour, std::ostream* out)
{
    *out << "rgb(" << int{colour.red} << ", " << int{colour.green} << ", " << int{colour.blue} << ")";
}

void PrintTo(const StringList& list, std::ostream* out)
{
    *out << "{";
    // Empty before the first line and ", " after it, so an empty list prints {} and no separator
    // trails.
    const char* separator = "";
    for (const Text& line : list) {
        *out << separator << quotedAsUtf8(line);
        separator = ", ";
    }
    *out << "}";
}

testing::AssertionResult textsEqual(const char* actualExpression, const char* expectedExpression,
                                    const Text& actual, const Text& expected)
{
    // Equality is of the bytes alone. A tab and a space differ even though neither prints a
    // visible mark.
    if (actual == expected) return testing::AssertionSuccess();
    return testing::AssertionFailure() << "Expected equality of these texts (code page 936, shown as UTF-8):\n  "
                                       << actualExpression << "\n    Which is: " << quotedAsUtf8(actual) << "\n  "
                                       << expectedExpression << "\n    Which is: " << quotedAsUtf8(expected);
}
