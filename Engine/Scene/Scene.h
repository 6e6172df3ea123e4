#pragma once

#include "Scene/Node.h"

namespace engine {

// A full-window root. Its position is its lower-left corner; the anchor only sets the pivot.
class Scene : public Node {
public:
    ENGINE_CREATE_FUNC(Scene)
    bool init() override;

protected:
    Scene() = default;
};

} // namespace engine
