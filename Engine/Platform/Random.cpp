#include "Platform/Random.h"

#include <cstdint>

namespace engine {

namespace {
// A 64-bit linear congruential generator; the high bits give the 31-bit result.
uint64_t& state() {
    static uint64_t value = 1;
    return value;
}
} // namespace

int random() {
    state() = state() * 6364136223846793005ULL + 1442695040888963407ULL;
    return static_cast<int>((state() >> 33) & static_cast<uint64_t>(RANDOM_MAX));
}

void seedRandom(unsigned int seed) {
    state() = seed;
}

} // namespace engine
