// The two texts of the standard error box, worked out without any window system.
#pragma once

#include "platform/Text.h"

// The message as the box shows it: a full stop is added unless the message is empty or
// already ends in a full stop or in a byte that sorts below it (such as ')').
Text errorBoxText(const Text& message);

// The program's title, used for the error box and the taskbar: the executable's file name
// (no folder) cut at its first full stop, every letter A to Z after the first in lower
// case. Worked out on the Unicode name, so that a name 936 cannot spell keeps its letters.
WidePath applicationTitle(const WidePath& exeFileName);
