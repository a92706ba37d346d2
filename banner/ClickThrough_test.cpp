/*
 * Checks each of the fifteen slots against its full expected address. The primary and secondary
 * base texts differ, so an entry that picks the wrong site fails.
 */
#include "banner/ClickThrough.h"

#include <gtest/gtest.h>

TEST(ClickThrough, EachSlotOpensItsPageOnItsSite)
{
    const Text p = "http://primary", s = "http://secondary";
    const char* expected[15] = {
        "http://secondary/good/byun/?Vashel",  "http://secondary/good/spu/?Vashel",
        "http://primary/good/jfei/?Vashel",    "http://secondary/good/wwa/?Vashel",
        "http://primary/good/cdian/?Vashel",   "http://secondary/good/bshen/?Vashel",
        "http://primary/good/myi/?Vashel",     "http://secondary/good/syin/?Vashel",
        "http://primary/good/jshen/?Vashel",   "http://secondary/good/zda/?Vashel",
        "http://primary/good/wyi/?Vashel",     "http://secondary/good/fxiong/?Vashel",
        "http://primary/good/zchuang/?Vashel", "http://secondary/good/mbai/?Vashel",
        "http://primary/good/bing/?Vashel",
    };
    // The slot is streamed into the failure message, so a failure names the entry that differs.
    for (int slot = 0; slot < 15; ++slot) EXPECT_EQ(clickThroughAddress(slot, p, s), expected[slot]) << slot;
}
