// Byte texts, the string list and the one error type the whole program raises.
// Texts are bytes in code page 936, on every system; every length is a count of bytes.
// They are converted only where they cross into or out of the window system, which
// speaks Unicode (platform/CodePage936.h). No Windows header here: this builds natively too.
#pragma once

#include <cstddef>
#include <cstdint>
#include <exception>
#include <string>
#include <vector>

using Text = std::string;

// An error whose message is shown to the user as it stands (bytes in code page 936).
class Error : public std::exception {
public:
    explicit Error(Text message) : message_(std::move(message)) {}
    const Text& message() const noexcept { return message_; }
    const char* what() const noexcept override { return message_.c_str(); }

private:
    Text message_;
};

// Plain decimal without grouping or leading zeros.
Text decimal(std::uint64_t value);
Text decimal(std::int64_t value);
inline Text decimal(std::uint32_t value) { return decimal(static_cast<std::uint64_t>(value)); }
inline Text decimal(int value) { return decimal(static_cast<std::int64_t>(value)); }

// Removes every trailing byte from 0 to 32 (the space and all control characters).
Text trimRight(const Text& text);

// The first byte of a double-byte character of code page 936 (when a byte follows it).
inline bool isLeadByte(unsigned char byte) { return byte >= 0x81 && byte <= 0xFE; }

// The text cut to at most maxBytes bytes of whole characters: a double-byte character
// that would not fit is left out, as the system's A functions leave it out.
Text wholeCharactersWithin(const Text& text, std::size_t maxBytes);

// Paths stay Unicode (UTF-16 on Windows) from the system to the system: a folder may
// be named with characters that code page 936 lacks.
using WidePath = std::wstring;

// A path split after its last backslash or drive colon. The folder part keeps its
// backslash; the two parts together are the path.
WidePath folderPartOf(const WidePath& path);
WidePath fileNamePartOf(const WidePath& path);

// The lines joined by CR LF, with none after the last.
Text joinLines(const std::vector<Text>& lines);

// An ordered list of texts: duplicates and empty texts stay, nothing is sorted.
class StringList {
public:
    StringList() = default;
    StringList(std::initializer_list<Text> items) : items_(items) {}

    int count() const { return static_cast<int>(items_.size()); }
    void add(Text item) { items_.push_back(std::move(item)); }
    // Reading outside the list raises "List index out of bounds (index)".
    const Text& at(int index) const;

    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }
    bool operator==(const StringList&) const = default;

private:
    std::vector<Text> items_;
};
