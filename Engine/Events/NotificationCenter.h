#pragma once

#include "Base/Ref.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine {

using NotificationCallback = std::function<void(Ref* object)>;

// Named notifications, delivered synchronously before postNotification returns, to observers in the
// order they were added. Observers may be added or removed from inside a post: one removed
// meanwhile is not called, one added meanwhile hears the next post. Targets are not retained; they
// remove their observers before they die (usually in their destructor).
class NotificationCenter : public Ref {
public:
    static NotificationCenter* getInstance();

    // One observer per target and name: a second one is refused.
    void addObserver(Ref* target, NotificationCallback callback, const std::string& name);
    void removeObserver(Ref* target, const std::string& name);
    void removeAllObservers(Ref* target);
    void postNotification(const std::string& name, Ref* object = nullptr);

private:
    NotificationCenter() = default;

    struct Observer {
        std::uint64_t id;
        Ref* target;
        NotificationCallback callback;
        std::string name;
    };
    bool isRegistered(std::uint64_t observerId) const;
    bool isObserving(const Ref* target, const std::string& name) const;

    std::vector<Observer> _observers;
    std::uint64_t _nextId = 1;
};

} // namespace engine
