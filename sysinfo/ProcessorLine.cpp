/*
 * Formats the processor count and type as one line of two decimal numbers.
 */
#include "ProcessorLine.h"

Text processorLine(const ProcessorInfo& processors)
{
    return "数量为" + decimal(processors.count) + "  类型为" + decimal(processors.type);
}
