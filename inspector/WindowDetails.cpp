/*
 * Turns a DetailsReading into the text lines of the details block and joins them after the
 * overlay's lines. Style values are decoded by name(), which takes each table's flags out of a
 * rest mask in table order; withRest then prints the value, the names found and any bits left.
 * detailLines builds its lines in a fixed order: handle, child identity, locator, process and
 * window facts, pointer, colour, accessible element, then UI Automation. Texts another program
 * chose go through cleanForeignText, and element texts are cut to elementTextLimit before
 * cleaning. detailsBlock puts CR LF between all the lines.
 */
#include "WindowDetails.h"

#include <cstdio>

#include "AutomationLines.h"
#include "DetailsLabels.h"
#include "ForeignText.h"

namespace {

// A mask and its name; a mask may hold more than one bit, as caption does.
struct Flag {
    std::uint32_t bits;
    const wchar_t* name;
};

constexpr std::uint32_t child = 0x40000000;
constexpr std::uint32_t caption = 0x00C00000;  // border and dialogue frame together

// Highest first, as the style reads in hexadecimal. A name covers all its bits.
const Flag windowStyles[] = {
    {0x80000000, L"WS_POPUP"},        {child, L"WS_CHILD"},           {0x20000000, L"WS_MINIMIZE"},
    {0x10000000, L"WS_VISIBLE"},      {0x08000000, L"WS_DISABLED"},   {0x04000000, L"WS_CLIPSIBLINGS"},
    {0x02000000, L"WS_CLIPCHILDREN"}, {0x01000000, L"WS_MAXIMIZE"},   {caption, L"WS_CAPTION"},
    {0x00800000, L"WS_BORDER"},       {0x00400000, L"WS_DLGFRAME"},   {0x00200000, L"WS_VSCROLL"},
    {0x00100000, L"WS_HSCROLL"},      {0x00080000, L"WS_SYSMENU"},    {0x00040000, L"WS_THICKFRAME"},
};
// These two tables name the same two bits; styleText picks one by whether WS_CHILD is set.
const Flag childOnlyStyles[] = {{0x00020000, L"WS_GROUP"}, {0x00010000, L"WS_TABSTOP"}};
const Flag topLevelOnlyStyles[] = {{0x00020000, L"WS_MINIMIZEBOX"}, {0x00010000, L"WS_MAXIMIZEBOX"}};

// Ordered high to low, so 0x00000208 reads WS_EX_CLIENTEDGE|WS_EX_TOPMOST.
const Flag extendedStyles[] = {
    {0x08000000, L"WS_EX_NOACTIVATE"},       {0x02000000, L"WS_EX_COMPOSITED"},
    {0x00400000, L"WS_EX_LAYOUTRTL"},        {0x00200000, L"WS_EX_NOREDIRECTIONBITMAP"},
    {0x00100000, L"WS_EX_NOINHERITLAYOUT"},  {0x00080000, L"WS_EX_LAYERED"},
    {0x00040000, L"WS_EX_APPWINDOW"},        {0x00020000, L"WS_EX_STATICEDGE"},
    {0x00010000, L"WS_EX_CONTROLPARENT"},    {0x00004000, L"WS_EX_LEFTSCROLLBAR"},
    {0x00002000, L"WS_EX_RTLREADING"},       {0x00001000, L"WS_EX_RIGHT"},
    {0x00000400, L"WS_EX_CONTEXTHELP"},      {0x00000200, L"WS_EX_CLIENTEDGE"},
    {0x00000100, L"WS_EX_WINDOWEDGE"},       {0x00000080, L"WS_EX_TOOLWINDOW"},
    {0x00000040, L"WS_EX_MDICHILD"},         {0x00000020, L"WS_EX_TRANSPARENT"},
    {0x00000010, L"WS_EX_ACCEPTFILES"},      {0x00000008, L"WS_EX_TOPMOST"},
    {0x00000004, L"WS_EX_NOPARENTNOTIFY"},   {0x00000001, L"WS_EX_DLGMODALFRAME"},
};

// Takes the named flags out of rest, one name each, in the table's order.
template <std::size_t n>
void name(const Flag (&flags)[n], std::uint32_t& rest, std::wstring& names)
{
    for (const Flag& flag : flags) {
        // Every bit of the mask must still be in rest. Caption comes before border and frame and
        // clears both, so 0x00C00000 gives one name, while 0x00800000 alone fails caption and is
        // named WS_BORDER.
        if ((rest & flag.bits) != flag.bits) continue;
        if (!names.empty()) names += L"|";
        names += flag.name;
        // Clearing the named bits keeps a later, smaller mask from naming them again; whatever is
        // left becomes the hexadecimal rest.
        rest &= ~flag.bits;
    }
}

// For 0x54010004 the rest is 0x00000004, giving "0x54010004
// WS_CHILD|WS_VISIBLE|WS_CLIPSIBLINGS|WS_TABSTOP +0x00000004"; with no names and no rest only the
// value is printed.
std::wstring withRest(std::uint32_t value, std::wstring names, std::uint32_t rest)
{
    std::wstring text = hexadecimal(value);
    if (!names.empty()) text += L" " + names;
    if (rest != 0) text += L" +" + hexadecimal(rest);
    return text;
}

std::wstring decimal(std::int64_t value) { return std::to_wstring(value); }

// Takes 64-bit values so that differences and sums beyond the int range print exactly.
std::wstring pointText(std::int64_t x, std::int64_t y) { return L"(" + decimal(x) + L"," + decimal(y) + L")"; }


// A text another program chose, as the block shows it: no character in it may end the
// text, break the line or steer what reads it.
std::wstring foreign(const std::wstring& text) { return cleanForeignText(text); }


std::wstring quoted(const std::wstring& text) { return L"\"" + text + L"\""; }

// Six upper-case hexadecimal digits.
std::wstring sixDigits(unsigned value)
{
    wchar_t text[8];
    // Masking to 24 bits keeps the result at six digits, which with the terminator fits the 8-unit
    // buffer.
    std::swprintf(text, 8, L"%06X", value & 0xFFFFFFu);
    return text;
}

const wchar_t* awarenessName(DpiAwareness awareness)
{
    switch (awareness) {
    case DpiAwareness::unaware: return L"不感知";
    case DpiAwareness::system: return L"系统";
    case DpiAwareness::perMonitor: return L"每监视器";
    case DpiAwareness::perMonitorV2: return L"每监视器 v2";
    }
    // Reached only for a value outside the four named ones, which gives an empty name.
    return L"";
}

std::vector<std::wstring> childLines(const ChildIdentity& child)
{
    return {
        labelled(DetailsLabel::controlId, decimal(child.controlId)),
        labelled(DetailsLabel::classNN, foreign(child.classNN)),
        labelled(DetailsLabel::topLevelWindow, hexadecimal(child.topLevel) + L" " + foreign(child.topLevelClass) +
                                                   L" " + quoted(foreign(child.topLevelTitle))),
    };
}

std::wstring pointerLine(Point pointer, const WindowFacts& facts)
{
    // Subtracting in 64 bits: a pointer y of -2147483648 minus a window top of 2147483600 gives
    // -4294967248, which an int could not hold.
    std::wstring inWindow =
        pointText(std::int64_t{pointer.x} - facts.window.left, std::int64_t{pointer.y} - facts.window.top);
    std::wstring inClient =
        pointText(std::int64_t{pointer.x} - facts.clientOrigin.x, std::int64_t{pointer.y} - facts.clientOrigin.y);
    return labelled(DetailsLabel::pointer,
                    L"屏幕 " + pointText(pointer.x, pointer.y) + L" 窗口 " + inWindow + L" 客户区 " + inClient);
}

std::wstring colourLine(Colour c)
{
    // The same channels packed both ways: (255,0,10) gives #FF000A and BGR 0A00FF.
    unsigned rgb = (unsigned(c.red) << 16) | (unsigned(c.green) << 8) | c.blue;
    unsigned bgr = (unsigned(c.blue) << 16) | (unsigned(c.green) << 8) | c.red;
    return labelled(DetailsLabel::colour, L"#" + sixDigits(rgb) + L" RGB(" + decimal(c.red) + L"," + decimal(c.green) +
                                              L"," + decimal(c.blue) + L") BGR " + sixDigits(bgr));
}

// A place with no area says nothing of where the element is: a width or height of 0 or
// less, or the zeros a call that wrote nothing gives across processes.

std::vector<std::wstring> elementLines(const ElementReading& reading)
{
    // Checked in this order: not asked, then no answer in time, then an answer with no element.
    if (!reading.asked) return {labelled(DetailsLabel::element, L"(未询问)")};
    if (!reading.answered) return {labelled(DetailsLabel::element, L"(无响应)")};
    if (!reading.element) return {labelled(DetailsLabel::element, L"(无)")};
    const AccessibleElement& e = *reading.element;
    // The role is the system's word, the program's own text or a number; only the text can
    // hold anything the cut or the cleaning would change.
    std::wstring role = e.role.empty() ? L"" : elementText(e.role) + L" ";  // a role it would not give
    // The name is quoted even when it is empty, so an element with nothing shows as "".
    std::vector<std::wstring> lines{labelled(DetailsLabel::element, role + quoted(elementText(e.name)))};
    if (!e.value.empty()) lines.push_back(labelled(DetailsLabel::elementValue, elementText(e.value)));
    if (!e.states.empty()) {
        std::wstring states;
        // The state words are joined with ", " and are not cleaned, since they are the system's
        // own words.
        for (const std::wstring& state : e.states) states += (states.empty() ? L"" : L", ") + state;
        lines.push_back(labelled(DetailsLabel::elementStates, states));
    }
    // The place is shown only when it is present and has area.
    if (e.place && hasArea(*e.place))
        lines.push_back(labelled(DetailsLabel::elementRectangle, rectangleText(*e.place)));
    return lines;
}

}  // namespace

