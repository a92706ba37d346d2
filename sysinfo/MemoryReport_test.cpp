/*
 * Checks the six lines' exact layout and that figures wider than 32 bits print in full as unsigned
 * numbers.
 */
#include "sysinfo/MemoryReport.h"

#include <gtest/gtest.h>

TEST(MemoryReport, SixLinesJoinedByCrLfWithNoBreakAfterTheLast)
{
    // Each figure equals its position, 0 to 5, so the output shows which field went into which
    // line.
    MemoryFigures figures{0, 1, 2, 3, 4, 5};
    EXPECT_EQ(memoryReport(figures),
              "0%的内存正在使用\r\n"
              "可使用的物理内存有1字节\r\n"
              "交换文件总大小为2字节\r\n"
              "尚可交换文件大小为3字节\r\n"
              "总虚拟内存有4字节\r\n"
              "未用虚拟内存有5字节");
}

TEST(MemoryReport, LargeFiguresAreFullWidthUnsigned)
{
    // These values lie beyond the 32-bit range: 2 GiB, 4 GiB, and one past 4 GiB. A truncated or
    // signed conversion would print something else.
    const std::uint64_t twoGiB = 2147483648ull, fourGiB = 4294967296ull, big = 140737488224256ull;
    MemoryFigures figures{100, twoGiB, fourGiB, fourGiB + 1, big, 18446744073709551615ull};
    Text report = memoryReport(figures);
    EXPECT_NE(report.find("100%的内存正在使用\r\n"), Text::npos);
    EXPECT_NE(report.find("可使用的物理内存有2147483648字节"), Text::npos);
    EXPECT_NE(report.find("交换文件总大小为4294967296字节"), Text::npos);
    EXPECT_NE(report.find("尚可交换文件大小为4294967297字节"), Text::npos);
    EXPECT_NE(report.find("总虚拟内存有140737488224256字节"), Text::npos);
    // The largest 64-bit unsigned value must print as itself. Signed formatting would show it as
    // -1.
    EXPECT_NE(report.find("未用虚拟内存有18446744073709551615字节"), Text::npos);
    // No minus sign anywhere means no figure went through a signed type.
    EXPECT_EQ(report.find('-'), Text::npos);
}
