// What the shortcuts say and where they go. No Windows header here.
#pragma once

#include "platform/Text.h"

// "作者QQ：" + number, CR LF, "电子信箱：" + address.
Text linkDescription(const Text& authorNumber, const Text& authorAddress);

// folder + "\" + "Trelvix" + ".lnk", as Unicode: the folder may hold characters that
// code page 936 lacks.
WidePath linkFileName(const WidePath& folder);
