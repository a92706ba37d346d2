// The lines of a copied block, split at its CR LF pairs, as the tests of the details key
// read them (native and under Wine alike). No Windows header here.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

inline std::vector<std::wstring> linesOf(const std::wstring& block)
{
    std::vector<std::wstring> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = block.find(L"\r\n", start)) != std::wstring::npos; start = end + 2)
        lines.push_back(block.substr(start, end - start));
    lines.push_back(block.substr(start));
    return lines;
}
