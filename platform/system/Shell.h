// Opening an address in the user's default web browser.
#pragma once

#include "platform/Text.h"
#include "platform/WindowsTypes.h"

// No verb (the default, "open"), no parameters, no folder, shown normally. A failure
// (no browser, no handler for the scheme) is not reported.
void openAddress(NativeWindow parent, const Text& address);
