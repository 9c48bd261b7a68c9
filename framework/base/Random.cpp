#include "framework/base/Random.h"

namespace ZQ {

namespace {
uint32_t g_next = 1;
}

void SRand(uint32_t seed) {
    g_next = seed;
}

int Rand() {
    // The portable linear congruential generator of the C standard's example.
    g_next = g_next * 1103515245u + 12345u;
    return static_cast<int>((g_next / 65536u) % 32768u);
}

}  // namespace ZQ
