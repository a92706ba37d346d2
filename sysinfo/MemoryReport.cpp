/*
 * Formats six memory figures as labelled decimal lines joined by CR LF, with the load percentage
 * first and no break after the last line.
 */
#include "MemoryReport.h"

Text memoryReport(const MemoryFigures& memory)
{
    return decimal(memory.loadPercent) + "%的内存正在使用" + "\r\n" +
           "可使用的物理内存有" + decimal(memory.availablePhysical) + "字节" + "\r\n" +
           "交换文件总大小为" + decimal(memory.totalPageFile) + "字节" + "\r\n" +
           "尚可交换文件大小为" + decimal(memory.availablePageFile) + "字节" + "\r\n" +
           "总虚拟内存有" + decimal(memory.totalVirtual) + "字节" + "\r\n" +
           "未用虚拟内存有" + decimal(memory.availableVirtual) + "字节";
}
