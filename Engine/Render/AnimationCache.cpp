/*
 * Maps names to retained animations in one shared instance, made at the first getInstance() call.
 */
#include "Render/AnimationCache.h"

#include "Base/Log.h"
#include "Render/Animation.h"

namespace engine {

AnimationCache& AnimationCache::getInstance() {
    static AnimationCache instance;
    return instance;
}

void AnimationCache::addAnimation(Animation* animation, const std::string& name) {
    if (!animation) {
        log("AnimationCache: no animation to add as \"%s\"", name.c_str());
        return;
    }
    _animations.insert_or_assign(name, RefPtr<Animation>(animation));
}

Animation* AnimationCache::getAnimation(const std::string& name) const {
    auto found = _animations.find(name);
    // The pointer is borrowed: a caller that needs the animation after its entry is replaced or
    // removed has to retain it.
    return found == _animations.end() ? nullptr : found->second.get();
}

void AnimationCache::removeAnimation(const std::string& name) {
    _animations.erase(name);
}

} // namespace engine
