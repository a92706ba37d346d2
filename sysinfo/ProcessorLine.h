// The processor line of the system information panel, built from the figures the system
// gives.
#pragma once

#include "platform/system/SystemInfo.h"
#include "platform/Text.h"

// "数量为" + count + "  类型为" + type (two spaces before "类型为").
Text processorLine(const ProcessorInfo& processors);
