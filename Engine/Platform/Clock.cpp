/*
 * Gives the system time in milliseconds, or the hook's value unchanged while one is set.
 */
#include "Platform/Clock.h"

#include <sys/time.h>

namespace engine {

namespace {
// A function-local static is built on first use, whatever the initialisation order.
std::function<int64_t()>& hook() {
    static std::function<int64_t()> current;
    return current;
}
} // namespace

int64_t wallClockMillis() {
    if (hook())
        return hook()();
    timeval now{};
    gettimeofday(&now, nullptr);
    return static_cast<int64_t>(now.tv_sec) * 1000 + now.tv_usec / 1000;
}

void setWallClockHook(std::function<int64_t()> newHook) {
    hook() = std::move(newHook);
}

} // namespace engine
