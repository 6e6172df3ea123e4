#pragma once

#include "Base/Ref.h"

#include <string>
#include <unordered_map>

namespace engine {

class Animation;

// Engine-wide singleton of named animations. The cache retains what it holds.
class AnimationCache {
public:
    static AnimationCache& getInstance();
    AnimationCache(const AnimationCache&) = delete;
    AnimationCache& operator=(const AnimationCache&) = delete;

    // An animation added under a name already taken replaces the old one; a null one is logged and
    // not added.
    void addAnimation(Animation* animation, const std::string& name);
    // Null when no animation has that name.
    Animation* getAnimation(const std::string& name) const;
    // Nothing happens for an unknown name.
    void removeAnimation(const std::string& name);

private:
    AnimationCache() = default;

    std::unordered_map<std::string, RefPtr<Animation>> _animations;
};

} // namespace engine
