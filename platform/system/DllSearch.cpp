/*
 * Restricts the process's DLL search to the system folder where SetDefaultDllDirectories exists,
 * and otherwise takes the current folder out.
 */
#include "DllSearch.h"

#include "platform/Win32.h"

DllSearchRestriction restrictDllSearch()
{
    using SetDefaultDirectories = BOOL(WINAPI*)(DWORD);
    SetDefaultDirectories setDefault = nullptr;
    HMODULE kernel = GetModuleHandleW(L"kernel32.dll");
    // setDefault stays null unless kernel32 is found and the check passes, so the older
    // restriction below is used.
    if (kernel && systemHasDefaultDllDirectories()) findFunction(kernel, "SetDefaultDllDirectories", setDefault);
    if (setDefault && setDefault(LOAD_LIBRARY_SEARCH_SYSTEM32)) return DllSearchRestriction::systemFolderOnly;
    // An empty string removes the current folder from the search order.
    return SetDllDirectoryW(L"") ? DllSearchRestriction::currentFolderOut : DllSearchRestriction::none;
}
