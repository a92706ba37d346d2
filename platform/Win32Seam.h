// A test seam: only tests include a ...Seam.h, and everything in one is in namespace
// seams, so a reader sees at once what exists only for them.
#pragma once

namespace seams {

// While it lives, the program acts as on a Windows 7 without SetDefaultDllDirectories:
// the DLL search is restricted the old way, and the system's DLLs are loaded by full path.
class HideDefaultDllDirectories {
public:
    HideDefaultDllDirectories();
    ~HideDefaultDllDirectories();
    HideDefaultDllDirectories(const HideDefaultDllDirectories&) = delete;
    HideDefaultDllDirectories& operator=(const HideDefaultDllDirectories&) = delete;
};

}  // namespace seams
