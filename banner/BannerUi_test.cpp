// The banner on the real main window: the list fetched from a loopback site, hover,
// and the click-through handed to the shell.
#include "Unit1.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <set>
#include <vector>
#include <sstream>

#include "banner/BannerSites.h"
#include "banner/ClickThrough.h"
#include "platform/system/Registry.h"
#include "platform/Win32.h"
#include "platform/testing/ScriptedServer.h"
#include "platform/testing/WineTest.h"

using wine_test::ScriptedServer;

namespace {

// Content-Length is the body's size in bytes as std::string counts them, so the multi-byte
// characters in the list are counted by their bytes.
std::string answerWith(const std::string& body)
{
    return "HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
}

std::string listOf(int entries)
{
    std::string body;
    // Entry i reads "第i条*广告", which chooseBanner cuts into "第i条" and "广告". Entries are joined by
    // "<BR>" with none after the last.
    for (int i = 0; i < entries; ++i) body += (i ? "<BR>" : "") + ("第" + std::to_string(i) + "条*广告");
    return body;
}

// Points the shell's "http" handler at RecordUrl.exe for the test's duration, and
// gives the old handler back afterwards.
class UrlRecorder {
public:
    UrlRecorder()
    {
        char folder[MAX_PATH];
        GetModuleFileNameA(nullptr, folder, MAX_PATH);
        *std::strrchr(folder, '\\') = '\0';
        log_ = std::string(folder) + "\\urls.log";
        // Deleted first so that opened() sees only the addresses recorded during this test.
        DeleteFileA(log_.c_str());
        SetEnvironmentVariableA("TRELVIX_URL_LOG", log_.c_str());
        char old[1024] = {};
        DWORD size = sizeof(old);
        // Reads the key's default value. If the read fails, previous_ stays empty and the
        // destructor writes back an empty command.
        LONG read = RegQueryValueExA(key_.handle(), nullptr, nullptr, nullptr, reinterpret_cast<BYTE*>(old), &size);
        if (read == ERROR_SUCCESS) previous_ = old;
        // The shell puts the address being opened in place of %1. The quotes keep paths that
        // contain spaces in one piece.
        setCommand("\"" + std::string(folder) + "\\RecordUrl.exe\" \"%1\"");
    }
    ~UrlRecorder()
    {
        setCommand(previous_);
        DeleteFileA(log_.c_str());
    }
    // The addresses opened so far, waiting a little for the handler to run.
    std::string opened(int waitMs = 5000) const
    {
        // Polls every 50 ms, pumping messages meanwhile, and returns the log's first non-empty
        // contents. With the default 5000 ms that is up to 100 polls before it returns an empty
        // string.
        for (int waited = 0; waited < waitMs; waited += 50) {
            std::ifstream in(log_);
            std::stringstream text;
            text << in.rdbuf();
            if (!text.str().empty()) return text.str();
            wine_test::pumpMessages(50);
        }
        return {};
    }

private:
    void setCommand(const std::string& command)
    {
        // The size counts the terminating null, which a REG_SZ value stores.
        RegSetValueExA(key_.handle(), nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(command.c_str()),
                       static_cast<DWORD>(command.size() + 1));
    }

    std::string log_;
    std::string previous_;
    // Initialised before the constructor body runs, so the body can read and write the key.
    RegistryKey key_ = RegistryKey::openOrCreate(HKEY_CLASSES_ROOT, "http\\shell\\open\\command");
};

// How many of the banner line's pixels the screen shows in this colour.
int bannerPixelsIn(TForm1& form, Colour colour)
{
    // Label3's box is in client coordinates and is moved to the screen before capture. Only exact
    // colour matches are counted.
    Rect line = form.Label3.bounds();
    POINT origin{line.left, line.top};
    ClientToScreen(form.handle(), &origin);
    std::vector<Colour> pixels = wine_test::screenPixels({origin.x, origin.y, line.width, line.height});
    return static_cast<int>(std::count(pixels.begin(), pixels.end(), colour));
}

void clickBanner(TForm1& form)
{
    Rect r = form.Label3.bounds();
    // Label3 has no window of its own, so the button messages go to the form at a point 20 right
    // and 10 down inside the line's box.
    LPARAM at = MAKELPARAM(r.left + 20, r.top + 10);
    SendMessageA(form.handle(), WM_LBUTTONDOWN, MK_LBUTTON, at);
    SendMessageA(form.handle(), WM_LBUTTONUP, 0, at);
}

}  // namespace

