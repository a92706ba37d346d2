// Writes a shortcut to the running program onto the user's desktop and into the Start
// Menu, replacing those of the previous start.
#pragma once

void CreateShortcuts();

// The author's details shown in the shortcuts' comment; fixed when the program is built.
extern const char* const AuthorNumber;
extern const char* const AuthorAddress;
