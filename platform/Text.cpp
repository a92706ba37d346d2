/*
 * Implements the byte-text helpers: decimal formatting, trailing trimming, cutting to whole code
 * page 936 characters, splitting wide paths, joining lines and the checked read of StringList.
 */
#include "Text.h"

Text decimal(std::uint64_t value) { return std::to_string(value); }
Text decimal(std::int64_t value) { return std::to_string(value); }

Text trimRight(const Text& text)
{
    auto end = text.size();
    while (end > 0 && static_cast<unsigned char>(text[end - 1]) <= 32) --end;
    return text.substr(0, end);
}

Text wholeCharactersWithin(const Text& text, std::size_t maxBytes)
{
    if (text.size() <= maxBytes) return text;
    std::size_t end = 0;  // the end of the last whole character that fits
    for (std::size_t i = 0; i < text.size();) {
        // A lead byte in the last position counts as one byte, since no trail follows it. For "汉字"
        // at 3 bytes, the first step reaches 2 and fits, and the second would reach 4, so the
        // result is "汉".
        std::size_t next = i + (isLeadByte(static_cast<unsigned char>(text[i])) && i + 1 < text.size() ? 2 : 1);
        if (next > maxBytes) break;
        end = i = next;
    }
    return text.substr(0, end);
}

WidePath folderPartOf(const WidePath& path)
{
    std::size_t end = path.find_last_of(L"\\:");
    // The separator found is kept in the folder part, so the two parts always add up to the whole
    // path.
    return end == WidePath::npos ? WidePath() : path.substr(0, end + 1);
}

WidePath fileNamePartOf(const WidePath& path) { return path.substr(folderPartOf(path).size()); }

const Text& StringList::at(int index) const
{
    if (index < 0 || index >= count()) throw Error("List index out of bounds (" + decimal(index) + ")");
    return items_[static_cast<std::size_t>(index)];
}

Text joinLines(const std::vector<Text>& lines)
{
    Text joined;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i > 0) joined += "\r\n";
        joined += lines[i];
    }
    return joined;
}
