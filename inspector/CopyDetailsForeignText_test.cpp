// The details key over texts and places another program chose to break the block: an
// element's name and value with NUL, terminal, separator and direction characters and
// lone surrogates in them, a name and a role text far too long, rectangles past the int
// range and with no area (tools/ElementsTarget.cpp in its hostile mode, another process);
// a top-level window's title and class names, and a program file's name. The real keys
// and the real clipboard, as in the other details tests.
#include "testing/DetailsKeyFixture.h"

#include <oleacc.h>

#include "platform/system/AccessibleElement.h"
#include "platform/testing/HelperProcess.h"
#include "platform/ui/Application.h"

using namespace details_test;

namespace {

const std::wstring pair{wchar_t(0xD83D), wchar_t(0xDE00)};  // one character in two UTF-16 units

// Each character that must not reach the block as it is, between letters, and what the
// block shows instead; kept characters at the end. A title cannot hold a NUL (the system
// stops at it), so the table for titles leaves it out.
struct Hostile {
    std::wstring in, out;
};
Hostile hostileText(bool withNul)
{
    struct Unit {
        wchar_t in, out;
    };
    const Unit units[] = {
        {L'\x1B', L' '},   {L'\x07', L' '},   {L'\x7F', L' '},   {L'\x2028', L' '}, {L'\x202E', L' '},
        {L'\xD800', L'\xFFFD'}, {L'\xDC00', L'\xFFFD'}, {L'\t', L' '}, {L'\r', L' '}, {L'\n', L' '},
        {L'\x85', L' '},   {L'\x9F', L' '},   {L'\x2029', L' '}, {L'\x200E', L' '}, {L'\x200F', L' '},
        {L'\x061C', L' '}, {L'\x202A', L' '}, {L'\x2066', L' '}, {L'\x2069', L' '}, {L'\x01', L' '},
    };
    Hostile text;
    if (withNul) {
        text.in = std::wstring(L"a\0", 2);
        text.out = L"a ";
    }
    wchar_t letter = L'b';
    for (const Unit& unit : units) {
        text.in += letter;
        text.out += letter;
        text.in += unit.in;
        text.out += unit.out;
        ++letter;
    }
    const std::wstring kept = L"按钮" + pair + L"\xA0\xFFFD" + L"end";
    text.in += kept;
    text.out += kept;
    return text;
}

// Its UTF-16 units in hexadecimal, for the hostile mode's command line.
std::wstring unitsInHexadecimal(const std::wstring& text)
{
    std::wstring hex;
    for (wchar_t unit : text) {
        wchar_t word[8];
        swprintf(word, 8, L" %04X", static_cast<unsigned>(unit));
        hex += word;
    }
    return hex;
}

// The test program in its hostile mode, its first element named by name.
class HostileElements : public wine_test::HelperProcess {
public:
    explicit HostileElements(const std::wstring& name)
        : HelperProcess(L"ElementsTarget.exe", false, L"hostile" + unitsInHexadecimal(name))
    {
        for (int i = 0; i < wine_test::helperWindowLooks && !canvas; ++i) {
            HWND top = FindWindowW(L"ElementsTarget", nullptr);
            canvas = top ? FindWindowExW(top, nullptr, L"ElementsCanvas", nullptr) : nullptr;
            if (!canvas) Sleep(25);
        }
        wine_test::pumpMessages(300);  // let it paint
    }
    // The middle of strip element (from 1) on the screen, and its top.
    Point at(int element) const { return {origin().x + 200, stripTop(element) + 11}; }
    int stripTop(int element) const { return origin().y + 5 + 25 * (element - 1); }

