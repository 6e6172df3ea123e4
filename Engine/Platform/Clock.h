#pragma once

#include <cstdint>
#include <functional>

namespace engine {

// Wall clock in milliseconds (seconds x 1000 + microseconds / 1000). Tests replace it with a hook;
// an empty hook restores the real clock.
int64_t wallClockMillis();
void setWallClockHook(std::function<int64_t()> hook);

} // namespace engine
