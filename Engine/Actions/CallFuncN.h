#pragma once

#include "Actions/ActionInstant.h"

#include <functional>

namespace engine {

// Calls a function with the node the action runs on; an empty function does nothing.
class CallFuncN : public ActionInstant {
public:
    static CallFuncN* create(std::function<void(Node*)> function);
    void update(float progress) override;

protected:
    explicit CallFuncN(std::function<void(Node*)> function) : _function(std::move(function)) {}

private:
    std::function<void(Node*)> _function;
};

} // namespace engine
