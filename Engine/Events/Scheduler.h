#pragma once

#include <functional>
#include <memory>
#include <string>

namespace engine {

class Ref;

using SchedulerCallback = std::function<void(float dt)>;

// Timers keyed by (target, key). Requesting a key that is already pending for the target replaces
// it (the countdown restarts). Timers of paused targets (nodes off the stage) do not run; a target
// is kept alive while its callback runs. A timer fires at most once per update.
//
// Targets are not retained: a target must unschedule its timers before it dies (nodes do so in
// their destructor).
class Scheduler {
public:
    static constexpr unsigned int REPEAT_FOREVER = 0xfffffffe;

    Scheduler();
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // Runs `callback` after `delay` (or after `interval` when the delay is 0), then every `interval`,
    // `repeat` more times (0 = once). `paused` applies only when the target has no timer yet;
    // otherwise the target keeps its current paused state.
    void schedule(const SchedulerCallback& callback, Ref* target, float interval, unsigned int repeat,
                  float delay, bool paused, const std::string& key);
    void unschedule(const std::string& key, Ref* target);
    void unscheduleAllForTarget(Ref* target);
    bool isScheduled(const std::string& key, const Ref* target) const;

    void pauseTarget(Ref* target);
    void resumeTarget(Ref* target);
    bool isTargetPaused(const Ref* target) const;

    void update(float dt);

private:
    struct Impl;
    std::unique_ptr<Impl> _impl;
};

} // namespace engine
