/*
 * Runs timed callbacks for targets, driven by the time step passed to update. Timers sit in a map
 * by target, beside a list that fixes the order in which targets run; both must hold the same
 * targets, so schedule adds to the two together and forgetTarget removes from both. Due timers are
 * noted as target and id rather than by pointer, then looked up again before firing, because a
 * callback may change either container.
 */
#include "Events/Scheduler.h"

#include "Base/Log.h"
#include "Base/Ref.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace engine {

namespace {

struct Timer {
    std::uint64_t id;
    std::string key;
    SchedulerCallback callback;
    float interval;
    unsigned int repeat;
    float delay;
    float elapsed = 0;
    unsigned int timesRun = 0;

    // The delay replaces the interval for the first run only. With delay 2 and interval 0.5 the
    // runs fall due at 2, 2.5, 3 and so on; with delay 0 the first is due at 0.5.
    float nextDue() const { return timesRun == 0 && delay > 0 ? delay : interval; }
    bool isDue() const { return elapsed >= nextDue(); }
    // Asked before the current run is counted: with repeat 2 it gives false, false, true for
    // timesRun 0, 1, 2, so three runs in all.
    bool isLastRun() const { return repeat != Scheduler::REPEAT_FOREVER && timesRun >= repeat; }

    // Uses up one due period; an every-frame timer drops the rest so it never runs behind.
    void consumeRun() {
        // nextDue must be read before timesRun goes up, or the first run would subtract the
        // interval instead of the delay. The remainder carries over: with interval 0.5, an elapsed
        // time of 1.2 leaves 0.7, so the missed run follows in the next update.
        elapsed = interval > 0 ? elapsed - nextDue() : 0;
        ++timesRun;
    }
};

struct TargetTimers {
    std::vector<Timer> timers;
    bool paused = false;
};

// NaN and infinity become 0, as negative times do. NaN differs even from itself, so the comparison
// in schedule catches it too.
float clampedTime(float seconds) {
    return std::isfinite(seconds) ? std::max(seconds, 0.0f) : 0.0f;
}

} // namespace

struct Scheduler::Impl {
    std::unordered_map<const Ref*, TargetTimers> targets;
    // Targets in the order they got their first timer: update runs them in that order.
    std::vector<Ref*> order;
    std::uint64_t nextId = 1;

    TargetTimers* find(const Ref* target) {
        auto it = targets.find(target);
        return it == targets.end() ? nullptr : &it->second;
    }

    // The pointer holds only until the target's timers change, so look the timer up again after
    // running a callback.
    Timer* findTimer(const Ref* target, std::uint64_t id) {
        TargetTimers* entry = find(target);
        if (!entry)
            return nullptr;
        auto it = std::find_if(entry->timers.begin(), entry->timers.end(),
                               [&](const Timer& t) { return t.id == id; });
        return it == entry->timers.end() ? nullptr : &*it;
    }

    // The target must have an entry, because the result of the search in `order` is erased
    // unchecked. Both callers look it up first.
    void forgetTarget(const Ref* target) {
        targets.erase(target);
        order.erase(std::find(order.begin(), order.end(), target));
    }

    // Removes the timers matching `matches`; the target is forgotten with its last timer.
    template <typename Predicate> void removeTimers(const Ref* target, Predicate matches) {
        TargetTimers* entry = find(target);
        if (!entry)
            return;
        std::erase_if(entry->timers, matches);
        if (entry->timers.empty())
            forgetTarget(target);
    }
};

Scheduler::Scheduler() : _impl(std::make_unique<Impl>()) {}

Scheduler::~Scheduler() = default;

void Scheduler::schedule(const SchedulerCallback& callback, Ref* target, float interval, unsigned int repeat,
                         float delay, bool paused, const std::string& key) {
    if (!callback || !target) {
        log("Scheduler::schedule: null callback or target for \"%s\" refused", key.c_str());
        return;
    }
    if (clampedTime(interval) != interval || clampedTime(delay) != delay) {
        log("Scheduler::schedule: invalid interval %g or delay %g for \"%s\", clamped to 0", interval, delay,
            key.c_str());
        interval = clampedTime(interval);
        delay = clampedTime(delay);
    }
    // Has to precede the lookup: if the replaced timer was the target's only one, the target is
    // forgotten here, then entered again at the end of the order with the `paused` passed in.
    unschedule(key, target);
    TargetTimers* entry = _impl->find(target);
    if (!entry) {
        entry = &_impl->targets[target];
        entry->paused = paused;
        _impl->order.push_back(target);
    }
    entry->timers.push_back({_impl->nextId++, key, callback, interval, repeat, delay});
}

void Scheduler::unschedule(const std::string& key, Ref* target) {
    _impl->removeTimers(target, [&](const Timer& t) { return t.key == key; });
}

void Scheduler::unscheduleAllForTarget(Ref* target) {
    if (_impl->find(target))
        _impl->forgetTarget(target);
}

bool Scheduler::isScheduled(const std::string& key, const Ref* target) const {
    TargetTimers* entry = _impl->find(target);
    return entry && std::any_of(entry->timers.begin(), entry->timers.end(),
                                [&](const Timer& t) { return t.key == key; });
}

void Scheduler::pauseTarget(Ref* target) {
    if (TargetTimers* entry = _impl->find(target))
        entry->paused = true;
}

void Scheduler::resumeTarget(Ref* target) {
    if (TargetTimers* entry = _impl->find(target))
        entry->paused = false;
}

bool Scheduler::isTargetPaused(const Ref* target) const {
    TargetTimers* entry = _impl->find(target);
    return entry && entry->paused;
}

void Scheduler::update(float dt) {
    struct DueTimer {
        Ref* target;
        std::uint64_t id;
    };
    // Advance every timer first, then fire. A timer scheduled by a callback starts counting next
    // frame; one cancelled or paused by an earlier callback stays silent (a paused one keeps its
    // due run for when it resumes).
    std::vector<DueTimer> due;
    for (Ref* target : _impl->order) {
        TargetTimers& entry = _impl->targets.at(target);
        if (entry.paused)
            continue;
        for (Timer& timer : entry.timers) {
            timer.elapsed += dt;
            if (timer.isDue())
                due.push_back({target, timer.id});
        }
    }
    for (const DueTimer& next : due) {
        Timer* timer = _impl->findTimer(next.target, next.id);
        // A timer that was found proves its target still has an entry, so the second lookup cannot
        // give null.
        if (!timer || _impl->find(next.target)->paused)
            continue;
        RefPtr<Ref> keepTarget(next.target);
        // The callback is copied and the bookkeeping finished before the call, because the
        // callback may unschedule or replace its own timer, which would destroy the stored
        // function while it runs and leave `timer` dangling.
        SchedulerCallback callback = timer->callback;
        bool lastRun = timer->isLastRun();
        timer->consumeRun();
        if (lastRun)
            _impl->removeTimers(next.target, [&](const Timer& t) { return t.id == next.id; });
        callback(dt);
    }
}

} // namespace engine
