// The memory report of the system information panel, built from the figures the system
// gives.
#pragma once

#include "platform/system/SystemInfo.h"
#include "platform/Text.h"

// Six lines joined by CR LF, with no line break after the last.
Text memoryReport(const MemoryFigures& memory);
