#include "DescribeWindow.h"

#include <cstdint>

#include "WindowText.h"

const char* const noAnswerText = "(窗口无响应)";

namespace {

// A description is what one buffer of 130 bytes holds when every class name and then the
// text are read into it, each query offered 128 of them: a name or text shows at most 127
// bytes of whole characters, the 128th being the zero's; the window is given room for 128
// characters, its zero included; and the text lands over the last class name read (the
// text step below).
constexpr int textRoom = 128;
constexpr std::size_t shownBytes = 127;

Text shown(const Text& text) { return wholeCharactersWithin(text, shownBytes); }

// The text after its first n characters, of one or two bytes each.
Text afterCharacters(const Text& text, std::size_t n)
{
    std::size_t i = 0;
    for (; n > 0 && i < text.size(); --n)
        i += isLeadByte(static_cast<unsigned char>(text[i])) && i + 1 < text.size() ? 2 : 1;
    return text.substr(i);
}

}  // namespace

const int deepestAncestorLevel = 256;

StringList DescribeWindow(WindowHandle window, WindowQueries& queries)
{
    StringList lines;
    lines.add("句柄: " + decimal(window));

    Text lastName = shown(queries.className(window));
    lines.add("类名: " + lastName);

    // The level counts the ancestor lines actually added: a nameless ancestor adds none.
    int steps = 0;
    for (WindowHandle parent = queries.parentOf(window);
         static_cast<std::int32_t>(parent) > 0 && steps < deepestAncestorLevel; parent = queries.parentOf(parent)) {
        ++steps;
        lastName = shown(queries.className(parent));
        if (!lastName.empty()) lines.add(decimal(lines.count() - 1) + "级父类: " + lastName);
    }

    // The text is stored over the last class name read (a nameless one too): a window
    // that stores nothing shows that name as its text, and one that stops without its
    // zero shows the rest of the name after the characters it stored.
    WindowTextAnswer answer = queries.windowText(window, textRoom);
    Text text = !answer.answered ? Text(noAnswerText)
                : answer.ended   ? shown(answer.text)
                                 : shown(answer.text + afterCharacters(lastName, answer.characters));
    for (Text& line : textLines("字符: " + text)) lines.add(std::move(line));
    return lines;
}
