// The program's title, worked out without any window system.
#pragma once

#include "platform/Text.h"

// The program's title, used for the error box and the taskbar: the executable's file name
// (no folder) cut at its first full stop, every letter A to Z after the first in lower
// case. Worked out on the Unicode name, so that a name 936 cannot spell keeps its letters.
WidePath applicationTitle(const WidePath& exeFileName);
