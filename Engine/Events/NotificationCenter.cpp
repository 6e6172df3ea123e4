/*
 * Keeps one flat list of observers and calls the matching ones synchronously. A post copies its
 * matches first, then checks each copy's id against the live list, so callbacks can change that
 * list while the post walks its own copy. Ids come from a rising counter, which tells a removed
 * observer from one added again under the same target and name.
 */
#include "Events/NotificationCenter.h"

#include "Base/Log.h"

#include <algorithm>

namespace engine {

NotificationCenter* NotificationCenter::getInstance() {
    // Keeps its first reference for the life of the process.
    static NotificationCenter* instance = new NotificationCenter();
    return instance;
}

void NotificationCenter::addObserver(Ref* target, NotificationCallback callback, const std::string& name) {
    if (!target || !callback) {
        log("NotificationCenter: null target or callback for \"%s\" refused", name.c_str());
        return;
    }
    if (isObserving(target, name)) {
        log("NotificationCenter: observer of \"%s\" added twice for one target, refused", name.c_str());
        return;
    }
    _observers.push_back({_nextId++, target, std::move(callback), name});
}

void NotificationCenter::removeObserver(Ref* target, const std::string& name) {
    std::erase_if(_observers, [&](const Observer& o) { return o.target == target && o.name == name; });
}

void NotificationCenter::removeAllObservers(Ref* target) {
    std::erase_if(_observers, [&](const Observer& o) { return o.target == target; });
}

void NotificationCenter::postNotification(const std::string& name, Ref* object) {
    std::vector<Observer> listening;
    std::copy_if(_observers.begin(), _observers.end(), std::back_inserter(listening),
                 [&](const Observer& o) { return o.name == name; });
    // Held for the whole loop, since a callback may drop the last other reference to the object.
    RefPtr<Ref> keepObject(object);
    for (const Observer& observer : listening) {
        // Must come before the target is touched, as a removed target may already be gone. If a
        // callback removes observer 3 and adds the same pair again as 7, copy 3 is skipped.
        if (!isRegistered(observer.id))
            continue;
        RefPtr<Ref> keepTarget(observer.target);
        observer.callback(object);
    }
}

bool NotificationCenter::isRegistered(std::uint64_t observerId) const {
    return std::any_of(_observers.begin(), _observers.end(),
                       [&](const Observer& o) { return o.id == observerId; });
}

bool NotificationCenter::isObserving(const Ref* target, const std::string& name) const {
    return std::any_of(_observers.begin(), _observers.end(),
                       [&](const Observer& o) { return o.target == target && o.name == name; });
}

} // namespace engine
