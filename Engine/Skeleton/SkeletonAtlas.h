#pragma once

#include "Base/Types.h"

#include <map>
#include <optional>
#include <string>

namespace engine {

// Region name -> picture file (resolved against the atlas's folder) and an optional sub-rectangle.
struct SkeletonAtlas {
    struct Region {
        std::string picture;
        // Empty size: the whole picture.
        Rect rect;
    };
    std::map<std::string, Region> regions;

    const Region* findRegion(const std::string& name) const;
    static std::optional<SkeletonAtlas> parse(const std::string& text, const std::string& fileName,
                                              std::string* error);
};

} // namespace engine
