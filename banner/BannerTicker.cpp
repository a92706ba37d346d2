#include "BannerTicker.h"

namespace {
// A channel of a flashing colour: uniform in 0 to 254.
std::uint8_t randomChannel(RandomGenerator& random) { return static_cast<std::uint8_t>(random.below(255)); }
}  // namespace

void bannerTick(int& bannerStep, Text& bannerText, const StringList& pieces, BannerLine& line,
                RandomGenerator& random)
{
    const int n = pieces.count();
    int& step = bannerStep;
    if (step < n) {  // typing
        line.caption += pieces.at(step);
        ++step;
    }
    if (step == n) {  // typed: keep the whole text, go blank
        bannerText = line.caption;
        ++step;
        line.caption.clear();
    }
    if (n < step && step < n + 4) ++step;  // blank
    if (step == n + 4) {  // start flashing
        random.seedFromClock();
        line.caption = bannerText;
        ++step;
    }
    if (step > n + 4) {  // flashing
        line.colour = {randomChannel(random), randomChannel(random), randomChannel(random)};
        ++step;
        if (step == n + 24) {
            line.caption.clear();
            step = 0;
            line.colour = colours::blue;
        }
    }
}
