// Which entry of the advertising list plays today, and the pieces the ticker types.
#pragma once

#include "platform/Text.h"

struct BannerChoice {
    int slot = 0;         // day of month mod 15: also picks the click-through page
    bool chosen = false;  // the list had 17 entries or more
    StringList pieces;    // the chosen entry cut at "*"; at least one piece when chosen
};

// Entries are cut at "<BR>". Entry k plays on slot k for k from 1 to 14, entry 15 on
// slot 0; entry 0 and those after 15 never play.
BannerChoice chooseBanner(const Text& body, int dayOfMonth);