// Cutting first bounds the text before cleaning; cleaning keeps each unit's place, so the cut
// length stands.
std::wstring elementText(const std::wstring& text) { return cleanForeignText(cutForeignText(text, elementTextLimit)); }

std::wstring rectangleText(const Rect& r)
{
    // The far corner is summed in 64 bits: 2147483000 + 2000 prints as 2147485000.
    return pointText(r.left, r.top) + L"-" +
           pointText(std::int64_t{r.left} + r.width, std::int64_t{r.top} + r.height) + L" " + decimal(r.width) +
           L"×" + decimal(r.height);
}

bool hasArea(const Rect& r) { return r.width > 0 && r.height > 0; }

std::wstring hexadecimal(std::uint32_t value)
{
    wchar_t text[16];
    // "0x", eight digits and the terminator fit within 16 units.
    std::swprintf(text, 16, L"0x%08X", static_cast<unsigned>(value));
    return text;
}

std::wstring styleText(std::uint32_t style)
{
    // Only the high word is decoded; the class's low word is added back to the rest at the end.
    std::uint32_t rest = style & 0xFFFF0000u;
    std::wstring names;
    name(windowStyles, rest, names);
    // The two bits 0x00030000 mean group and tab stop on a child, and minimise and maximise boxes
    // otherwise.
    if (style & child) name(childOnlyStyles, rest, names);
    else name(topLevelOnlyStyles, rest, names);
    return withRest(style, names, rest | (style & 0x0000FFFFu));
}

