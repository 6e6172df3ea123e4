/*
 * Connects the node's x and y scale to the tween as one vector; the uniform form passes its value
 * for both axes.
 */
#include "Actions/ScaleTo.h"

#include "Scene/Node.h"

namespace engine {

ScaleTo* ScaleTo::create(float duration, float scale) {
    return create(duration, scale, scale);
}

ScaleTo* ScaleTo::create(float duration, float scaleX, float scaleY) {
    if (!checkScale(scaleX, scaleY, "ScaleTo"))
        return nullptr;
    return autoreleased(new ScaleTo(checkedDuration(duration, "ScaleTo"), Vec2(scaleX, scaleY)));
}

bool ScaleTo::checkScale(float scaleX, float scaleY, const char* actionName) {
    return checkFinite(scaleX, actionName, "scale x") && checkFinite(scaleY, actionName, "scale y");
}

Vec2 ScaleTo::read(const Node& target) const {
    // Each axis keeps its own start: from (1, 2) to a uniform 3, halfway is (2, 2.5).
    return {target.getScaleX(), target.getScaleY()};
}

void ScaleTo::write(Node& target, const Vec2& value) {
    target.setScale(value.x, value.y);
}

} // namespace engine
