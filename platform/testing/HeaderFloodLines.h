// The header lines of a site that floods its header section, line(0), line(1), ... made
// on demand: for the reader over bytes in memory, the client over a socket and the start-up
// benchmark alike. Header only, with no Windows header: the reader's tests build natively.
#pragma once

#include <cstddef>
#include <string>

namespace header_flood {

// Distinct lines "X-Pad-n: " and 1000 bytes: they reach the bound of the header's bytes
// before that of its lines.
inline std::string longLine(std::size_t n) { return "X-Pad-" + std::to_string(n) + ": " + std::string(1000, 'p') + "\r\n"; }

// A thousand tiny lines at a time, ended by bare line feeds: they reach the bound of the
// header's lines long before that of its bytes.
inline std::string tinyLines(std::size_t)
{
    std::string lines;
    for (int i = 0; i < 1000; ++i) lines += "a:\n";
    return lines;
}

// Distinct cookies of 100 bytes: none may be kept from an answer cut off by the bounds.
inline std::string cookieLine(std::size_t n)
{
    return "Set-Cookie: c" + std::to_string(n) + "=" + std::string(100, 'v') + "\r\n";
}

}  // namespace header_flood
