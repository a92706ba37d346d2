// The end of every test program's main: a run that selected no test fails, saying so, so
// that a filter with a typo in it cannot pass as a run of nothing. googletest 1.12 has no
// flag for this. No Windows header here.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>

inline int runTestsSelected()
{
    int status = RUN_ALL_TESTS();
    if (testing::UnitTest::GetInstance()->test_to_run_count() == 0 && !GTEST_FLAG_GET(list_tests)) {
        std::fprintf(stderr, "no test matched the filter \"%s\"\n", GTEST_FLAG_GET(filter).c_str());
        return 1;
    }
    return status;
}
