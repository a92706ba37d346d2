// Loads by name, after the program's own first step (the DLL search restricted to the
// system folder), a DLL that exists only beside this program and one the system has,
// as the program, the shell or the system do on its behalf. With --unrestricted it skips
// that step, to show what a planted copy then does. Prints where each one came from.
#include <windows.h>

#include <cstdio>
#include <cwchar>

#include "platform/system/DllSearch.h"

namespace {

void report(const wchar_t* name)
{
    HMODULE module = LoadLibraryW(name);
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
    bool restricted = !(argc > 1 && std::wcscmp(argv[1], L"--unrestricted") == 0);
    if (restricted && restrictDllSearch() != DllSearchRestriction::systemFolderOnly) {
        std::printf("the search could not be restricted to the system folder\n");
        return 2;
    }
    report(L"trelvix_planted.dll");
    report(L"uxtheme.dll");
    std::fflush(stdout);
    return 0;
}
