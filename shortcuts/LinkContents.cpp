#include "LinkContents.h"

Text folderPartOf(const Text& path)
{
    std::size_t folderEnd = 0;
    for (std::size_t i = 0; i < path.size(); ++i) {
        auto byte = static_cast<unsigned char>(path[i]);
        if (byte >= 0x81 && byte <= 0xFE && i + 1 < path.size()) {
            ++i;  // skip the trail byte of a double-byte character
            continue;
        }
        if (byte == '\\' || byte == ':') folderEnd = i + 1;
    }
    return path.substr(0, folderEnd);
}

Text linkDescription(const Text& authorNumber, const Text& authorAddress)
{
    return "作者QQ：" + authorNumber + "\r\n" + "电子信箱：" + authorAddress;
}

Text linkFileName(const Text& folder) { return folder + "\\" + "Trelvix" + ".lnk"; }
