// The banner on the real main window: the list fetched from a loopback site, hover,
// and the click-through handed to the shell.
#include "Unit1.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <sstream>

#include "banner/BannerSites.h"
#include "banner/ClickThrough.h"
#include "platform/Win32.h"
#include "platform/testing/ScriptedServer.h"
#include "platform/testing/WineTest.h"

using wine_test::ScriptedServer;

namespace {

std::string answerWith(const std::string& body)
{
    return "HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
}

std::string listOf(int entries)
{
    std::string body;
    for (int i = 0; i < entries; ++i) body += (i ? "<BR>" : "") + ("第" + std::to_string(i) + "条*广告");
    return body;
}

struct HeldTicks {
    HeldTicks() { ui::Timer::holdAllTicks(true); }
    ~HeldTicks() { ui::Timer::holdAllTicks(false); }
};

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
        DeleteFileA(log_.c_str());
        SetEnvironmentVariableA("TRELVIX_URL_LOG", log_.c_str());
        RegCreateKeyExA(HKEY_CLASSES_ROOT, "http\\shell\\open\\command", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                        &key_, nullptr);
        char old[1024] = {};
        DWORD size = sizeof(old);
        if (RegQueryValueExA(key_, nullptr, nullptr, nullptr, reinterpret_cast<BYTE*>(old), &size) == ERROR_SUCCESS)
            previous_ = old;
        setCommand("\"" + std::string(folder) + "\\RecordUrl.exe\" \"%1\"");
    }
    ~UrlRecorder()
    {
        setCommand(previous_);
        RegCloseKey(key_);
        DeleteFileA(log_.c_str());
    }
    // The addresses opened so far, waiting a little for the handler to run.
    std::string opened(int waitMs = 5000) const
    {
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
        RegSetValueExA(key_, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(command.c_str()),
                       static_cast<DWORD>(command.size() + 1));
    }

    std::string log_;
    std::string previous_;
    HKEY key_ = nullptr;
};

void clickBanner(TForm1& form)
{
    Rect r = form.Label3.bounds();
    LPARAM at = MAKELPARAM(r.left + 20, r.top + 10);
    SendMessageA(form.handle(), WM_LBUTTONDOWN, MK_LBUTTON, at);
    SendMessageA(form.handle(), WM_LBUTTONUP, 0, at);
}

}  // namespace

TEST(BannerList, TheDaysEntryIsFetchedAndTheTickerSwitchedOn)
{
    ScriptedServer server({{answerWith(listOf(17))}}, false, wine_test::portOf(PrimaryBannerSite));
    TForm1 form;
    form.SelectBanner(15);
    EXPECT_EQ(form.BannerSlot, 0);
    EXPECT_EQ(form.BannerPieces, (StringList{"第15条", "广告"}));
    EXPECT_TRUE(form.Timer_ad.enabled());
    EXPECT_EQ(server.request().substr(0, 29), "GET /good/adtitle/ HTTP/1.1\r\n");
}

TEST(BannerList, SixteenEntriesSetTheSlotButPlayNothing)
{
    ScriptedServer server({{answerWith(listOf(16))}}, false, wine_test::portOf(PrimaryBannerSite));
    TForm1 form;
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
    HeldTicks held;
    ScriptedServer server({{answerWith(listOf(17))}}, false, wine_test::portOf(PrimaryBannerSite));
    TForm1 form;
    form.SelectBanner(3);
    form.show();
    wine_test::pumpMessages(100);
    for (int i = 0; i < 4; ++i) form.Timer_adTimer();  // two pieces typed, blank, first flash

    POINT over{form.Label3.bounds().left + 30, form.Label3.bounds().top + 10};
    ClientToScreen(form.handle(), &over);
    wine_test::movePointer(over.x, over.y);
    wine_test::pumpMessages(150);
    EXPECT_EQ(form.Label3.fontColour(), colours::green);
    EXPECT_EQ(form.Label3.cursor(), ui::Cursor::hand);
    EXPECT_EQ(GetCursor(), LoadCursorA(nullptr, IDC_HAND));

    form.Timer_adTimer();  // flashing: a random colour replaces the green
    EXPECT_NE(form.Label3.fontColour(), colours::green);
    EXPECT_EQ(form.Label3.caption(), "第3条广告");

    POINT away{248, 150};  // the picture, right of the banner line
    ClientToScreen(form.handle(), &away);
    wine_test::movePointer(away.x, away.y);
    wine_test::pumpMessages(150);
    EXPECT_EQ(form.Label3.fontColour(), colours::blue);
    EXPECT_EQ(form.Label3.cursor(), ui::Cursor::arrow);
    EXPECT_EQ(GetCursor(), LoadCursorA(nullptr, IDC_ARROW));
    form.hide();
}

TEST(BannerLine, AClickOpensTheSlotsPageInTheBrowser)
{
    UrlRecorder recorder;
    ScriptedServer server({{answerWith(listOf(17))}}, false, wine_test::portOf(PrimaryBannerSite));
    TForm1 form;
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
    EXPECT_EQ(recorder.opened(), clickThroughAddress(0, PrimaryBannerSite, SecondaryBannerSite) + "\n");
    form.hide();
}
