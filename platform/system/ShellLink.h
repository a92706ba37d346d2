// The shell's link object, for writing shortcut files. Paths are Unicode from end to end.
#pragma once

#include "platform/Owners.h"
#include "platform/Text.h"

struct IShellLinkW;
struct IPersistFile;

class ShellLink {
public:
    // Creates the shell's link object; raises an error when it or one of its two
    // interfaces cannot be had. COM must be initialised on this thread.
    ShellLink();
    ~ShellLink();
    ShellLink(const ShellLink&) = delete;
    ShellLink& operator=(const ShellLink&) = delete;

    void setPath(const WidePath& path);
    void setWorkingDirectory(const WidePath& folder);
    void setDescription(const Text& description);
    // Writes the link file, replacing one already there, without making it the object's
    // current file. A failure is silent.
    void save(const WidePath& fileName);

private:
    owners::ComPtr<IShellLinkW> link_;
    owners::ComPtr<IPersistFile> file_;
};
