#include "banner/BannerTicker.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

constexpr Colour blue{0, 0, 255};  // the line's colour while it types and when it clears

// A random source that counts its seeds and gives 0, 1, 2, ... in turn.
class CountingRandom final : public RandomGenerator {
public:
    void seedFromClock() override { ++seeds; }
    int below(int range) override
    {
        ranges.push_back(range);
        return next++ % range;
    }
    int seeds = 0;
    int next = 0;
    std::vector<int> ranges;
};

struct Seen {
    Text caption;
    bool blue;
};

// Runs ticks and records what the line shows after each.
std::vector<Seen> run(const StringList& pieces, int ticks, CountingRandom& random)
{
    int step = 0;
    Text whole;
    BannerLine line;
    std::vector<Seen> seen;
    for (int i = 0; i < ticks; ++i) {
        bannerTick(step, whole, pieces, line, random);
        seen.push_back({line.caption, line.colour == blue});
    }
    return seen;
}

// The expected cycle, tick by tick from 1: captions and whether the colour is blue.
std::vector<Seen> cycle(const std::vector<Text>& typing, const Text& whole, int n)
{
    std::vector<Seen> ticks;
    for (const Text& t : typing) ticks.push_back({t, true});  // ticks 1 .. n-1
    ticks.push_back({"", true});                              // tick n: appended and cleared
    ticks.push_back({"", true});                              // tick n+1
    for (int i = 0; i < 18; ++i) ticks.push_back({whole, false});  // n+2 .. n+19
    ticks.push_back({"", true});                              // n+20: cleared, blue again
    EXPECT_EQ(static_cast<int>(ticks.size()), n + 20);
    return ticks;
}

void expectCycles(const StringList& pieces, const std::vector<Seen>& one)
{
    CountingRandom random;
    auto seen = run(pieces, static_cast<int>(one.size()) * 2, random);
    for (std::size_t i = 0; i < seen.size(); ++i) {
        const Seen& want = one[i % one.size()];
        EXPECT_EQ(seen[i].caption, want.caption) << "tick " << i + 1;
        EXPECT_EQ(seen[i].blue, want.blue) << "tick " << i + 1;
    }
    EXPECT_EQ(random.seeds, 2) << "reseeded once at the start of each flashing phase";
    for (int range : random.ranges) EXPECT_EQ(range, 255);  // each channel in 0 to 254
    // 18 colours show; the tick that clears the line draws a 19th that blue replaces.
    EXPECT_EQ(random.ranges.size(), 2u * 19 * 3);
}

}  // namespace

TEST(BannerTicker, OnePieceShowsNoTypingAndFlashesEighteenTimes)
{
    expectCycles({"广告"}, cycle({}, "广告", 1));
}

TEST(BannerTicker, ThreePiecesTypeTwoThenBlankThenFlash)
{
    expectCycles({"a", "b", "c"}, cycle({"a", "ab"}, "abc", 3));
}

TEST(BannerTicker, AnEntryEndingInAnAsteriskShowsTheWholeTextAtTheEndOfTyping)
{
    expectCycles({"a", "b", ""}, cycle({"a", "ab"}, "ab", 3));
}

TEST(BannerTicker, FlashingColoursComeFromTheRandomSource)
{
    CountingRandom random;
    int step = 0;
    Text whole;
    BannerLine line;
    for (int i = 0; i < 3; ++i) bannerTick(step, whole, {"x"}, line, random);  // the first flash is tick 3
    EXPECT_EQ(line.colour, (Colour{0, 1, 2}));
    line.colour = colours::green;  // the pointer rests on the line: the next flash wins
    bannerTick(step, whole, {"x"}, line, random);
    EXPECT_EQ(line.colour, (Colour{3, 4, 5}));
}
