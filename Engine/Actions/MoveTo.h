#pragma once

#include "Actions/PropertyTween.h"
#include "Base/Types.h"

namespace engine {

// Moves the node to a position.
class MoveTo : public PropertyTween<Vec2> {
public:
    static MoveTo* create(float duration, const Vec2& position);

protected:
    MoveTo(float duration, const Vec2& amount) : PropertyTween(duration), _amount(amount) {}
    static bool checkVector(const Vec2& value, const char* actionName);

    Vec2 read(const Node& target) const override;
    void write(Node& target, const Vec2& value) override;
    Vec2 endFrom(const Vec2&) const override { return _amount; }

    // The goal position here; the offset in subclasses that move "by".
    Vec2 _amount;
};

} // namespace engine
