// The program's random numbers: a small linear congruential generator, seeded from the
// clock when asked. No Windows header here.
#pragma once

#include <cstdint>

class RandomGenerator {
public:
    explicit RandomGenerator(std::uint32_t seed = 0) : seed_(seed) {}
    void seed(std::uint32_t seed) { seed_ = seed; }
    virtual ~RandomGenerator() = default;
    // Seeds from the time of day in milliseconds.
    virtual void seedFromClock();
    // Uniform in 0 to range - 1.
    virtual int below(int range);

private:
    std::uint32_t seed_;
};
