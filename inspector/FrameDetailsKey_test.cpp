// The details key over the frame: a bar lying under the pointer is hidden before the
// screen's colour is read, so the block gives the window's colour, never the frame's red.
#include "testing/DetailsKeyFixture.h"

#include <string>
#include <vector>

using namespace details_test;

namespace {

constexpr Colour red{255, 0, 0};
const std::wstring targetColourLine = L"颜色: #FF3CC8 RGB(255,60,200) BGR C83CFF";

}  // namespace

// A window reaching past the right edge has its right bar just inside the screen's edge,
// where the pointer rests on the window; at the right edge every tick redraws.
TEST_F(DetailsKey, ABarUnderThePointerIsHiddenBeforeTheColourIsRead)
{
    wine_test::TestWindow target("FrameKeyTarget", "frame key", {600, 100, 500, 500}, targetColour);
    const Point pointer{1022, 300};
    restAt(pointer.x, pointer.y);
    ASSERT_EQ(form.FowForm->describedWindow(), handleOf(target.handle()));
    ASSERT_TRUE(form.FowForm->frame().shown());
    ASSERT_FALSE(overlay().contains(pointer));
    ASSERT_EQ(wine_test::screenPixels({pointer.x, pointer.y, 1, 1}).at(0), red) << "a bar lies under the pointer";
    EXPECT_EQ(lineOf(linesOf(pressAndRead()), L"颜色: "), targetColourLine);
    EXPECT_FALSE(form.FowForm->frame().shown());

    // The window moves under the resting pointer; the next refresh describes it again, not
    // a bar, and frames it where it is now, a bar again under the pointer.
    SetWindowPos(target.handle(), nullptr, 650, 120, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    wine_test::pumpMessages(30);
    tickAt(pointer.x, pointer.y);
    EXPECT_TRUE(memoRewritten());
    EXPECT_EQ(form.FowForm->describedWindow(), handleOf(target.handle()));
    ASSERT_FALSE(overlayLines().empty());
    EXPECT_EQ(overlayLines().front(), L"句柄: " + handleText(target.handle()));
    EXPECT_EQ(wine_test::screenRect(form.FowForm->frame().bar(3)), (Rect{1022, 120, 2, 500}));
    ASSERT_EQ(wine_test::screenPixels({pointer.x, pointer.y, 1, 1}).at(0), red);
    EXPECT_EQ(lineOf(linesOf(pressAndRead()), L"颜色: "), targetColourLine);

    // A bar away from the pointer stays while the key reads the colour.
    tickAt(pointer.x, pointer.y);
    wine_test::movePointer(900, 400);
    ASSERT_TRUE(form.FowForm->frame().shown());
    pressAndRead();
    EXPECT_TRUE(form.FowForm->frame().shown());
}
