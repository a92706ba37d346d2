/*
 * Builds the shortcut's description text and its file path by joining plain strings, with no
 * system calls.
 */
#include "LinkContents.h"

Text linkDescription(const Text& authorNumber, const Text& authorAddress)
{
    return "作者QQ：" + authorNumber + "\r\n" + "电子信箱：" + authorAddress;
}

WidePath linkFileName(const WidePath& folder) { return folder + L"\\" + L"Trelvix" + L".lnk"; }
