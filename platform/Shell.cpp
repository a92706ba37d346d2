/*
 * Hands an address to the shell to open normally.
 */
#include "Shell.h"

#include "Win32.h"

#include <shellapi.h>

void openAddress(HWND parent, const Text& address)
{
    ShellExecuteA(parent, nullptr, address.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
}
