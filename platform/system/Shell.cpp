/*
 * Hands an address to the shell's execute call and discards its result.
 */
#include "Shell.h"

#include "platform/Win32.h"

#include <shellapi.h>

void openAddress(HWND parent, const Text& address)
{
    ShellExecuteW(parent, nullptr, toUnicode(address).c_str(), nullptr, nullptr, SW_SHOWNORMAL);
}
