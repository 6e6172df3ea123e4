#pragma once

namespace kiv {

// Base of the framework singletons that are not engine objects.
class SingletonBase {
public:
    virtual ~SingletonBase() = default;
};

} // namespace kiv
