/*
 * Parses a skeleton's JSON text into parts, skins and animations, and computes a part's pose at a
 * given time. The read functions fill one SkeletonData in turn, with parts first because skins and
 * animations are checked against them. Faults are recorded through JsonFields, and parse returns
 * data only if ok() holds at the end. poseAt later relies on what reading enforced: tracks with at
 * least one key, and key times that do not go backwards.
 */
#include "Skeleton/SkeletonData.h"

#include "Base/JsonFields.h"
#include "Base/Log.h"

#include <algorithm>
#include <cfloat>

namespace engine {

namespace {

// Limit for numbers that have no range of their own: every finite float lies within it.
constexpr float ANY = FLT_MAX;

// Fields absent from the file come from the fallback. Its position is already scaled, so only a
// position read here is multiplied: at scale 0.5 a setup x of 100 is stored as 50, and a key
// without a position keeps 50 rather than 25.
SkeletonPose readPose(JsonFields& fields, const SkeletonPose& fallback, float scale) {
    SkeletonPose pose;
    pose.position = fields.has("position") ? fields.vec2("position", {}) * scale : fallback.position;
    pose.rotation = fields.number("rotation", fallback.rotation, -ANY, ANY);
    pose.scale = fields.vec2("scale", fallback.scale);
    pose.color = fields.color("color", fallback.color);
    return pose;
}

void readParts(JsonFields& fields, const rapidjson::Value& list, float scale, SkeletonData& data) {
    for (rapidjson::SizeType i = 0; i < list.Size() && fields.ok(); ++i) {
        std::string where = formatString("parts[%u]", i);
        if (!list[i].IsObject()) {
            fields.fail(where, "expected an object");
            return;
        }
        JsonFields part = fields.child(list[i], where);
        part.allowOnly({"name", "region", "size", "position", "rotation", "scale", "color"});
        SkeletonPart read;
        read.name = part.text("name", "");
        if (read.name.empty())
            part.fail("name", "missing");
        // Names must be unique because skins and animations refer to parts by name, and partIndex
        // returns the first match.
        for (const SkeletonPart& earlier : data.parts)
            if (earlier.name == read.name)
                part.fail("name", "used twice");
        read.region = part.text("region", "");
        Vec2 size = part.vec2("size", {});
        read.size = Size(size.x, size.y) * scale;
        read.setup = readPose(part, SkeletonPose(), scale);
        // Parts keep the file's order. Tracks store indices into this list, and SkeletonNode::draw
        // walks the same order, so later parts paint over earlier ones.
        data.parts.push_back(read);
    }
}

std::optional<std::size_t> partIndex(const SkeletonData& data, const std::string& name) {
    for (std::size_t i = 0; i < data.parts.size(); ++i)
        if (data.parts[i].name == name)
            return i;
    return std::nullopt;
}

void readSkins(JsonFields& fields, const rapidjson::Value& skins, SkeletonData& data) {
    for (auto skin = skins.MemberBegin(); skin != skins.MemberEnd() && fields.ok(); ++skin) {
        std::string name(skin->name.GetString(), skin->name.GetStringLength());
        // Creates the entry even for an empty object, which makes that a valid skin showing the
        // parts' default regions.
        std::map<std::string, std::string>& regions = data.skins[name];
        if (!skin->value.IsObject()) {
            fields.fail("skins." + name, "expected an object");
            return;
        }
        for (auto it = skin->value.MemberBegin(); it != skin->value.MemberEnd(); ++it) {
            std::string part(it->name.GetString(), it->name.GetStringLength());
            // Looks in the parts read so far, so readParts must have run before this.
            if (!partIndex(data, part))
                fields.fail("skins." + name + "." + part, "no such part");
            if (!it->value.IsString())
                fields.fail("skins." + name + "." + part, "expected a region name");
            else
                regions[part] = it->value.GetString();
        }
    }
}

void readEvents(JsonFields& fields, const rapidjson::Value& list, SkeletonAnimation& animation) {
    for (rapidjson::SizeType i = 0; i < list.Size() && fields.ok(); ++i) {
        std::string where = formatString("events[%u]", i);
        if (!list[i].IsObject()) {
            fields.fail(where, "expected an object");
            return;
        }
        JsonFields event = fields.child(list[i], where);
        event.allowOnly({"name", "time"});
        // An event may lie anywhere from 0 to the duration, both included, so the duration must be
        // known before events are read.
        SkeletonEvent read{event.text("name", ""), event.requiredNumber("time", 0, animation.duration)};
        if (read.name.empty())
            event.fail("name", "missing");
        animation.events.push_back(read);
    }
    // Playback reports events in list order, so they are sorted by time; the stable sort keeps the
    // file's order for events at the same time.
    std::stable_sort(animation.events.begin(), animation.events.end(),
                     [](const SkeletonEvent& a, const SkeletonEvent& b) { return a.time < b.time; });
}

void readKeys(JsonFields& fields, const rapidjson::Value& keys, const SkeletonData& data, std::size_t part,
              float scale, SkeletonAnimation& animation) {
    SkeletonAnimation::PartKeys track{part, {}};
    for (rapidjson::SizeType i = 0; i < keys.Size() && fields.ok(); ++i) {
        std::string where = formatString("[%u]", i);
        if (!keys[i].IsObject()) {
            fields.fail(where, "expected an object");
            return;
        }
        JsonFields key = fields.child(keys[i], where);
        key.allowOnly({"time", "position", "rotation", "scale", "color"});
        // Each key may start no earlier than the one before, which gives poseAt the sorted list
        // its binary search needs. Equal times are allowed and make a jump: with keys at 0, 1 and
        // 1, the pose at time 1 is the last key's.
        float earliest = track.keys.empty() ? 0 : track.keys.back().time;
        float time = key.requiredNumber("time", earliest, animation.duration);
        // A field the key leaves out comes from the part's setup pose, not from the previous key.
        // A track that animates only rotation thus keeps the setup position.
        track.keys.push_back({time, readPose(key, data.parts[part].setup, scale)});
    }
    // poseAt takes the first or last key without checking for an empty list.
    if (track.keys.empty())
        fields.fail("", "expected at least one key");
    animation.parts.push_back(std::move(track));
}

void readAnimation(JsonFields& fields, const SkeletonData& data, float scale, SkeletonAnimation& animation) {
    fields.allowOnly({"duration", "events", "parts"});
    // Read first, because it is the upper limit for event and key times.
    animation.duration = fields.requiredNumber("duration", 0, ANY);
    if (const rapidjson::Value* events = fields.array("events"))
        readEvents(fields, *events, animation);
    const rapidjson::Value* parts = fields.object("parts");
    if (!parts)
        return;
    for (auto it = parts->MemberBegin(); it != parts->MemberEnd() && fields.ok(); ++it) {
        std::string name(it->name.GetString(), it->name.GetStringLength());
        JsonFields keys = fields.child(*parts, "parts." + name);
        std::optional<std::size_t> part = partIndex(data, name);
        if (!part)
            keys.fail("", "no such part");
        else if (!it->value.IsArray())
            keys.fail("", "expected a list of keys");
        else
            readKeys(keys, it->value, data, *part, scale, animation);
    }
}

// Each animation is built apart and added once read; the loop ends at the first fault.
void readAnimations(JsonFields& fields, const rapidjson::Value& animations, float scale, SkeletonData& data) {
    for (auto it = animations.MemberBegin(); it != animations.MemberEnd() && fields.ok(); ++it) {
        std::string name(it->name.GetString(), it->name.GetStringLength());
        if (!it->value.IsObject()) {
            fields.fail("animations." + name, "expected an object");
            return;
        }
        JsonFields animation = fields.child(it->value, "animations." + name);
        SkeletonAnimation read;
        read.name = name;
        readAnimation(animation, data, scale, read);
        data.animations.push_back(std::move(read));
    }
}

// Blends each component in a straight line, t being 0 at `from` and 1 at `to`. Rotation does not
// take the shorter way round: halfway from 350 to 10 is 180.
SkeletonPose blend(const SkeletonPose& from, const SkeletonPose& to, float t) {
    auto mix = [t](float a, float b) { return a + (b - a) * t; };
    return {from.position + (to.position - from.position) * t, mix(from.rotation, to.rotation),
            from.scale + (to.scale - from.scale) * t,
            Color4F(mix(from.color.r, to.color.r), mix(from.color.g, to.color.g),
                    mix(from.color.b, to.color.b), mix(from.color.a, to.color.a))};
}

} // namespace

// The pointer leads into the animations vector, so changing that vector or destroying the data
// invalidates it. An unknown name gives null.
const SkeletonAnimation* SkeletonData::findAnimation(const std::string& name) const {
    for (const SkeletonAnimation& animation : animations)
        if (animation.name == name)
            return &animation;
    return nullptr;
}

// `part` must be a valid index into parts, since the fallback to the setup pose uses it unchecked.
SkeletonPose SkeletonData::poseAt(const SkeletonAnimation& animation, std::size_t part, float time) const {
    for (const SkeletonAnimation::PartKeys& track : animation.parts) {
        if (track.part != part)
            continue;
        const std::vector<SkeletonKey>& keys = track.keys;
        // Finds the first key later than `time`. With keys at 0 and 2 and time 0.5, that is the
        // key at 2; the span is 2, so the blend uses t = 0.25.
        auto next = std::upper_bound(keys.begin(), keys.end(), time,
                                     [](float t, const SkeletonKey& key) { return t < key.time; });
        // Before the first key its pose is held, and from the last key on the last pose is held.
        // These returns also make sure that both neighbours exist below.
        if (next == keys.begin())
            return keys.front().pose;
        if (next == keys.end())
            return keys.back().pose;
        const SkeletonKey& previous = *(next - 1);
        float span = next->time - previous.time;
        return span > 0 ? blend(previous.pose, next->pose, (time - previous.time) / span) : next->pose;
    }
    return parts[part].setup;
}

std::optional<SkeletonData> SkeletonData::parse(const std::string& text, const std::string& fileName,
                                                float scale, std::string* error) {
    rapidjson::Document document;
    if (!parseJsonObject(document, text, fileName, error))
        return std::nullopt;
    JsonFields fields(document, fileName, "", error);
    fields.allowOnly({"format", "size", "parts", "skins", "animations"});
    if (fields.text("format", "skeleton/1") != "skeleton/1")
        fields.fail("format", "expected \"skeleton/1\"");
    SkeletonData data;
    Vec2 size = fields.vec2("size", {});
    data.size = Size(size.x, size.y) * scale;
    // Parts come before skins and animations, which look part names up in this list.
    if (const rapidjson::Value* parts = fields.array("parts"))
        readParts(fields, *parts, scale, data);
    if (const rapidjson::Value* skins = fields.object("skins"))
        readSkins(fields, *skins, data);
    if (const rapidjson::Value* animations = fields.object("animations"))
        readAnimations(fields, *animations, scale, data);
    if (!fields.ok())
        return std::nullopt;
    return data;
}

} // namespace engine
