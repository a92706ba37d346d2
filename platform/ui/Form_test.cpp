// A form whose window the system refuses.
#include "Form.h"

#include <gtest/gtest.h>

#include "platform/Owners.h"
#include "platform/Win32.h"
#include "platform/testing/FailingCreation.h"

TEST(Form, AWindowTheSystemRefusesRaisesAndLeavesNothingBehind)
{
    ui::FormStyle style;
    style.className = "TRefusedForm";
    style.text = "refused";
    style.clientSize = {100, 80};
    // Counted outside the block, so the comparison below runs after the refusal object has gone
    // too.
    int held = owners::liveOwnedHandles();
    {
        wine_test::FailNextWindowCreation refusing;
        try {
            ui::Form form(style);
            ADD_FAILURE() << "made without a window";
        } catch (const Error& error) {
            EXPECT_EQ(error.message(), "Out of system resources");
        }
        // ASSERT ends the test here, since the checks after it prove nothing if no creation was
        // refused.
        ASSERT_TRUE(refusing.refused());
    }
    EXPECT_EQ(owners::liveOwnedHandles(), held);
    EXPECT_FALSE(FindWindowA("TRefusedForm", nullptr));

    // The refusal ended with its block.
    ui::Form form(style);  // the next one is made as usual
    EXPECT_TRUE(IsWindow(form.handle()));
}
