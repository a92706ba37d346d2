// What the tracking tests share: a shown main window with tracking switched on, the real
// timer held, and ticks driven by hand after moving the real pointer.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "Unit1.h"
#include "inspector/DescribeWindow.h"
#include "platform/Win32.h"
#include "platform/testing/WineTest.h"

// The colour of the windows the tests rest over, and what a face over them shows.
inline constexpr Colour targetColour{255, 60, 200};
inline constexpr Colour targetUnderGrey{128, 0, 128};  // each channel ANDed with 128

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
        wine_test::movePointer(x, y);
        form.Memo1.setText("marker");
        form.FowTimTimer();
        wine_test::pumpMessages(settleMs_);
    }
    bool memoRewritten() const { return form.Memo1.text() != "marker"; }
    Rect overlay() const { return form.FowForm->bounds(); }

    std::vector<Size> extentsFor(HWND window) const
    {
        std::vector<Size> extents;
        for (const Text& line : DescribeWindow(handleOf(window))) extents.push_back(form.FowForm->textExtent(line));
        return extents;
    }

    wine_test::HeldTicks held;
    TForm1 form;

private:
    int settleMs_;
};
