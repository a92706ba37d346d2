// The main window's layout at the screen density this test runs at: 96, 120 or 144 dpi,
// each in a Wine prefix of its own. The figures are written out for each density (every
// 96-dpi value times dpi/96, rounded half away from zero, each left, top, width and
// height on its own), not computed by the code under test.
#include "Unit1.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "inspector/SystemWindowQueries.h"
#include "platform/system/Clock.h"
#include "platform/Owners.h"
#include "platform/Win32.h"
#include "platform/testing/WineTest.h"
#include "platform/system/ClockSeam.h"

namespace {

// Which column of the tables below applies here.
int densityColumn()
{
    switch (screenPixelsPerInch()) {
    case 96: return 0;
    case 120: return 1;
    case 144: return 2;
    default: return -1;
    }
}

#define SKIP_UNLESS_KNOWN_DENSITY()                                                          \
    if (densityColumn() < 0) GTEST_SKIP() << "no figures for " << screenPixelsPerInch() << " dpi"

struct Figures {
    const char* name;
    Rect at[3];  // 96, 120, 144 dpi
};

const Figures clientArea{"client", {{0, 0, 249, 168}, {0, 0, 311, 210}, {0, 0, 374, 252}}};

// Character heights in pixels of the fonts given at 96 dpi as 11 (the window font), 13
// (the banner) and 14 (the button and the memo).
struct FontHeights {
    int at[3];
};
const FontHeights windowFontHeight{{11, 14, 17}};
const FontHeights bannerFontHeight{{13, 16, 20}};
const FontHeights fourteenPixelHeight{{14, 18, 21}};

bool isTexture(Colour c) { return c.red > 200 && c.red > c.blue + 10; }  // light beige

}  // namespace

TEST(Scaling, ClientAreaAndEveryControlScaleWithTheDensity)
{
    SKIP_UNLESS_KNOWN_DENSITY();
    const int d = densityColumn();
    TForm1 form;
    Rect client = clientArea.at[d];
    EXPECT_EQ(form.clientSize(), (Size{client.width, client.height}));

    const Figures graphic[] = {
        {"Image1", {{0, 0, 249, 168}, {0, 0, 311, 210}, {0, 0, 374, 252}}},
        {"Label1", {{3, 104, 42, 15}, {4, 130, 53, 19}, {5, 156, 63, 23}}},
        {"Label2", {{4, 5, 60, 16}, {5, 6, 75, 20}, {6, 8, 90, 24}}},
        {"Label3", {{0, 128, 248, 37}, {0, 160, 310, 46}, {0, 192, 372, 56}}},
    };
    const Rect graphicNow[] = {form.Image1.bounds(), form.Label1.bounds(), form.Label2.bounds(), form.Label3.bounds()};
    for (std::size_t i = 0; i < std::size(graphic); ++i) EXPECT_EQ(graphicNow[i], graphic[i].at[d]) << graphic[i].name;

    struct Windowed {
        Figures figures;
        HWND window;
        const char* face;
        FontHeights height;
    };
    const Windowed windowed[] = {
        {{"Button1", {{153, 101, 93, 22}, {191, 126, 116, 28}, {230, 152, 140, 33}}}, form.Button1.handle(), "幼圆",
         fourteenPixelHeight},
        {{"Edit_inip", {{48, 101, 102, 21}, {60, 126, 128, 26}, {72, 152, 153, 32}}}, form.Edit_inip.handle(),
         "MS Sans Serif", windowFontHeight},
        {{"Memo1", {{3, 24, 243, 74}, {4, 30, 304, 93}, {5, 36, 365, 111}}}, form.Memo1.handle(), "MS Sans Serif",
         fourteenPixelHeight},
        {{"Edit1", {{68, 2, 178, 21}, {85, 3, 223, 26}, {102, 3, 267, 32}}}, form.Edit1.handle(), "MS Sans Serif",
         windowFontHeight},
    };
    for (const Windowed& w : windowed) {
        SCOPED_TRACE(w.figures.name);
        EXPECT_EQ(wine_test::rectInParent(w.window), w.figures.at[d]);
        LOGFONTW lf = wine_test::fontOf(w.window);
        EXPECT_EQ(fromUnicode(lf.lfFaceName), w.face);
        EXPECT_EQ(lf.lfHeight, -w.height.at[d]);
    }
}

TEST(Scaling, TheBackgroundPictureCoversTheWholeScaledClientArea)
{
    SKIP_UNLESS_KNOWN_DENSITY();
    Rect client = clientArea.at[densityColumn()];
    TForm1 form;
    form.show();
    wine_test::pumpMessages(300);
    POINT origin{0, 0};
    ClientToScreen(form.handle(), &origin);
    // The corners away from the controls: the far ones lie outside the unscaled picture.
    for (Point corner : {Point{client.width - 1, client.height - 1}, Point{0, client.height - 1},
                         Point{client.width - 1, 0}}) {
        Colour c = wine_test::screenPixels({origin.x + corner.x, origin.y + corner.y, 1, 1})[0];
        EXPECT_TRUE(isTexture(c)) << corner.x << "," << corner.y << ": " << int(c.red) << " " << int(c.green) << " "
                                  << int(c.blue);
    }
    form.hide();
}

TEST(Scaling, InsideTheDateWindowTheOuterHeightIsStill155)
{
    seams::FixedToday inTheDateWindow({2013, 10, 9});
    TForm1 form;
    form.FormCreate();
    EXPECT_EQ(form.bounds().height, 155);
}

TEST(Scaling, TheOverlayIsSizedToItsLinesInTheScaledWindowFont)
{
    SKIP_UNLESS_KNOWN_DENSITY();
    wine_test::HeldTicks held;
    TForm1 form;
    form.show();
    form.Button1Click();
    wine_test::TestWindow target("ScaledTarget", "一行\r\n两行", {100, 100, 500, 400});
    for (int i = 0; i < 2; ++i) {  // arrives, then rests
        wine_test::movePointer(200, 150);
        form.FowTimTimer();
        wine_test::pumpMessages(30);
    }
    // The lines measured in a font made here, of the height the table gives.
    LOGFONTW lf{};
    lf.lfHeight = -windowFontHeight.at[densityColumn()];
    lf.lfCharSet = DEFAULT_CHARSET;
    lstrcpyW(lf.lfFaceName, L"MS Sans Serif");
    owners::Font font(CreateFontIndirectW(&lf));
    owners::MemoryDC measuring(nullptr);
    measuring.selectFont(font);
    HDC dc = measuring.get();
    StringList lines = DescribeWindow(handleOf(target.handle()));
    int width = 0, lineHeight = 0;
    for (const Text& line : lines) {
        SIZE size{};
        std::wstring wide = toUnicode(line);
        GetTextExtentPoint32W(dc, wide.data(), static_cast<int>(wide.size()), &size);
        width = std::max(width, static_cast<int>(size.cx) + 15);
        if (!lineHeight) lineHeight = size.cy;
    }
    ASSERT_EQ(lines.count(), 4);
    Rect overlay = form.FowForm->bounds();
    EXPECT_EQ(overlay, (Rect{210, 160, width, (lineHeight + 2) * 4}));
    RecordProperty("overlay", std::to_string(overlay.width) + "x" + std::to_string(overlay.height));
    std::printf("at %d dpi: overlay %dx%d, line height %d\n", screenPixelsPerInch(), overlay.width, overlay.height,
                lineHeight);
}
