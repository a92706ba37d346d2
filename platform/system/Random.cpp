/*
 * Advances a 32-bit linear congruential state and maps it onto a requested range.
 */
#include "Random.h"

#include <chrono>

void RandomGenerator::seedFromClock()
{
    auto now = std::chrono::system_clock::now().time_since_epoch();
    seed(static_cast<std::uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(now).count()));
}

int RandomGenerator::below(int range)
{
    seed_ = seed_ * 134775813u + 1u;
    // Keeps the high half of the new seed times range: seed 2^31 with range 10 gives 5.
    return static_cast<int>((static_cast<std::uint64_t>(seed_) * static_cast<std::uint32_t>(range)) >> 32);
}
