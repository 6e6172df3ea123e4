/*
 * Reads the timeline object of a layout file into TimelineData and provides the easing curves used
 * in playback. A reader walks animations, tracks and events in turn, noting the highest frame
 * seen, and settles the duration last because it depends on that frame. Faults are reported to the
 * JsonFields and reading carries on with default values, so data is returned even for a faulty
 * file and the caller has to check the fields. The reader also sets up the orders that playback
 * searches rely on: strictly ascending keys and events sorted by frame.
 */
#include "UI/TimelineData.h"

#include "Base/JsonFields.h"
#include "UI/LayoutJson.h"

#include <algorithm>
#include <cfloat>
#include <climits>

namespace engine::ui {

namespace {

// Whole frame numbers up to this limit are exact in a float, which is how the playing timeline
// holds its position.
constexpr int MAX_FRAME = 1'000'000;

struct PropertyName {
    const char* name;
    TimelineProperty property;
};

// The fault text in readProperty() lists these names by hand; change both together.
constexpr PropertyName PROPERTY_NAMES[] = {
    {"position", TimelineProperty::POSITION}, {"scale", TimelineProperty::SCALE},
    {"rotation", TimelineProperty::ROTATION}, {"opacity", TimelineProperty::OPACITY},
    {"visible", TimelineProperty::VISIBLE},   {"picture", TimelineProperty::PICTURE},
    {"color", TimelineProperty::COLOR},
};

constexpr std::pair<const char*, TimelineEase> EASE_NAMES[] = {
    {"linear", TimelineEase::LINEAR},
    {"in", TimelineEase::EASE_IN},
    {"out", TimelineEase::EASE_OUT},
    {"inOut", TimelineEase::EASE_IN_OUT},
};

// Gives the item a path for fault messages, such as tracks[2], counted from 0.
std::string itemName(const char* list, rapidjson::SizeType index) {
    return std::string(list) + "[" + std::to_string(index) + "]";
}

// Calls `read` with a reader for each object of the list `key`; a non-object item is a fault.
template <typename Read> void forEachObject(JsonFields& fields, const char* key, Read read) {
    const rapidjson::Value* list = fields.array(key);
    if (!list)
        return;
    // The list is left as soon as fields holds a fault, so later items may go unread.
    for (rapidjson::SizeType i = 0; i < list->Size() && fields.ok(); ++i) {
        if (!(*list)[i].IsObject()) {
            fields.fail(itemName(key, i), "expected an object");
            return;
        }
        JsonFields item = fields.child((*list)[i], itemName(key, i));
        read((*list)[i], item);
    }
}

// Serves a single parse: it keeps references to the caller's fields and node map, and read() moves
// the result out, so a second call would start from moved-from data.
class TimelineReader {
public:
    TimelineReader(JsonFields& fields, const std::map<int, bool>& pictureNodes)
        : _fields(fields), _pictureNodes(pictureNodes) {}

    TimelineData read() {
        _fields.allowOnly({"frameRate", "duration", "animations", "tracks", "events"});
        _data.frameRate = _fields.number("frameRate", TimelineData::DEFAULT_FRAME_RATE, 1, 1000);
        forEachObject(_fields, "animations",
                      [this](const rapidjson::Value&, JsonFields& item) { readAnimation(item); });
        forEachObject(_fields, "tracks",
                      [this](const rapidjson::Value&, JsonFields& item) { readTrack(item); });
        forEachObject(_fields, "events",
                      [this](const rapidjson::Value&, JsonFields& item) { readEvent(item); });
        // Playback finds events by binary search on the frame. The sort is stable so that events
        // of the same frame keep their file order.
        std::stable_sort(_data.events.begin(), _data.events.end(),
                         [](const TimelineEvent& a, const TimelineEvent& b) { return a.frame < b.frame; });
        readDuration();
        return std::move(_data);
    }

private:
    // Every frame number except the duration is read through here, which keeps _lastFrame complete
    // for readDuration(). A missing frame is a fault and counts as 0.
    int frame(JsonFields& fields, const char* key) {
        if (!fields.has(key))
            fields.fail(key, "missing");
        int value = fields.integer(key, 0, 0, MAX_FRAME);
        _lastFrame = std::max(_lastFrame, value);
        return value;
    }

    void readAnimation(JsonFields& item) {
        item.allowOnly({"name", "start", "end"});
        AnimationInfo info;
        info.name = item.text("name", "");
        info.startIndex = frame(item, "start");
        info.endIndex = frame(item, "end");
        if (info.name.empty())
            item.fail("name", "missing");
        // Start and end may be equal, which makes a range of one frame.
        if (info.endIndex < info.startIndex)
            item.fail("end", "expected a frame from start on");
        // emplace leaves the first animation in place when a name comes twice; the second is only
        // reported.
        if (!_data.animations.emplace(info.name, info).second)
            item.fail("name", "repeats another animation's name");
    }

    // Checks the track against the nodes of the file. The property has to be read before the keys,
    // since it decides how each key's value is parsed.
    void readTrack(JsonFields& item) {
        item.allowOnly({"node", "property", "keys"});
        TimelineTrack track;
        track.nodeId = item.integer("node", 0, 1, INT_MAX);
        auto node = _pictureNodes.find(track.nodeId);
        if (node == _pictureNodes.end())
            item.fail("node", "no node of this file has this id");
        track.property = readProperty(item);
        // The lookup is tested again because an unknown id has only been reported above, and its
        // end iterator must not be dereferenced.
        if (track.property == TimelineProperty::PICTURE && node != _pictureNodes.end() && !node->second)
            item.fail("property", "a picture track needs an image or a button");
        const rapidjson::Value* keys = item.array("keys");
        // Playback takes the first key without checking, so a track with no keys must not pass.
        if (!keys || keys->Empty())
            item.fail("keys", "expected at least one key frame");
        forEachObject(item, "keys", [&](const rapidjson::Value& keyValue, JsonFields& keyFields) {
            readKey(keyValue, keyFields, track);
        });
        _data.tracks.push_back(std::move(track));
    }

