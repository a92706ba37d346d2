// Loads by name, after the program's own first step (the DLL search restricted to the
// system folder), a DLL that exists only beside this program and one the system has,
// as the program, the shell or the system do on its behalf. With --unrestricted it skips
// that step, to show what a planted copy then does. With --without-default-directories
// it takes that step as on a Windows 7 without SetDefaultDllDirectories, and loads the
// system's DLL as the program itself does (loadSystemLibrary), which must still find the
// system's copy. Prints where each one came from.
#include <windows.h>

#include <cstdio>
#include <cwchar>

#include "platform/system/DllSearch.h"
#include "platform/Win32.h"
#include "platform/Win32Seam.h"

namespace {

void report(const wchar_t* name, HMODULE module)
{
    if (!module) {
        std::printf("%ls: not found (%lu)\n", name, GetLastError());
        return;
    }
    wchar_t path[MAX_PATH] = {};
    GetModuleFileNameW(module, path, MAX_PATH);
    std::printf("%ls: %ls\n", name, path);
}

}  // namespace

int wmain(int argc, wchar_t** argv)
{
    if (argc > 1 && std::wcscmp(argv[1], L"--without-default-directories") == 0) {
        seams::HideDefaultDllDirectories hidden;
        if (restrictDllSearch() != DllSearchRestriction::currentFolderOut) {
            std::printf("the search was not restricted the old way\n");
            return 2;
        }
        report(L"uxtheme.dll", loadSystemLibrary(L"uxtheme.dll"));
        std::fflush(stdout);
        return 0;
    }
    bool restricted = !(argc > 1 && std::wcscmp(argv[1], L"--unrestricted") == 0);
    if (restricted && restrictDllSearch() != DllSearchRestriction::systemFolderOnly) {
        std::printf("the search could not be restricted to the system folder\n");
        return 2;
    }
    report(L"trelvix_planted.dll", LoadLibraryW(L"trelvix_planted.dll"));
    report(L"uxtheme.dll", LoadLibraryW(L"uxtheme.dll"));
    std::fflush(stdout);
    return 0;
}
