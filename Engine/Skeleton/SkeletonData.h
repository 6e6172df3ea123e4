#pragma once

#include "Base/Types.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// A posed value of one part: its setup pose, one key frame, or a blend of two.
struct SkeletonPose {
    Vec2 position;
    float rotation = 0;
    Vec2 scale{1, 1};
    Color4F color;
};

struct SkeletonPart {
    std::string name;
    // Atlas region shown by default; skins may replace it.
    std::string region;
    Size size;
    SkeletonPose setup;
};

struct SkeletonKey {
    float time = 0;
    SkeletonPose pose;
};

struct SkeletonEvent {
    std::string name;
    float time = 0;
};

struct SkeletonAnimation {
    struct PartKeys {
        std::size_t part = 0;
        std::vector<SkeletonKey> keys;
    };
    std::string name;
    float duration = 0;
    // Sorted by time.
    std::vector<SkeletonEvent> events;
    std::vector<PartKeys> parts;
};

// The content of one skeleton file (docs/skeleton-format.md), with positions and sizes scaled.
struct SkeletonData {
    Size size;
    std::vector<SkeletonPart> parts;
    // skin name -> part name -> region
    std::map<std::string, std::map<std::string, std::string>> skins;
    std::vector<SkeletonAnimation> animations;

    const SkeletonAnimation* findAnimation(const std::string& name) const;
    // The part's pose at `time` of the animation; the setup pose for parts it does not move.
    SkeletonPose poseAt(const SkeletonAnimation& animation, std::size_t part, float time) const;

    // Empty, with the fault kept in `error` (naming the file and the node), on any fault.
    static std::optional<SkeletonData> parse(const std::string& text, const std::string& fileName,
                                             float scale, std::string* error);
};

} // namespace engine
