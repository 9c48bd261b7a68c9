#pragma once

#include <cstdint>

namespace ZQ {

// The game's own C-library-style generator: values 0..RAND_MAX_15 whatever the platform's
// RAND_MAX, so random choices come out the same on every system for the same seed.
constexpr int RAND_MAX_15 = 32767;

void SRand(uint32_t seed);
int Rand();

}  // namespace ZQ
