/*
 * Builds one shell link to the running program, which works in the program's folder and carries
 * the author's details as its description. The same link is saved twice, into the desktop and
 * Start Menu folders named under the user's Explorer registry key.
 */
#include "CreateShortcuts.h"

#include "LinkContents.h"
#include "platform/system/Registry.h"
#include "platform/ui/Application.h"
#include "platform/system/ShellLink.h"

namespace {
// The folder names come from the registry, not from outside input.
const char* const explorerKey = "Software\\MicroSoft\\Windows\\CurrentVersion\\Explorer";
}  // namespace

void CreateShortcuts()
{
    ShellLink link;
    WidePath program = programPath();
    link.setPath(program);
    link.setWorkingDirectory(folderPartOf(program));
    link.setDescription(linkDescription(AuthorNumber, AuthorAddress));

    RegistryKey explorer = RegistryKey::openOrCreateUserKey(explorerKey);
    // The desktop link is saved first, so a failed read of the Start Menu value still leaves the
    // desktop link written.
    link.save(linkFileName(explorer.readString("Shell Folders", "Desktop")));
    link.save(linkFileName(explorer.readString("Shell Folders", "Start Menu")));
}
