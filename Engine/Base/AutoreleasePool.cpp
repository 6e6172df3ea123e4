/*
 * Keeps autoreleased objects in a list and releases each entry once per drain.
 */
#include "Base/AutoreleasePool.h"

#include "Base/Ref.h"

#include <algorithm>

namespace engine {

AutoreleasePool& AutoreleasePool::getInstance() {
    static AutoreleasePool pool;
    return pool;
}

AutoreleasePool::~AutoreleasePool() {
    // A release may autorelease further objects, so one drain may not be enough.
    while (!_objects.empty())
        clear();
}

void AutoreleasePool::addObject(Ref* object) {
    _objects.push_back(object);
}

void AutoreleasePool::clear() {
    // Swapped out first, because addObject() during a release would otherwise grow the vector
    // being iterated.
    std::vector<Ref*> draining;
    draining.swap(_objects);
    for (Ref* object : draining)
        object->release();
}

bool AutoreleasePool::contains(const Ref* object) const {
    return std::find(_objects.begin(), _objects.end(), object) != _objects.end();
}

} // namespace engine
