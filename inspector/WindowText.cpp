#include "WindowText.h"

namespace {
// "字符: " (6 bytes) and a text that filled the 127 bytes a query can store.
constexpr std::size_t filledLength = 132;
}  // namespace

std::vector<Text> textLines(const Text& prefixedText)
{
    Text text = prefixedText;
    if (text.size() > filledLength) text += "....";
    std::vector<Text> lines;
    std::size_t start = 0;
    while (true) {
        std::size_t feed = text.find('\n', start);
        Text part = text.substr(start, feed == Text::npos ? Text::npos : feed - start);
        lines.push_back(part.substr(0, part.find('\r')));
        if (feed == Text::npos) break;
        start = feed + 1;
    }
    return lines;
}
