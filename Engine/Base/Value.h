#pragma once

#include "Base/Ref.h"

namespace engine {

// An integer boxed in a Ref, the payload of notifications.
class Value : public Ref {
public:
    static Value* create(int value);
    int getValue() const { return _value; }

private:
    explicit Value(int value) : _value(value) {}
    int _value;
};

} // namespace engine
