#include "DescribeWindow.h"

#include <cstdint>
#include <cstring>

#include "WindowText.h"

const char* const noAnswerText = "(窗口无响应)";

namespace {
// One buffer of 130 bytes serves every query of a call; each query may use 128 of them.
constexpr int bufferSize = 130;
constexpr int queryLimit = 128;
}  // namespace

const int deepestAncestorLevel = 256;

StringList DescribeWindow(WindowHandle window, WindowQueries& queries)
{
    char buffer[bufferSize];
    std::memset(buffer, 0, sizeof(buffer));
    StringList lines;
    lines.add("句柄: " + decimal(window));

    queries.className(window, buffer, queryLimit);
    lines.add("类名: " + Text(buffer));

    // The level counts the ancestor lines actually added: a nameless ancestor adds none.
    int steps = 0;
    for (WindowHandle parent = queries.parentOf(window);
         static_cast<std::int32_t>(parent) > 0 && steps < deepestAncestorLevel; parent = queries.parentOf(parent)) {
        ++steps;
        queries.className(parent, buffer, queryLimit);
        Text name(buffer);
        if (!name.empty()) lines.add(decimal(lines.count() - 1) + "级父类: " + name);
    }

    // The text query writes over the last class name read; a window that answers
    // without storing anything therefore shows that name as its text.
    Text text = queries.windowText(window, buffer, queryLimit) ? Text(buffer) : Text(noAnswerText);
    for (Text& line : textLines("字符: " + text)) lines.add(std::move(line));
    return lines;
}
