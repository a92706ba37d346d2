/*
 * Checks chooseBanner on generated lists: the seventeen-entry threshold, how days of the month
 * fold onto slots 0 to 14 and their entries, and how an entry is cut into pieces at asterisks,
 * empty pieces included.
 */
#include "banner/BannerSelection.h"

#include <gtest/gtest.h>

namespace {

// "e0<BR>e1<BR>...": count entries, each named by its index.
Text listOf(int count, const Text& trailer = "")
{
    // listOf(3) gives "e0<BR>e1<BR>e2". The trailer is appended after the last entry with no
    // delimiter added before it.
    Text body;
    for (int i = 0; i < count; ++i) {
        if (i > 0) body += "<BR>";
        body += 'e';
        body += decimal(i);
    }
    return body + trailer;
}

}  // namespace

TEST(BannerSelection, PlaysTheDaysEntryOnlyFromSeventeenEntries)
{
    struct Case {
        const char* name;
        Text body;
        int day;
        bool chosen;
        StringList pieces;
    };
    // The lower-case list has seventeen letters, but the test expects it to count as too few
    // entries, since "<br>" is not the delimiter. An entry ending in "*" yields a final empty
    // piece.
    const Case cases[] = {
        {"17 entries on the 15th", listOf(17), 15, true, {"e15"}},
        {"16 entries", listOf(16), 3, false, {}},
        {"16 entries and a final delimiter", listOf(16, "<BR>"), 16, true, {"e1"}},
        {"lower-case delimiter", "a<br>b<br>c<br>d<br>e<br>f<br>g<br>h<br>i<br>j<br>k<br>l<br>m<br>n<br>o<br>p<br>q",
         1, false, {}},
        {"empty body", "", 5, false, {}},
        {"entry without asterisk", listOf(17), 2, true, {"e2"}},
        {"two asterisks between words", listOf(4) + "<BR>买**卖" + "<BR>" + listOf(12), 4, true, {"买", "卖"}},
        {"entry ending in an asterisk", listOf(7) + "<BR>one*two*<BR>" + listOf(9), 7, true, {"one", "two", ""}},
        {"empty entries are dropped before counting", "<BR><BR>" + listOf(17), 14, true, {"e14"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        BannerChoice choice = chooseBanner(c.body, c.day);
        EXPECT_EQ(choice.chosen, c.chosen);
        EXPECT_EQ(choice.pieces, c.pieces);
        EXPECT_EQ(choice.slot, c.day % 15) << "the slot is set even without an entry";
    }
}

TEST(BannerSelection, DaysOfTheMonthMapToSlotsAndEntries)
{
    struct Row {
        int day;
        int slot;
        const char* entry;
    };
    // Days fold modulo 15: 15 and 30 give slot 0 and so entry 15; 16 and 31 give slot 1 and entry
    // e1.
    const Row rows[] = {{15, 0, "e15"}, {30, 0, "e15"}, {1, 1, "e1"},   {16, 1, "e1"},  {31, 1, "e1"},
                        {2, 2, "e2"},   {17, 2, "e2"},  {14, 14, "e14"}, {29, 14, "e14"}};
    for (const auto& row : rows) {
        // Twenty entries pass the threshold for every row, and entries 16 to 19 are never reached
        // because slots stop at 14.
        BannerChoice choice = chooseBanner(listOf(20), row.day);
        EXPECT_EQ(choice.slot, row.slot) << row.day;
        EXPECT_EQ(choice.pieces, StringList{row.entry}) << row.day;
    }
}
