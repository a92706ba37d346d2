// The advertising page a click on the banner opens, by slot.
#pragma once

#include "platform/Text.h"

// slot is 0 to 14; the address is a site's base address followed by the slot's path.
Text clickThroughAddress(int slot, const Text& primarySite, const Text& secondarySite);
