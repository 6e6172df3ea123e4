/*
 * Sizes a layer to the window when it is initialised.
 */
#include "Scene/Layer.h"

namespace engine {

bool Layer::init() {
    fitToWindow();
    return true;
}

} // namespace engine
