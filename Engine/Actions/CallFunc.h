#pragma once

#include "Actions/ActionInstant.h"

#include <functional>

namespace engine {

// Calls a function without arguments; an empty function does nothing.
class CallFunc : public ActionInstant {
public:
    static CallFunc* create(std::function<void()> function);
    void update(float progress) override;

protected:
    explicit CallFunc(std::function<void()> function) : _function(std::move(function)) {}

private:
    std::function<void()> _function;
};

} // namespace engine
