// Where the process looks for DLLs. A portable program runs from wherever it was put (a
// Downloads folder), and by default the system looks for a DLL loaded by name in the
// program's folder first: a DLL of such a name that landed beside the program would be
// loaded and run with the user's rights. No Windows header here.
#pragma once

enum class DllSearchRestriction { systemFolderOnly, currentFolderOut, none };

// Restricts the search for the whole process to the system folder
// (SetDefaultDllDirectories, looked up at run time); where the system lacks it (Windows 7
// without the update that adds it), at least takes the current folder out. Called first
// in the entry, before anything can load a DLL. Says what it could do.
DllSearchRestriction restrictDllSearch();
