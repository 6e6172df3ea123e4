#include "Base/AutoreleasePool.h"

#include "Base/Ref.h"

#include <algorithm>

namespace engine {

AutoreleasePool& AutoreleasePool::getInstance() {
    static AutoreleasePool pool;
    return pool;
}

AutoreleasePool::~AutoreleasePool() {
    while (size() > 0)
        clear();
}

void AutoreleasePool::addObject(Ref* object) {
    std::lock_guard<std::mutex> lock(_guard);
    _objects.push_back(object);
}

// Released outside the lock: a destructor may autorelease.
void AutoreleasePool::clear() {
    std::vector<Ref*> draining;
    {
        std::lock_guard<std::mutex> lock(_guard);
        draining.swap(_objects);
    }
    for (Ref* object : draining)
        object->release();
}

bool AutoreleasePool::contains(const Ref* object) const {
    std::lock_guard<std::mutex> lock(_guard);
    return std::find(_objects.begin(), _objects.end(), object) != _objects.end();
}

std::size_t AutoreleasePool::size() const {
    std::lock_guard<std::mutex> lock(_guard);
    return _objects.size();
}

} // namespace engine
