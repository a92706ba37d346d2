// The owners of what GDI lends out, on their failure paths: a bitmap the system cannot
// make, and one a memory context cannot select.
#include "platform/Owners.h"

#include <gtest/gtest.h>

#include <functional>

#include "platform/Win32.h"

namespace {

// Far more pixels than any system gives one bitmap.
const Size impossible{1 << 20, 1 << 20};

}  // namespace

TEST(GdiOwners, ABitmapTheSystemCannotMakeRaisesAndNothingIsHeld)
{
    struct Case {
        const char* what;
        std::function<void()> make;
    };
    const Case cases[] = {
        {"a screen-compatible bitmap", [] { ui::screenCompatibleBitmap(impossible); }},
        {"a memory context with its bitmap", [] { ui::MemoryDC memory(nullptr, impossible); }},
        {"a memory context like the screen's", [] {
             ui::WindowDC screen(nullptr);
             ui::MemoryDC memory(screen.get(), impossible);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        int held = ui::liveOwnedHandles();
        try {
            c.make();
            ADD_FAILURE() << "made without an error";
        } catch (const Error& error) {
            EXPECT_EQ(error.message(), "Out of system resources");
        }
        EXPECT_EQ(ui::liveOwnedHandles(), held);
    }
    ui::MemoryDC small(nullptr, {8, 8});  // the program goes on drawing
    EXPECT_TRUE(small.hasBitmap());
}

// A bitmap selected in another context cannot be selected here too: the refusal raises
// and the context keeps drawing on its own bitmap, which stays alive and selected.
TEST(GdiOwners, ABitmapTheContextCannotSelectRaisesAndItsOwnStays)
{
    ui::MemoryDC memory(nullptr, {8, 8});
    HGDIOBJ own = GetCurrentObject(memory.get(), OBJ_BITMAP);
    HDC elsewhere = CreateCompatibleDC(nullptr);
    HBITMAP taken = CreateCompatibleBitmap(ui::WindowDC(nullptr).get(), 8, 8);
    HGDIOBJ elsewhereInitial = SelectObject(elsewhere, taken);
    ASSERT_TRUE(elsewhereInitial);
    int held = ui::liveOwnedHandles();

    EXPECT_THROW(memory.selectBitmap(ui::Bitmap(taken)), Error);
    EXPECT_EQ(ui::liveOwnedHandles(), held);
    EXPECT_EQ(GetCurrentObject(memory.get(), OBJ_BITMAP), own);
    SetPixel(memory.get(), 3, 3, RGB(10, 200, 30));
    EXPECT_EQ(fromColorRef(GetPixel(memory.get(), 3, 3)), (Colour{10, 200, 30}));

    SelectObject(elsewhere, elsewhereInitial);  // the refused bitmap, deleted by its owner, goes now
    DeleteDC(elsewhere);
}
