#include "Events/Scheduler.h"

#include "Base/Log.h"
#include "Base/Ref.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace engine {

struct Scheduler::Impl {
    struct Timer {
        std::uint64_t id;
        std::string key;
        SchedulerCallback callback;
        float interval;
        unsigned int repeat;
        float delay;
        float elapsed = 0;
        unsigned int timesRun = 0;
    };
    struct TargetTimers {
        std::vector<Timer> timers;
        bool paused = false;
    };

    std::unordered_map<const Ref*, TargetTimers> targets;
    std::vector<Ref*> order;
    std::uint64_t nextId = 1;

    TargetTimers* find(const Ref* target) {
        auto it = targets.find(target);
        return it == targets.end() ? nullptr : &it->second;
    }

    Timer* findTimer(const Ref* target, std::uint64_t id) {
        TargetTimers* entry = find(target);
        if (!entry) return nullptr;
        for (Timer& timer : entry->timers) {
            if (timer.id == id) return &timer;
        }
        return nullptr;
    }

    void removeTimer(const Ref* target, std::uint64_t id) {
        TargetTimers* entry = find(target);
        if (!entry) return;
        auto& timers = entry->timers;
        timers.erase(std::remove_if(timers.begin(), timers.end(), [&](const Timer& t) { return t.id == id; }),
                     timers.end());
        if (timers.empty()) {
            targets.erase(target);
            order.erase(std::find(order.begin(), order.end(), target));
        }
    }

    // Advances one timer; returns true when it is due to fire this frame.
    static bool advance(Timer& timer, float dt) {
        timer.elapsed += dt;
        float due = timer.timesRun == 0 ? (timer.delay > 0 ? timer.delay : timer.interval) : timer.interval;
        if (timer.elapsed < due) return false;
        timer.elapsed -= due;
        if (timer.interval <= 0) timer.elapsed = 0;
        return true;
    }
};

Scheduler::Scheduler() : _impl(std::make_unique<Impl>()) {}

Scheduler::~Scheduler() = default;

void Scheduler::schedule(const SchedulerCallback& callback, Ref* target, float interval, unsigned int repeat,
                         float delay, bool paused, const std::string& key) {
    if (!callback || !target) {
        log("Scheduler::schedule: null callback or target for \"%s\" ignored", key.c_str());
        return;
    }
    if (!std::isfinite(interval) || !std::isfinite(delay) || interval < 0 || delay < 0) {
        log("Scheduler::schedule: invalid interval %g or delay %g for \"%s\", clamped to 0", interval, delay,
            key.c_str());
        interval = std::isfinite(interval) ? std::max(interval, 0.0f) : 0.0f;
        delay = std::isfinite(delay) ? std::max(delay, 0.0f) : 0.0f;
    }
    unschedule(key, target);
    Impl::TargetTimers* entry = _impl->find(target);
    if (!entry) {
        entry = &_impl->targets[target];
        entry->paused = paused;
        _impl->order.push_back(target);
    }
    entry->timers.push_back({_impl->nextId++, key, callback, interval, repeat, delay});
}

void Scheduler::unschedule(const std::string& key, Ref* target) {
    Impl::TargetTimers* entry = _impl->find(target);
    if (!entry) return;
    for (const Impl::Timer& timer : entry->timers) {
        if (timer.key == key) {
            _impl->removeTimer(target, timer.id);
            return;
        }
    }
}

void Scheduler::unscheduleAllForTarget(Ref* target) {
    if (!_impl->find(target)) return;
    _impl->targets.erase(target);
    _impl->order.erase(std::find(_impl->order.begin(), _impl->order.end(), target));
}

void Scheduler::unscheduleAll() {
    _impl->targets.clear();
    _impl->order.clear();
}

bool Scheduler::isScheduled(const std::string& key, const Ref* target) const {
    Impl::TargetTimers* entry = _impl->find(target);
    if (!entry) return false;
    return std::any_of(entry->timers.begin(), entry->timers.end(), [&](const Impl::Timer& t) { return t.key == key; });
}

void Scheduler::pauseTarget(Ref* target) {
    if (Impl::TargetTimers* entry = _impl->find(target)) entry->paused = true;
}

void Scheduler::resumeTarget(Ref* target) {
    if (Impl::TargetTimers* entry = _impl->find(target)) entry->paused = false;
}

bool Scheduler::isTargetPaused(const Ref* target) const {
    Impl::TargetTimers* entry = _impl->find(target);
    return entry && entry->paused;
}

void Scheduler::update(float dt) {
    struct Due {
        Ref* target;
        std::uint64_t id;
    };
    // Advance every timer first, then fire: a callback that schedules or cancels timers changes
    // nothing about which timers this frame already found due, except that a cancelled one stays silent.
    std::vector<Due> due;
    for (Ref* target : std::vector<Ref*>(_impl->order)) {
        Impl::TargetTimers* entry = _impl->find(target);
        if (!entry || entry->paused) continue;
        for (Impl::Timer& timer : entry->timers) {
            if (Impl::advance(timer, dt)) due.push_back({target, timer.id});
        }
    }
    for (const Due& d : due) {
        Impl::Timer* timer = _impl->findTimer(d.target, d.id);
        if (!timer) continue;
        RefPtr<Ref> keep(d.target);
        SchedulerCallback callback = timer->callback;
        ++timer->timesRun;
        bool finished = timer->repeat != REPEAT_FOREVER && timer->timesRun > timer->repeat;
        if (finished) _impl->removeTimer(d.target, d.id);
        callback(dt);
    }
}

} // namespace engine
