/*
 * Checks the two-space separator and that a count of 4294967295 prints as an unsigned number.
 */
#include "sysinfo/ProcessorLine.h"

#include <gtest/gtest.h>

TEST(ProcessorLine, CountThenTwoSpacesThenType)
{
    EXPECT_EQ(processorLine({2, 8664}), "数量为2  类型为8664");
    EXPECT_EQ(processorLine({4294967295u, 586}), "数量为4294967295  类型为586");
}
