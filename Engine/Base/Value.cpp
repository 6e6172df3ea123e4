/*
 * Boxes an integer and registers it with the autorelease pool.
 */
#include "Base/Value.h"

namespace engine {

Value* Value::create(int value) {
    auto* object = new Value(value);
    object->autorelease();
    return object;
}

} // namespace engine
