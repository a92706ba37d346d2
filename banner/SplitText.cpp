/*
 * Splits a text by searching again and again, each search starting just past the previous match.
 */
#include "SplitText.h"

StringList SplitText(const Text& source, const Text& delimiter)
{
    StringList pieces;
    std::size_t start = 0;
    // With an empty delimiter there is no search, and the whole source is returned as one piece.
    if (!delimiter.empty()) {
        for (std::size_t found; (found = source.find(delimiter, start)) != Text::npos;
             start = found + delimiter.size())
            if (found > start) pieces.add(source.substr(start, found - start));
    }
    pieces.add(source.substr(start));
    return pieces;
}
