#include "Text.h"

Text decimal(std::uint64_t value) { return std::to_string(value); }
Text decimal(std::int64_t value) { return std::to_string(value); }

Text trimRight(const Text& text)
{
    auto end = text.size();
    while (end > 0 && static_cast<unsigned char>(text[end - 1]) <= 32) --end;
    return text.substr(0, end);
}

Text folderPartOf(const Text& path)
{
    std::size_t folderEnd = 0;
    for (std::size_t i = 0; i < path.size(); ++i) {
        auto byte = static_cast<unsigned char>(path[i]);
        if (isLeadByte(byte) && i + 1 < path.size()) {
            ++i;  // skip the trail byte of a double-byte character
            continue;
        }
        if (byte == '\\' || byte == ':') folderEnd = i + 1;
    }
    return path.substr(0, folderEnd);
}

Text fileNamePartOf(const Text& path) { return path.substr(folderPartOf(path).size()); }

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
