// Entry of every test program that runs under Wine: the tests run inside the
// application object, as the program's own handlers do.
#include <gtest/gtest.h>

#include "platform/testing/NoTestMatched.h"
#include "platform/ui/Application.h"

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    ui::Application application;
    return runTestsSelected();
}
