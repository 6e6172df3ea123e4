/*
 * Initialising a scene fits it to the window and always succeeds.
 */
#include "Scene/Scene.h"

namespace engine {

bool Scene::init() {
    fitToWindow();
    return true;
}

} // namespace engine
