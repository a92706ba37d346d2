// What the shortcuts say and where they go. No Windows header here.
#pragma once

#include "platform/Text.h"

// The folder part of a path, ending in its backslash (code page 936 aware: a trail
// byte that happens to be a backslash does not end the folder).
Text folderPartOf(const Text& path);

// "作者QQ：" + number, CR LF, "电子信箱：" + address.
Text linkDescription(const Text& authorNumber, const Text& authorAddress);

// folder + "\" + "Trelvix" + ".lnk"
Text linkFileName(const Text& folder);