std::wstring extendedStyleText(std::uint32_t extendedStyle)
{
    // The whole value is decoded, so unnamed bits such as 0x40000000 stay in the rest.
    std::uint32_t rest = extendedStyle;
    std::wstring names;
    name(extendedStyles, rest, names);
    return withRest(extendedStyle, names, rest);
}

std::vector<std::wstring> detailLines(const DetailsReading& reading)
{
    const WindowFacts& facts = reading.facts;
    // A window that has gone yields this single line and nothing after it.
    if (!facts.exists) return {L"(窗口已关闭)"};
    std::vector<std::wstring> lines{labelled(DetailsLabel::handleHexadecimal, hexadecimal(facts.handle))};
    if (facts.child) {
        std::vector<std::wstring> child = childLines(*facts.child);
        lines.insert(lines.end(), child.begin(), child.end());
    }
    // After the top-level window's own line: 顶层窗口 for a child, the handle for a top-level window.
    if (reading.locator) {
        std::vector<std::wstring> locator = locatorLines(*reading.locator);
        lines.insert(lines.end(), locator.begin(), locator.end());
    }
    std::vector<std::wstring> rest{
        labelled(DetailsLabel::process, foreign(facts.processName) + L" (PID " + decimal(facts.processId) + L")"),
        labelled(DetailsLabel::path, facts.processPath ? foreign(*facts.processPath) : L"(拒绝访问)"),
        labelled(DetailsLabel::thread, decimal(facts.threadId)),
        labelled(DetailsLabel::windowRectangle, rectangleText(facts.window)),
        labelled(DetailsLabel::clientArea, decimal(facts.client.width) + L"×" + decimal(facts.client.height)),
        labelled(DetailsLabel::style, styleText(facts.style)),
        labelled(DetailsLabel::extendedStyle, extendedStyleText(facts.extendedStyle)),
    };
    lines.insert(lines.end(), rest.begin(), rest.end());
    // The DPI line appears only when the system could say; otherwise the pointer line follows the
    // extended style.
    if (facts.dpiAwareness) lines.push_back(labelled(DetailsLabel::dpiAwareness, awarenessName(*facts.dpiAwareness)));
    lines.push_back(pointerLine(reading.pointer, facts));
    lines.push_back(reading.colour ? colourLine(*reading.colour) : labelled(DetailsLabel::colour, L"(无)"));
    std::vector<std::wstring> element = elementLines(reading.element);
    lines.insert(lines.end(), element.begin(), element.end());
    // When the program was not asked, a single not-asked automation line is added unless there is
    // no client at all; otherwise the automation lines follow the element lines.
    if (!reading.element.asked) {
        if (reading.automation.outcome != AutomationOutcome::noClient)
            lines.push_back(labelled(DetailsLabel::automationElement, L"(未询问)"));
    } else {
        std::vector<std::wstring> automation = automationLines(reading.automation);
        lines.insert(lines.end(), automation.begin(), automation.end());
    }
    return lines;
}

std::wstring detailsBlock(const std::vector<std::wstring>& overlayLines, const DetailsReading& reading)
{
    std::wstring block;
    bool first = true;
    // The separator goes before every line but the first, so the block has no trailing CR LF; an
    // empty overlay line still adds a separator.
    auto add = [&](const std::wstring& line) {
        if (!first) block += L"\r\n";
        block += line;
        first = false;
    };
    for (const std::wstring& line : overlayLines) add(line);
    for (const std::wstring& line : detailLines(reading)) add(line);
    return block;
}
