#pragma once

#include "Scene/Node.h"

namespace engine {

// A full-window container node. Like a scene, its position is its lower-left corner.
class Layer : public Node {
public:
    ENGINE_CREATE_FUNC(Layer)
    bool init() override;

protected:
    Layer() = default;
};

} // namespace engine
