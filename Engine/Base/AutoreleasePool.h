#pragma once

#include <vector>

namespace engine {

class Ref;

// Holds one reference of every autoreleased object until the next drain (once per frame).
class AutoreleasePool {
public:
    static AutoreleasePool& getInstance();
    // Objects still waiting at process exit are released too, so nothing outlives the pool.
    ~AutoreleasePool();

    void addObject(Ref* object);
    // Releases every held object; objects autoreleased while draining wait for the next drain.
    void clear();
    bool contains(const Ref* object) const;
    std::size_t size() const { return _objects.size(); }

private:
    std::vector<Ref*> _objects;
};

} // namespace engine
