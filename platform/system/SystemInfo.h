// What the system tells about its processors and its memory.
#pragma once

#include <cstdint>

struct ProcessorInfo {
    std::uint32_t count = 0;
    std::uint32_t type = 0;  // the system's processor type code
};

// Figures of the memory status; byte counts are full 64-bit values.
struct MemoryFigures {
    std::uint32_t loadPercent = 0;
    std::uint64_t availablePhysical = 0;
    std::uint64_t totalPageFile = 0;
    std::uint64_t availablePageFile = 0;
    std::uint64_t totalVirtual = 0;
    std::uint64_t availableVirtual = 0;
};

ProcessorInfo readProcessorInfo();
MemoryFigures readMemoryFigures();
