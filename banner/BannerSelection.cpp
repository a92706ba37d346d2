#include "BannerSelection.h"

#include "SplitText.h"

BannerChoice chooseBanner(const Text& body, int dayOfMonth)
{
    StringList entries = SplitText(body, "<BR>");
    BannerChoice choice;
    choice.slot = dayOfMonth % 15;
    if (entries.count() > 16) {
        int index = choice.slot == 0 ? 15 : choice.slot;
        choice.pieces = SplitText(entries.at(index), "*");
        choice.chosen = true;
    }
    return choice;
}
