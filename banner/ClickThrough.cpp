/*
 * Maps a banner slot to a click-through address: the slot picks one of fifteen fixed entries, and
 * each entry says which of the two caller-given base addresses to use and what path to append to
 * it.
 */
#include "ClickThrough.h"

namespace {

struct Page {
    bool primary;  // else the secondary site
    const char* path;
};

const Page pages[15] = {
    {false, "/good/byun/?Vashel"},  {false, "/good/spu/?Vashel"},    {true, "/good/jfei/?Vashel"},
    {false, "/good/wwa/?Vashel"},   {true, "/good/cdian/?Vashel"},   {false, "/good/bshen/?Vashel"},
    {true, "/good/myi/?Vashel"},    {false, "/good/syin/?Vashel"},   {true, "/good/jshen/?Vashel"},
    {false, "/good/zda/?Vashel"},   {true, "/good/wyi/?Vashel"},     {false, "/good/fxiong/?Vashel"},
    {true, "/good/zchuang/?Vashel"}, {false, "/good/mbai/?Vashel"},  {true, "/good/bing/?Vashel"},
};

}  // namespace

Text clickThroughAddress(int slot, const Text& primarySite, const Text& secondarySite)
{
    // The cast to unsigned before the modulo keeps the index within 0 to 14 for any int slot; for
    // example, slot 15 wraps to entry 0.
    const Page& page = pages[static_cast<unsigned>(slot) % 15];
    return (page.primary ? primarySite : secondarySite) + page.path;
}