TEST(BannerList, TheDaysEntryIsFetchedAndTheTickerSwitchedOn)
{
    ScriptedServer server({{answerWith(listOf(17))}}, false, wine_test::portOf(PrimaryBannerSite));
    TForm1 form;
    // Day 15 gives slot 0, which plays entry 15.
    form.SelectBanner(15);
    EXPECT_EQ(form.BannerSlot, 0);
    EXPECT_EQ(form.BannerPieces, (StringList{"第15条", "广告"}));
    EXPECT_TRUE(form.Timer_ad.enabled());
    // 29 is the length of the request line "GET /good/adtitle/ HTTP/1.1" with its CRLF.
    EXPECT_EQ(server.request().substr(0, 29), "GET /good/adtitle/ HTTP/1.1\r\n");
}

TEST(BannerList, SixteenEntriesSetTheSlotButPlayNothing)
{
    ScriptedServer server({{answerWith(listOf(16))}}, false, wine_test::portOf(PrimaryBannerSite));
    TForm1 form;
    // Slot 7 comes from the day alone, even though too few entries leave nothing to play.
    form.SelectBanner(7);
    EXPECT_EQ(form.BannerSlot, 7);
    EXPECT_EQ(form.BannerPieces.count(), 0);
    EXPECT_FALSE(form.Timer_ad.enabled());
}

TEST(BannerList, AFailedFetchLeavesSlotZeroAndNoTicker)
{
    TForm1 form;  // nothing listens on the loopback site
    EXPECT_THROW(form.SelectBanner(7), Error);
    EXPECT_EQ(form.BannerSlot, 0);
    EXPECT_FALSE(form.Timer_ad.enabled());
}

TEST(BannerLine, PointingTurnsItGreenWithAHandAndTheNextFlashWins)
{
    wine_test::HeldTicks held;
    ScriptedServer server({{answerWith(listOf(17))}}, false, wine_test::portOf(PrimaryBannerSite));
    TForm1 form;
    form.SelectBanner(3);
    form.show();
    wine_test::pumpMessages(100);
    // With two pieces the step reaches n+4 = 6 on the fourth tick, which reseeds and shows the
    // first flash in the same call.
    for (int i = 0; i < 4; ++i) form.Timer_adTimer();  // two pieces typed, blank, first flash

    const Colour green{0, 128, 0}, blue{0, 0, 255};
    POINT over{form.Label3.bounds().left + 30, form.Label3.bounds().top + 10};
    ClientToScreen(form.handle(), &over);
    wine_test::movePointer(over.x, over.y);
    wine_test::pumpMessages(150);
    EXPECT_EQ(form.Label3.fontColour(), green);
    EXPECT_GT(bannerPixelsIn(form, green), 20) << "the line is drawn in green";
    EXPECT_EQ(form.Label3.cursor(), ui::Cursor::hand);
    EXPECT_EQ(GetCursor(), LoadCursorA(nullptr, IDC_HAND));

    // The step is now 8, still short of n+24 = 26, so the whole caption stays up and only the
    // colour changes.
    form.Timer_adTimer();  // flashing: a random colour replaces the green
    EXPECT_NE(form.Label3.fontColour(), green);
    EXPECT_EQ(form.Label3.caption(), "第3条广告");

    // Column 248 lies just right of Label3's columns 0 to 247 but inside the 249-wide picture. Row
    // 150 falls within the line's rows 128 to 164.
    POINT away{248, 150};  // the picture, right of the banner line
    ClientToScreen(form.handle(), &away);
    wine_test::movePointer(away.x, away.y);
    wine_test::pumpMessages(150);
    EXPECT_EQ(form.Label3.fontColour(), blue);
    EXPECT_GT(bannerPixelsIn(form, blue), 20) << "the line is drawn in blue";
    EXPECT_EQ(bannerPixelsIn(form, green), 0);
    EXPECT_EQ(form.Label3.cursor(), ui::Cursor::arrow);
    EXPECT_EQ(GetCursor(), LoadCursorA(nullptr, IDC_ARROW));
    form.hide();
}

TEST(BannerLine, AClickOpensTheSlotsPageInTheBrowser)
{
    UrlRecorder recorder;
    ScriptedServer server({{answerWith(listOf(17))}}, false, wine_test::portOf(PrimaryBannerSite));
    TForm1 form;
    // Day 7 gives slot 7. The log holds the opened address followed by a line break.
    form.SelectBanner(7);
    form.show();
    clickBanner(form);
    EXPECT_EQ(recorder.opened(), std::string(PrimaryBannerSite) + "/good/syin/?Vashel\n");
    form.hide();
}

