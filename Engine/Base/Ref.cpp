/*
 * Counts references and deletes the object when the count falls to zero; autorelease leaves the
 * count unchanged.
 */
#include "Base/Ref.h"

#include "Base/AutoreleasePool.h"
#include "Base/Log.h"

namespace engine {

Ref::~Ref() = default;

void Ref::retain() {
    ++_referenceCount;
}

void Ref::release() {
    if (_referenceCount == 0) {
        log("Ref::release: object %p released after its last reference", static_cast<void*>(this));
        return;
    }
    // Members must not be touched after this, since the object may be gone.
    if (--_referenceCount == 0)
        delete this;
}

Ref* Ref::autorelease() {
    AutoreleasePool::getInstance().addObject(this);
    return this;
}

} // namespace engine
