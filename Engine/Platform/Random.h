#pragma once

namespace engine {

// The game's shared rand()-style generator: values in [0, RANDOM_MAX], one sequence for the whole
// game, reproducible for a given seed.
inline constexpr int RANDOM_MAX = 0x7fffffff;
int random();
void seedRandom(unsigned int seed);

} // namespace engine
