/*
 * Wraps the shell's link object. The constructor creates it and takes its file interface from it,
 * the setters fill it, and save writes it out; a failure while constructing becomes the program's
 * error with the system's text.
 */
#include "ShellLink.h"

#include "platform/Win32.h"

#include <objbase.h>
#include <objidl.h>
#include <shlobj.h>

namespace {

// Uses the system's description of the code with trailing whitespace trimmed; a code without one
// gives "OLE error" and eight hex digits.
[[noreturn]] void raiseComError(HRESULT result)
{
    wchar_t text[512] = {};
    DWORD length = FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
                                  static_cast<DWORD>(result), 0, text, 512, nullptr);
    Text message = trimRight(fromUnicode(std::wstring(text, length)));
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
                                      IID_IShellLinkW, link_.outAsVoid());
    if (FAILED(result)) raiseComError(result);
    // The file interface comes from the same object, so save writes what the setters set.
    result = link_->QueryInterface(IID_IPersistFile, file_.outAsVoid());
    if (FAILED(result)) raiseComError(result);
}

ShellLink::~ShellLink() = default;

void ShellLink::setPath(const WidePath& path) { link_->SetPath(path.c_str()); }

void ShellLink::setWorkingDirectory(const WidePath& folder) { link_->SetWorkingDirectory(folder.c_str()); }

void ShellLink::setDescription(const Text& description) { link_->SetDescription(toUnicode(description).c_str()); }

void ShellLink::save(const WidePath& fileName) { file_->Save(fileName.c_str(), FALSE); }
