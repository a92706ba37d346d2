// The tooltip of the tracking button, which tells users the two copy keys exist. No
// Windows header here.
#pragma once

#include "platform/Text.h"

// One line per key, CR LF between them; a key that another program holds while tracking
// is on (so that pressing it does nothing here) says so at the end of its line.
Text copyKeysHint(bool copyKeyHeldElsewhere, bool detailsKeyHeldElsewhere);
