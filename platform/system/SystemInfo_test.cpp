// What the program reads about the machine, against what the system itself reports.
#include "SystemInfo.h"

#include <gtest/gtest.h>

#include "platform/Win32.h"

TEST(SystemInfo, TotalsAreTheSystemsOwnFullFigures)
{
    MEMORYSTATUSEX status{};
    status.dwLength = sizeof(status);
    ASSERT_TRUE(GlobalMemoryStatusEx(&status));
    MemoryFigures read = readMemoryFigures();
    // The totals stay put; the available figures drift between the two readings.
    EXPECT_EQ(read.totalPageFile, status.ullTotalPageFile);
    EXPECT_EQ(read.totalVirtual, status.ullTotalVirtual);
    EXPECT_GT(status.ullTotalVirtual, 0xFFFFFFFFull) << "a 64-bit process: a cut to 32 bits would show";

    SYSTEM_INFO info;
    GetSystemInfo(&info);
    ProcessorInfo processors = readProcessorInfo();
    EXPECT_EQ(processors.count, info.dwNumberOfProcessors);
    EXPECT_EQ(processors.type, info.dwProcessorType);
}
