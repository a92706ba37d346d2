/*
 * Copies the system's processor and memory figures into the program's plain structures.
 */
#include "SystemInfo.h"

#include "platform/Win32.h"

ProcessorInfo readProcessorInfo()
{
    SYSTEM_INFO info;
    GetSystemInfo(&info);
    return {info.dwNumberOfProcessors, info.dwProcessorType};
}

MemoryFigures readMemoryFigures()
{
    MEMORYSTATUSEX status{};
    // The call requires the structure's size to be set first.
    status.dwLength = sizeof(status);
    GlobalMemoryStatusEx(&status);
    return {status.dwMemoryLoad,   status.ullAvailPhys,     status.ullTotalPageFile,
            status.ullAvailPageFile, status.ullTotalVirtual, status.ullAvailVirtual};
}
