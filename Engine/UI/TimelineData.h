#pragma once

#include "Base/Types.h"

#include <map>
#include <string>
#include <vector>

namespace engine {
class JsonFields;
}

namespace engine::ui {

// A named frame range of a timeline.
struct AnimationInfo {
    std::string name;
    int startIndex = 0;
    int endIndex = 0;
};

// An event frame: its frame and its text (such as "OnHit").
struct TimelineEvent {
    int frame = 0;
    std::string event;
};

enum class TimelineProperty { POSITION, SCALE, ROTATION, OPACITY, VISIBLE, PICTURE, COLOR };

// How a key frame moves on to the next one.
enum class TimelineEase { LINEAR, EASE_IN, EASE_OUT, EASE_IN_OUT };

struct TimelineKey {
    int frame = 0;
    TimelineEase ease = TimelineEase::LINEAR;
    // Position and scale: x, y; rotation, opacity, visible (0 or 1): [0]; colour: r, g, b.
    float values[3] = {0, 0, 0};
    std::string picture;
};

// One property of one node (by its id in the file), key frames in ascending order.
struct TimelineTrack {
    int nodeId = 0;
    TimelineProperty property = TimelineProperty::POSITION;
    std::vector<TimelineKey> keys;
};

// The timeline of a layout file (docs/layout-format.md); an empty one has no frame and no track.
struct TimelineData {
    static constexpr float DEFAULT_FRAME_RATE = 60.0f;

    float frameRate = DEFAULT_FRAME_RATE;
    int duration = 0; // the last frame
    std::map<std::string, AnimationInfo> animations;
    std::vector<TimelineTrack> tracks;
    std::vector<TimelineEvent> events; // ascending frames

    // Reads the "timeline" object of a layout file. `pictureNodes` maps every node id of the file to
    // whether the node shows a picture (images and buttons). Faults go to `fields`.
    static TimelineData parse(JsonFields& fields, const std::map<int, bool>& pictureNodes);

    // Eased progress in [0, 1] for the linear progress t in [0, 1].
    static float easeProgress(TimelineEase ease, float t);
};

} // namespace engine::ui
