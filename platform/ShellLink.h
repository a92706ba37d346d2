// The shell's link object, for writing shortcut files.
#pragma once

#include "Owners.h"
#include "Text.h"

struct IShellLinkA;
struct IPersistFile;

class ShellLink {
public:
    // Creates the shell's link object; raises an error when it or one of its two
    // interfaces cannot be had. COM must be initialised on this thread.
    ShellLink();
    ~ShellLink();
    ShellLink(const ShellLink&) = delete;
    ShellLink& operator=(const ShellLink&) = delete;

    void setPath(const Text& path);
    void setWorkingDirectory(const Text& folder);
    void setDescription(const Text& description);
    // Writes the link file, replacing one already there, without making it the object's
    // current file. A failure is silent.
    void save(const Text& fileName);

private:
    ui::ComPtr<IShellLinkA> link_;
    ui::ComPtr<IPersistFile> file_;
};
