// Entry of the tests of the code without a window system, native and under Wine.
#include <gtest/gtest.h>

#include "platform/testing/NoTestMatched.h"

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    return runTestsSelected();
}
