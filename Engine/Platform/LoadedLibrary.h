#pragma once

#include <dlfcn.h>

namespace engine {

// For libraries opened with dlopen when first needed (sound, text): the start does not wait for them.
// Fills `function` with the library's symbol `name`; false when the library lacks it.
template <typename Function> bool findFunction(void* library, const char* name, Function& function) {
    function = reinterpret_cast<Function>(dlsym(library, name));
    return function != nullptr;
}

} // namespace engine
