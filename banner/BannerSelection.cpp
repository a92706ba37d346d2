/*
 * Splits the fetched list at "<BR>" and sets the slot from the day. Only past sixteen entries does
 * it cut the slot's entry at "*".
 */
#include "BannerSelection.h"

#include "SplitText.h"

BannerChoice chooseBanner(const Text& body, int dayOfMonth)
{
    StringList BannerList = SplitText(body, "<BR>");
    BannerChoice choice;
    choice.slot = dayOfMonth % 15;
    if (BannerList.count() > 16) {
        // Days 15 and 30 give slot 0, which reads entry 15, so entry 0 is never read.
        int index = choice.slot == 0 ? 15 : choice.slot;
        const Text& BannerEntry = BannerList.at(index);
        choice.pieces = SplitText(BannerEntry, "*");
        choice.chosen = true;
    }
    return choice;
}