    HWND canvas = nullptr;

private:
    POINT origin() const
    {
        POINT p{0, 0};
        ClientToScreen(canvas, &p);
        return p;
    }
};

class ForeignTextKey : public DetailsKey {
protected:
    // The block of the window under a resting pointer, as Unicode; its bytes must be the
    // block's code page 936 form, and it must start with the overlay's lines as drawn.
    std::vector<std::wstring> restAndPress(Point p)
    {
        restAt(p.x, p.y);
        std::vector<std::wstring> shown = overlayLines();
        std::wstring block = pressAndRead();
        EXPECT_EQ(clipboardBytes(), fromUnicode(block)) << "at " << p.x << "," << p.y;
        std::vector<std::wstring> lines = linesOf(block);
        EXPECT_GT(lines.size(), shown.size());
        if (lines.size() >= shown.size()) {
            EXPECT_EQ(std::vector<std::wstring>(lines.begin(), lines.begin() + static_cast<std::ptrdiff_t>(shown.size())),
                      shown)
                << "the overlay's lines, as drawn";
        }
        return lines;
    }
};

}  // namespace

// A name and value holding every character that breaks a block: the block goes on the
// clipboard whole (a NUL would end it there), each such character a space or the
// replacement character, and the lines after it still come.
TEST_F(ForeignTextKey, AnElementsNameAndValueAreCleaned)
{
    const Hostile name = hostileText(true);
    HostileElements target(name.in);
    ASSERT_TRUE(target.canvas);
    std::vector<std::wstring> lines = restAndPress(target.at(1));
    Point p = target.at(1);
    const std::wstring expected[] = {
        L"可访问元素: " + roleText(ROLE_SYSTEM_PUSHBUTTON) + L" \"" + name.out + L"\"",
        L"元素值: " + name.out,
        L"元素矩形: (" + number(p.x - 190) + L"," + number(target.stripTop(1)) + L")-(" + number(p.x + 190) + L"," +
            number(target.stripTop(1) + 22) + L") 380×22",
    };
    EXPECT_EQ(beforeAutomation(linesFrom(lines, L"可访问元素: ")), std::vector<std::wstring>(std::begin(expected), std::end(expected)));
}

// A name of 262 144 units and a role text of 100 000 are cut at 256, "..." inside the
// quotes; the pair across the cut is not split; the block stays small.
TEST_F(ForeignTextKey, AnElementsLongNameAndRoleAreCut)
{
    HostileElements target(L"x");
    ASSERT_TRUE(target.canvas);
    restAt(target.at(2).x, target.at(2).y);
    std::wstring block = pressAndRead();
    EXPECT_LT(block.size(), 2000u);
    EXPECT_EQ(lineOf(linesOf(block), L"可访问元素: "),
              L"可访问元素: " + roleText(ROLE_SYSTEM_PUSHBUTTON) + L" \"" + std::wstring(255, L'n') + L"...\"")
        << "the pair across the cut goes whole";

    restAt(target.at(3).x, target.at(3).y);
    block = pressAndRead();
    EXPECT_LT(block.size(), 2000u);
    EXPECT_EQ(lineOf(linesOf(block), L"可访问元素: "),
              L"可访问元素:  " + std::wstring(255, L'r') + L"... \"长角色\"")
        << "cut to 256 units, its ESC cleaned";
}

// A rectangle past the int range prints its true right edge; one of 0 x 0, one of a
// negative height and one the program never wrote leave the line out.
TEST_F(ForeignTextKey, AnElementsRectangleIsPrintedTrueOrLeftOut)
{
    HostileElements target(L"x");
    ASSERT_TRUE(target.canvas);
    const std::wstring button = L"可访问元素: " + roleText(ROLE_SYSTEM_PUSHBUTTON) + L" ";
    int top = target.stripTop(4);
    EXPECT_EQ(beforeAutomation(linesFrom(restAndPress(target.at(4)), L"可访问元素: ")),
              (std::vector<std::wstring>{button + L"\"大矩形\"", L"元素矩形: (2147483000," + number(top) +
                                                                  L")-(2147485000," + number(top + 22) + L") 2000×22"}));
    const std::pair<int, const wchar_t*> empty[] = {{5, L"\"零矩形\""}, {6, L"\"负高\""}, {7, L"\"未写\""}};
    for (const auto& [element, name] : empty)
        EXPECT_EQ(beforeAutomation(linesFrom(restAndPress(target.at(element)), L"可访问元素: ")),
                  std::vector<std::wstring>{button + name})
            << "element " << element;
}