TEST(BannerLine, AfterAFailedFetchAClickOpensTheSlotZeroPage)
{
    UrlRecorder recorder;
    TForm1 form;
    EXPECT_THROW(form.SelectBanner(7), Error);
    form.show();
    clickBanner(form);
    // The failed fetch left the slot at 0, so the click goes to slot 0's address built from both
    // sites.
    EXPECT_EQ(recorder.opened(), clickThroughAddress(0, PrimaryBannerSite, SecondaryBannerSite) + "\n");
    form.hide();
}

namespace {

// The banner line as the screen shows it, and where its caption put ink: pixels that
// differ from the line drawn with an empty caption.
class BannerInk {
public:
    explicit BannerInk(TForm1& form) : form_(form)
    {
        // Wait until the line shows on screen: the picture behind it has several colours.
        for (int i = 0; i < 40 && distinctColoursWhenEmpty() <= 2; ++i) {
            SetForegroundWindow(form.handle());
            empty_ = capture("");
        }
    }

    struct Extent {
        int rightmost = -1;   // last column with ink
        int lowest = -1;      // last row with ink
        int outside = 0;      // ink right of the line's box
    };
    // Each pixel that differs from the empty capture counts as ink. Without any ink, rightmost and
    // lowest stay -1.
    Extent of(const Text& caption)
    {
        std::vector<Colour> pixels = capture(caption);
        Extent extent;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                // Pixels are indexed row by row, width to a row, matching the size of the
                // rectangle passed to screenPixels.
                std::size_t i = static_cast<std::size_t>(y * width + x);
                if (pixels[i] == empty_[i]) continue;
                // Column 248 belongs to the picture only, so ink there means the caption was drawn
                // past the line's box.
                if (x >= boxWidth) ++extent.outside;
                extent.rightmost = std::max(extent.rightmost, x);
                extent.lowest = std::max(extent.lowest, y);
            }
        return extent;
    }
    int distinctColoursWhenEmpty() const
    {
        std::set<std::uint32_t> colours;
        for (Colour c : empty_) colours.insert(toColorRef(c));
        return static_cast<int>(colours.size());
    }

private:
    // Label3 is 248 wide at rows 128 to 164. One column more is captured to catch drawing outside
    // the box.
    static constexpr int boxWidth = 248, width = 249, height = 37;  // the line and the picture's last column

    std::vector<Colour> capture(const Text& caption)
    {
        form_.Label3.setCaption(caption);
        // Paints at once rather than waiting for the queue, then gives the screen time to show the
        // new caption.
        UpdateWindow(form_.handle());
        wine_test::pumpMessages(60);
        // Label3's top-left corner in client coordinates.
        POINT origin{0, 128};
        ClientToScreen(form_.handle(), &origin);
        return wine_test::screenPixels({origin.x, origin.y, width, height});
    }

    TForm1& form_;
    std::vector<Colour> empty_;
};

}  // namespace

TEST(BannerLine, DrawsTopLeftTransparentClippedWithLineBreaksTabsAndAmpersands)
{
    TForm1 form;
    form.show();
    wine_test::pumpMessages(100);
    BannerInk ink(form);
    EXPECT_GT(ink.distinctColoursWhenEmpty(), 2) << "the picture shows through the line";

    auto oneLine = ink.of("广告");
    EXPECT_GE(oneLine.rightmost, 0);
    EXPECT_LT(oneLine.rightmost, 60) << "drawn from the left";
    EXPECT_LT(oneLine.lowest, 18) << "drawn from the top, one line";
    // The second line must reach at least 8 rows lower than one line does.
    EXPECT_GT(ink.of("广\r\n告").lowest, oneLine.lowest + 8) << "a line break starts a new line";

    auto longText = ink.of(Text(120, 'W'));
    EXPECT_LT(longText.lowest, 18) << "long lines are not wrapped";
    EXPECT_EQ(longText.outside, 0) << "clipped to the line's box";

    // A tab pushes "b" at least 15 pixels further right than in "ab".
    EXPECT_GT(ink.of("a\tb").rightmost, ink.of("ab").rightmost + 15) << "tabs are expanded";
    int plain = ink.of("AB").rightmost;
    EXPECT_EQ(ink.of("A&B").rightmost, plain) << "a single & is not shown (it underlines B)";
    EXPECT_GT(ink.of("A&&B").rightmost, plain + 3) << "&& shows one ampersand";
    form.hide();
}
