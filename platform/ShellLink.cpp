/*
 * Writes shortcut files through the shell's COM link object. The constructor gets the link
 * interface and, from it, the file-saving interface, and raises Error with the system's message
 * when either fails. The setters pass their texts straight to the link. save widens the file name
 * from the ANSI code page before writing.
 */
#include "ShellLink.h"

#include "Win32.h"

#include <objbase.h>
#include <objidl.h>
#include <shlobj.h>

namespace {

[[noreturn]] void raiseComError(HRESULT result)
{
    char text[512] = {};
    DWORD length = FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
                                  static_cast<DWORD>(result), 0, text, sizeof(text), nullptr);
    // The system's message ends in a line break, which trimRight drops; with no message, length is
    // 0 and the result is shown as eight hex digits.
    Text message = trimRight(Text(text, length));
    if (message.empty()) {
        char code[32];
        wsprintfA(code, "OLE error %08X", static_cast<unsigned>(result));
        message = code;
    }
    throw Error(message);
}

}  // namespace

ShellLink::ShellLink()
{
    HRESULT result = CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER | CLSCTX_LOCAL_SERVER,
                                      IID_IShellLinkA, link_.out());
    if (FAILED(result)) raiseComError(result);
    result = link_->QueryInterface(IID_IPersistFile, file_.out());
    if (FAILED(result)) raiseComError(result);
}

ShellLink::~ShellLink() = default;

void ShellLink::setPath(const Text& path) { link_->SetPath(path.c_str()); }

void ShellLink::setWorkingDirectory(const Text& folder) { link_->SetWorkingDirectory(folder.c_str()); }

void ShellLink::setDescription(const Text& description) { link_->SetDescription(description.c_str()); }

void ShellLink::save(const Text& fileName)
{
    // With a length of -1 the count includes the terminating zero, so the second call fills the
    // string in place, terminator and all.
    int length = MultiByteToWideChar(CP_ACP, 0, fileName.c_str(), -1, nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(CP_ACP, 0, fileName.c_str(), -1, wide.data(), length);
    file_->Save(wide.c_str(), FALSE);
}
