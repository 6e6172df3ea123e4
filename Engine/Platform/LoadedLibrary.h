#pragma once

#include "Base/Log.h"

#include <dlfcn.h>

namespace engine {

// For libraries opened with dlopen when first needed (sound, text): the start does not wait for them.
// Fills `function` with the library's symbol `name`; false when the library lacks it.
template <typename Function> bool findFunction(void* library, const char* name, Function& function) {
    function = reinterpret_cast<Function>(dlsym(library, name));
    return function != nullptr;
}

// Opens `file` and fills `table` by `fill(library)`, true when every function was found. Null, with a
// log line from `user` saying what goes `without` it, when the library or one of its functions is
// missing.
template <typename Table, typename Fill>
const Table* loadFunctionTable(const char* file, const char* user, const char* without, Table& table,
                               Fill fill) {
    void* library = dlopen(file, RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        log("%s: cannot load %s (%s): %s", user, file, dlerror(), without);
        return nullptr;
    }
    if (!fill(library)) {
        log("%s: %s lacks a function we use (%s): %s", user, file, dlerror(), without);
        return nullptr;
    }
    return &table;
}

} // namespace engine
