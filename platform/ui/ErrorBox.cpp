/*
 * Adds a full stop when the last byte, read unsigned, exceeds '.'.
 */
#include "ErrorBox.h"

Text errorBoxText(const Text& message)
{
    if (!message.empty() && static_cast<unsigned char>(message.back()) > '.') return message + ".";
    return message;
}