    // An unknown name is a fault; POSITION is returned just so that reading can go on.
    static TimelineProperty readProperty(JsonFields& item) {
        std::string name = item.text("property", "");
        for (const PropertyName& known : PROPERTY_NAMES) {
            if (name == known.name)
                return known.property;
        }
        item.fail("property", "expected one of position, scale, rotation, opacity, visible, picture, color");
        return TimelineProperty::POSITION;
    }

    void readKey(const rapidjson::Value& value, JsonFields& key, TimelineTrack& track) {
        key.allowOnly({"frame", "value", "ease"});
        TimelineKey result;
        result.frame = frame(key, "frame");
        // Equal frames are refused too: after keys 0 and 10, another 10 is a fault. Playback can
        // therefore divide by the distance between neighbouring keys.
        if (!track.keys.empty() && result.frame <= track.keys.back().frame)
            key.fail("frame", "expected a frame after the previous key's");
        if (!key.has("value"))
            key.fail("value", "missing");
        // The whole key object is passed on, as the scale and colour helpers look up the value
        // field themselves.
        readValue(value, key, track.property, result);
        std::string ease = key.text("ease", "linear");
        bool known = false;
        for (const auto& [name, kind] : EASE_NAMES) {
            if (ease == name)
                result.ease = kind, known = true;
        }
        if (!known)
            key.fail("ease", "expected \"linear\", \"in\", \"out\" or \"inOut\"");
        track.keys.push_back(std::move(result));
    }

    // Stores the value in the slots that playback reads for the same property; unused slots stay
    // 0. The fallbacks, such as scale 1, 1 or white, let reading continue.
    static void readValue(const rapidjson::Value& value, JsonFields& key, TimelineProperty property,
                          TimelineKey& result) {
        switch (property) {
        case TimelineProperty::POSITION: {
            Vec2 point = key.vec2("value", Vec2());
            result.values[0] = point.x, result.values[1] = point.y;
            break;
        }
        case TimelineProperty::SCALE: {
            Vec2 scale = LayoutJson::scale(value, key, "value").value_or(Vec2(1, 1));
            result.values[0] = scale.x, result.values[1] = scale.y;
            break;
        }
        case TimelineProperty::ROTATION:
            result.values[0] = key.number("value", 0, -FLT_MAX, FLT_MAX);
            break;
        // The range 0 to 255 matters later: a blend of two such values still fits the byte it is
        // cast to.
        case TimelineProperty::OPACITY:
            result.values[0] = static_cast<float>(key.integer("value", 255, 0, 255));
            break;
        case TimelineProperty::VISIBLE:
            result.values[0] = key.boolean("value", true) ? 1.0f : 0.0f;
            break;
        case TimelineProperty::PICTURE:
            result.picture = key.text("value", "");
            if (result.picture.empty())
                key.fail("value", "expected a picture name");
            break;
        case TimelineProperty::COLOR: {
            Color3B color = LayoutJson::color3(value, key, "value").value_or(Color3B::WHITE);
            result.values[0] = color.r, result.values[1] = color.g, result.values[2] = color.b;
            break;
        }
        }
    }

    void readEvent(JsonFields& item) {
        item.allowOnly({"frame", "event"});
        TimelineEvent event;
        event.frame = frame(item, "frame");
        event.event = item.text("event", "");
        if (event.event.empty())
            item.fail("event", "expected the event's text");
        _data.events.push_back(std::move(event));
    }

    // Without a duration the timeline ends at the highest frame read: keys up to 40 and an event
    // at 55 give 55. A given 50 would then be a fault, since that event could never be reached.
    void readDuration() {
        if (!_fields.has("duration")) {
            _data.duration = _lastFrame;
            return;
        }
        _data.duration = _fields.integer("duration", 0, 0, MAX_FRAME);
        if (_data.duration < _lastFrame)
            _fields.fail("duration", "ends before a key, event or animation frame");
    }

    JsonFields& _fields;
    const std::map<int, bool>& _pictureNodes;
    TimelineData _data;
    int _lastFrame = 0;
};

} // namespace

TimelineData TimelineData::parse(JsonFields& fields, const std::map<int, bool>& pictureNodes) {
    return TimelineReader(fields, pictureNodes).read();
}

// Each curve maps 0 to 0 and 1 to 1, so values meet their keys exactly. At t 0.5, EASE_IN gives
// 0.25, EASE_OUT 0.75 and EASE_IN_OUT 0.5, where its two halves join.
float TimelineData::easeProgress(TimelineEase ease, float t) {
    switch (ease) {
    case TimelineEase::LINEAR:
        return t;
    case TimelineEase::EASE_IN:
        return t * t;
    case TimelineEase::EASE_OUT:
        return t * (2 - t);
    case TimelineEase::EASE_IN_OUT:
        return t < 0.5f ? 2 * t * t : -1 + (4 - 2 * t) * t;
    }
    return t;
}

} // namespace engine::ui
