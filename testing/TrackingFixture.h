// What the tracking tests share: a shown main window with tracking switched on, the real
// timer held, and ticks driven by hand after moving the real pointer (tickAt, also used
// by the tests of the copy keys, with pressAndAwaitCopy).
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "Unit1.h"
#include "inspector/SystemWindowQueries.h"
#include "platform/Win32.h"
#include "platform/testing/KeysAndClipboard.h"
#include "platform/testing/WineTest.h"

// The colour of the windows the tests rest over, and what a face over them shows: the
// overlay's grey (128 in every channel) ANDed with it, and the lines in yellow.
inline constexpr Colour targetColour{255, 60, 200};
inline constexpr Colour targetUnderGrey{128, 0, 128};  // each channel ANDed with 128
inline constexpr Colour faceTextYellow{255, 255, 0};

// One tick of the inspector timer driven by hand: the real pointer moved to (x, y), then
// justBeforeTick, the tick, and settleMs of messages for the window system to catch up.
inline void tickAt(TForm1& form, int x, int y, int settleMs = 30, const std::function<void()>& justBeforeTick = {})
{
    wine_test::movePointer(x, y);
    if (justBeforeTick) justBeforeTick();
    form.FowTimTimer();
    wine_test::pumpMessages(settleMs);
}

// What the copy-key tests put on the clipboard before a key press, to see whether the
// press copied anything.
inline const Text clipboardBeforeTheKey = "clipboard before the key";

// Puts that text on the clipboard, presses the combination, and waits until the
// clipboard's bytes are something else, or waitMs pass.
inline void pressAndAwaitCopy(std::initializer_list<unsigned> modifiers, unsigned key, int waitMs)
{
    wine_test::putOnClipboard(clipboardBeforeTheKey);
    wine_test::pressCombination(modifiers, key);
    wine_test::pumpUntil([] { return wine_test::clipboardBytes() != clipboardBeforeTheKey; }, waitMs);
}

class TrackingFixture : public ::testing::Test {
protected:
    // settleMs: how long each tick waits for the window system to put the new face on screen.
    explicit TrackingFixture(int settleMs) : settleMs_(settleMs)
    {
        form.show();
        wine_test::pumpMessages(50);
        form.Button1Click();
        wine_test::pumpMessages(50);
    }

    void tickAt(int x, int y)
    {
        ::tickAt(form, x, y, settleMs_, [this] { form.Memo1.setText("marker"); });
    }
    // The pointer arrives (one tick) and rests (a second tick).
    void restAt(int x, int y)
    {
        tickAt(x, y);
        tickAt(x, y);
    }
    bool memoRewritten() const { return form.Memo1.text() != "marker"; }
    Rect overlay() const { return form.FowForm->bounds(); }

    std::vector<Size> extentsFor(HWND window) const
    {
        std::vector<Size> extents;
        for (const Text& line : DescribeWindow(handleOf(window))) extents.push_back(form.FowForm->textExtent(line));
        return extents;
    }

    // Outside the lines every pixel is the window beneath ANDed with grey (darkened);
    // inside them the text is yellow.
    void expectDarkenedFaceOver(HWND target, Colour darkened = targetUnderGrey)
    {
        std::vector<Size> extents = extentsFor(target);
        ASSERT_EQ(extents.size(), 3u);
        Rect placed = overlay();
        std::vector<Colour> pixels = wine_test::screenPixels(placed);
        int yellow = 0, wrong = 0;
        for (int y = 0; y < placed.height; ++y)
            for (int x = 0; x < placed.width; ++x) {
                Colour c = pixels[static_cast<std::size_t>(y * placed.width + x)];
                int line = (y - 5) / extents[0].height;
                bool inText = y >= 5 && line < 3 && x >= 5 && x < 5 + extents[static_cast<std::size_t>(line)].width;
                if (inText) yellow += c == faceTextYellow;
                else wrong += c != darkened;
            }
        EXPECT_EQ(wrong, 0);
        EXPECT_GT(yellow, 20);
    }

    wine_test::HeldTicks held;
    TForm1 form;

private:
    int settleMs_;
};
