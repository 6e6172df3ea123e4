#pragma once

#include "Actions/PropertyTween.h"
#include "Base/Types.h"

namespace engine {

// Scales the node to a uniform or an x/y scale (x in Vec2::x, y in Vec2::y).
class ScaleTo : public PropertyTween<Vec2> {
public:
    static ScaleTo* create(float duration, float scale);
    static ScaleTo* create(float duration, float scaleX, float scaleY);

protected:
    ScaleTo(float duration, const Vec2& amount) : PropertyTween(duration), _amount(amount) {}
    static bool checkScale(float scaleX, float scaleY, const char* actionName);

    Vec2 read(const Node& target) const override;
    void write(Node& target, const Vec2& value) override;
    Vec2 endFrom(const Vec2&) const override { return _amount; }

    // The goal scale here; the factor in subclasses that scale "by".
    Vec2 _amount;
};

} // namespace engine
