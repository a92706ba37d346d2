// The text of the standard error box, worked out without any window system.
#pragma once

#include "platform/Text.h"

// The message as the box shows it: a full stop is added unless the message is empty or
// already ends in a full stop or in a byte that sorts below it (such as ')').
Text errorBoxText(const Text& message);