// The element reader itself: a place with no area, as the other program's marshaller
// hands it over, is no place; the large one comes whole.
TEST(ForeignElementPlace, NoAreaIsNoPlace)
{
    HostileElements target(L"x");
    ASSERT_TRUE(target.canvas);
    AccessibleElementAnswer large = accessibleElementAt(handleOf(target.canvas), target.at(4));
    ASSERT_TRUE(large.element);
    EXPECT_EQ(large.element->place, (Rect{2147483000, target.stripTop(4), 2000, 22}));
    for (int element : {5, 6, 7}) {
        AccessibleElementAnswer answer = accessibleElementAt(handleOf(target.canvas), target.at(element));
        ASSERT_TRUE(answer.element) << element;
        EXPECT_FALSE(answer.element->place) << "element " << element;
    }
}

// A top-level window of this program with every such character in its title and class
// name, and a child with them in its class name: ClassNN and the top-level line cleaned.
TEST_F(ForeignTextKey, ATopLevelTitleAndClassNamesAreCleaned)
{
    const Hostile title = hostileText(false);
    const std::wstring topClass = L"Top\x1B\x2028\x202E\xD800" L"Class", topClassOut = L"Top   \xFFFD" L"Class";
    const std::wstring childClass = L"Kid\x07\x7F\x2066\xDC00", childClassOut = L"Kid   \xFFFD";
    wine_test::TestWindow top(topClass, title.in, {100, 100, 300, 200});
    wine_test::TestWindow kid(childClass, L"", {20, 20, 200, 100}, colours::white, top.handle());
    wchar_t read[256] = {};
    ASSERT_EQ(GetWindowTextW(top.handle(), read, 256), static_cast<int>(title.in.size()));
    ASSERT_EQ(std::wstring(read), title.in) << "the system keeps the title as given";

    std::vector<std::wstring> lines = restAndPress({200, 200});
    EXPECT_EQ(lineOf(lines, L"ClassNN: "), L"ClassNN: " + childClassOut + L"1");
    EXPECT_EQ(lineOf(lines, L"顶层窗口: "),
              L"顶层窗口: " + hexOf(top.handle()) + L" " + topClassOut + L" \"" + title.out + L"\"");
}

// A program file whose name holds separator, direction and C1 control characters (a
// Windows file name cannot hold the C0 ones): its name and its path cleaned.
TEST_F(ForeignTextKey, AProgramFilesNameAndPathAreCleaned)
{
    const std::wstring fileName = L"Elements\x202E\x2028\x7F\x200F\x0085txt.exe", fileNameOut = L"Elements     txt.exe";
    const std::wstring folder = folderPartOf(programPath());
    struct Copy {
        std::wstring path;
        ~Copy() { DeleteFileW(path.c_str()); }
    } copy{folder + fileName};
    ASSERT_TRUE(CopyFileW((folder + L"ElementsTarget.exe").c_str(), copy.path.c_str(), FALSE)) << GetLastError();
    {
        wine_test::HelperProcess target(fileName);
        HWND top = nullptr;
        for (int i = 0; i < wine_test::helperWindowLooks && !top; ++i) {
            top = FindWindowW(L"ElementsTarget", nullptr);
            if (!top) Sleep(25);
        }
        ASSERT_TRUE(top);
        wine_test::pumpMessages(300);
        std::vector<std::wstring> lines = restAndPress({120, 120});  // over its first Edit
        EXPECT_EQ(lineOf(lines, L"进程: "), L"进程: " + fileNameOut + L" (PID " + number(target.processId()) + L")");
        EXPECT_EQ(lineOf(lines, L"路径: "), L"路径: " + folder + fileNameOut);
    }
}
