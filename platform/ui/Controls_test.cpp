// Controls whose window the system refuses.
#include "Controls.h"

#include <gtest/gtest.h>

#include <functional>

#include "Form.h"
#include "platform/Owners.h"
#include "platform/Win32.h"
#include "platform/testing/FailingCreation.h"

TEST(WindowedControls, AWindowTheSystemRefusesRaisesAndTheirFontGoesWithIt)
{
    ui::FormStyle style;
    style.className = "TControlsHost";
    style.clientSize = {200, 100};
    ui::Form host(style);
    struct Case {
        const char* what;
        // Each lambda builds its control as a local, so the constructor runs inside the try below
        // and a control that is made is destroyed at once.
        std::function<void()> make;
    };
    const Case cases[] = {
        {"button", [&] { ui::Button button(host, {0, 0, 80, 22}, "按钮", windowFont()); }},
        {"edit box", [&] { ui::Edit edit(host, {0, 30, 80, 21}, windowFont(), ""); }},
        {"memo", [&] { ui::Memo memo(host, {0, 60, 80, 40}, windowFont(), ""); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Handles held before the attempt; the count must return to this, showing that the font
        // made ahead of the window is released when construction throws.
        int held = owners::liveOwnedHandles();
        // Declared inside the loop, so each case meets its own refusal, ending with the iteration.
        wine_test::FailNextWindowCreation refusing;
        try {
            c.make();
            ADD_FAILURE() << "made without a window";
        } catch (const Error& error) {
            EXPECT_EQ(error.message(), "Out of system resources");
        }
        EXPECT_TRUE(refusing.refused());
        EXPECT_EQ(owners::liveOwnedHandles(), held) << "the control's font is released";
        EXPECT_FALSE(GetWindow(host.handle(), GW_CHILD));
    }
    // No refusal is in scope here, so creation goes through.
    ui::Button button(host, {0, 0, 80, 22}, "按钮", windowFont());  // the next one is made as usual
    EXPECT_EQ(GetParent(button.handle()), host.handle());
}
