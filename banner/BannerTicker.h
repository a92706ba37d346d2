// One step of the banner animation: type the entry out piece by piece, go blank, flash
// the whole text in random colours, clear, and start again.
#pragma once

#include "platform/Graphics.h"
#include "platform/system/Random.h"
#include "platform/Text.h"

// What the ticker writes: the banner line's caption and font colour.
struct BannerLine {
    Text caption;
    Colour colour = colours::blue;
};

// Five tests in order, each seeing the step left by the one before. bannerStep alone
// carries the phase from one tick to the next; bannerText keeps the caption as it stood
// at the end of typing.
void bannerTick(int& bannerStep, Text& bannerText, const StringList& pieces, BannerLine& line,
                RandomGenerator& random);
