#include "platform/Graphics.h"

#include <gtest/gtest.h>

TEST(ScaleForDpi, KeepsLayoutsAt96DpiAndScalesInProportionElsewhere)
{
    const Rect button{153, 101, 93, 22};
    EXPECT_EQ(scaleForDpi(button, 96), button);
    EXPECT_EQ(scaleForDpi(button, 120), (Rect{191, 126, 116, 28}));  // x 1.25, halves rounded up
    EXPECT_EQ(scaleForDpi(button, 144), (Rect{230, 152, 140, 33}));  // x 1.5
    EXPECT_EQ(scaleForDpi(-200, 144), -300);
    EXPECT_EQ(scaleForDpi(-1, 144), -2);  // half away from zero, as MulDiv does
}
