/*
 * Plays skeleton animations on a single track and draws the resulting parts. Each update runs
 * advance, which reports ends and starts, then either switches to the next queued entry or plays
 * the current one; refreshParts then combines pose, skin and atlas into the part states that draw
 * reads. Listeners run in the middle of this and may set another animation or take the node out of
 * the running scene. A changed _generation reveals the first and isRunning the second, so the
 * steps check them after calling out.
 */
#include "Skeleton/SkeletonNode.h"

#include "Base/Log.h"
#include "Drawing/Canvas.h"
#include "Platform/FileUtils.h"
#include "Render/Texture.h"
#include "Render/TextureCache.h"

#include <algorithm>

namespace engine {

namespace {

// Bounds the work of one frame when listeners keep queueing animations that take no time.
constexpr int MAX_STEPS_PER_FRAME = 64;

// An empty optional means that the file does not exist, which keeps it apart from a file with no
// content.
std::optional<std::string> readFile(const std::string& fileName) {
    if (!FileUtils::getInstance().isFileExist(fileName))
        return std::nullopt;
    return FileUtils::getInstance().getStringFromFile(fileName);
}

} // namespace

SkeletonNode* SkeletonNode::createWithFile(const std::string& skeletonFile, const std::string& atlasFile,
                                           float scale) {
    auto* node = new SkeletonNode();
    if (!node->initWithFile(skeletonFile, atlasFile, scale)) {
        node->release();
        return nullptr;
    }
    node->autorelease();
    return node;
}

bool SkeletonNode::initWithFile(const std::string& skeletonFile, const std::string& atlasFile, float scale) {
    if (!Node::init())
        return false;
    _skeletonFile = skeletonFile;
    std::string error;
    std::optional<std::string> text = readFile(skeletonFile);
    if (!text)
        error = skeletonFile + ": file not found";
    else
        _data = SkeletonData::parse(*text, skeletonFile, scale, &error);
    if (!_data) {
        log("SkeletonNode: %s", error.c_str());
        // A skeleton that cannot be read still counts as success: the caller gets a node without
        // parts, and the fault is only logged.
        return true;
    }
    std::optional<std::string> atlasText = readFile(atlasFile);
    std::optional<SkeletonAtlas> atlas;
    if (!atlasText)
        error = atlasFile + ": file not found";
    else
        atlas = SkeletonAtlas::parse(*atlasText, atlasFile, &error);
    // With a faulty atlas no region is found, so the parts still move but are drawn as plain
    // rectangles.
    if (atlas)
        _atlas = std::move(*atlas);
    else
        log("SkeletonNode: %s", error.c_str());
    refreshParts();
    return true;
}

TrackEntry* SkeletonNode::makeEntry(int track, const std::string& name, bool loop, float delay) {
    if (track != 0) {
        log("SkeletonNode: %s: only track 0 plays, not track %d", _skeletonFile.c_str(), track);
        return nullptr;
    }
    const SkeletonAnimation* animation = _data ? _data->findAnimation(name) : nullptr;
    if (_data && !animation)
        log("SkeletonNode: %s: no animation \"%s\"", _skeletonFile.c_str(), name.c_str());
    // An unknown name still gives an entry, with no animation and a duration of 0, so callers can
    // attach listeners and it completes as soon as it plays. Only a track other than 0 gives null.
    return TrackEntry::create(name, animation, animation ? animation->duration : 0, loop, delay);
}

TrackEntry* SkeletonNode::setAnimation(int track, const std::string& name, bool loop) {
    TrackEntry* entry = makeEntry(track, name, loop, 0);
    if (!entry)
        return nullptr;
    // Queued entries are dropped without any notification, as they never started.
    _queue.clear();
    // The end of the replaced entry is only noted here; notifyEnded reports it on the next pass
    // through advance.
    if (_current)
        _ending.push_back(_current);
    _current = entry;
    // Tells an advance that is under way, when this is called from a listener, that its entry was
    // replaced.
    ++_generation;
    refreshParts();
    return entry;
}

TrackEntry* SkeletonNode::addAnimation(int track, const std::string& name, bool loop, float delay) {
    TrackEntry* entry = makeEntry(track, name, loop, delay);
    if (!entry)
        return nullptr;
    // Starts at once only if nothing is current or queued and there is no delay. Otherwise the
    // entry waits its turn, even when nothing is playing.
    if (!_current && _queue.empty() && entry->_wait <= 0) {
        _current = entry;
        refreshParts();
    } else {
        _queue.push_back(entry);
    }
    return entry;
}

TrackEntry* SkeletonNode::getCurrent(int track) const {
    return track == 0 ? _current.get() : nullptr;
}

bool SkeletonNode::setSkin(const std::string& name) {
    if (!_data)
        return false;
    if (!_data->skins.count(name)) {
        log("SkeletonNode: %s: no skin \"%s\"", _skeletonFile.c_str(), name.c_str());
        return false;
    }
    _skin = name;
    refreshParts();
    return true;
}

void SkeletonNode::update(float dt) {
    // Listeners may remove the skeleton or an ancestor.
    NodeBranchHold self(this);
    advance(dt);
    refreshParts();
}

// Spends dt across as many entries as it covers. With 0.1 to spend, 0.04 left in the current entry
// and a wait of 0.02 on the next, the next one plays its first 0.04 in this same frame.
void SkeletonNode::advance(float dt) {
    float remaining = dt;
    unsigned int generation = _generation;
    for (int step = 0; step < MAX_STEPS_PER_FRAME; ++step) {
        // Ends are reported before starts, so listeners hear the old entry finish before the new
        // one begins.
        if (!notifyEnded() || !notifyStarted())
            return;
        // An animation set from a listener starts now; it gets none of the frame's remaining time.
        if (generation != _generation) {
            generation = _generation;
            remaining = 0;
            continue;
        }
        // A holding entry has completed and rests on its last pose until the queue supplies
        // another, so a queued delay counts from that completion.
        bool waiting = !_current || _current->_holding;
        if (waiting) {
            if (_queue.empty() || !switchToNext(remaining))
                return;
        } else if (playCurrent(remaining) == Step::Stop) {
            return;
        }
    }
}

// Uses up the front entry's wait first. A wait of 0.5 with 0.2 remaining becomes 0.3 and nothing
// switches; once the time covers the wait, the rest is left for the new entry.
bool SkeletonNode::switchToNext(float& remaining) {
    TrackEntry* next = _queue.front().get();
    if (remaining < next->_wait) {
        next->_wait -= remaining;
        remaining = 0;
        return false;
    }
    remaining -= next->_wait;
    next->_wait = 0;
    if (_current)
        _ending.push_back(_current);
    _current = _queue.front();
    _queue.pop_front();
    return true;
}

SkeletonNode::Step SkeletonNode::playCurrent(float& remaining) {
    // Keeps the entry alive while listeners run, since they may replace _current.
    RefPtr<TrackEntry> entry = _current;
    unsigned int generation = _generation;
    float from = entry->_time;
    // Playback stops exactly at the end and hands back the excess: at 0.9 of a duration of 1 with
    // 0.3 remaining, the time becomes 1 and about 0.2 is left.
    bool reachesEnd = from + remaining >= entry->_duration;
    float to = reachesEnd ? entry->_duration : from + remaining;
    remaining = reachesEnd ? std::max(0.0f, remaining - (entry->_duration - from)) : 0;
    entry->_time = to;
    if (!notifyEvents(entry.get(), from, to, reachesEnd))
        return Step::Stop;
    // The entry was replaced by a listener, so its completion is skipped and advance goes on to
    // start the new one.
    if (generation != _generation)
        return Step::Continue;
    if (!reachesEnd)
        return Step::Stop;
    if (!notifyComplete(entry.get()))
        return Step::Stop;
    if (generation != _generation)
        return Step::Continue;
    // A queued entry also ends a loop, but only once the current pass is complete.
    if (!_queue.empty() || !entry->_loop) {
        entry->_holding = true;
        return Step::Continue;
    }
    entry->_time = 0;
    // A looping animation of no length completes once per frame, not forever.
    return entry->_duration > 0 ? Step::Continue : Step::Stop;
}

bool SkeletonNode::notify(const EntryListener& listener, TrackEntry* entry) {
    if (!listener)
        return true;
    // Calls a copy, because the listener may replace itself and would otherwise destroy the
    // function being run. False means the node is no longer running and playback must stop.
    EntryListener call = listener;
    call(entry);
    return isRunning();
}

bool SkeletonNode::notifyEnded() {
    while (!_ending.empty()) {
        RefPtr<TrackEntry> entry = _ending.front();
        // Removed before the call, since a listener may add further ended entries, which this loop
        // then reports too.
        _ending.pop_front();
        if (!notify(_endListener, entry.get()))
            return false;
    }
    return true;
}

bool SkeletonNode::notifyStarted() {
    if (!_current || _current->_started)
        return true;
    RefPtr<TrackEntry> entry = _current;
    // Marked before the call, so that an entry's start is reported once.
    entry->_started = true;
    return notify(_startListener, entry.get());
}

bool SkeletonNode::notifyEvents(TrackEntry* entry, float from, float to, bool throughEnd) {
    if (!entry->_animation)
        return true;
    unsigned int generation = _generation;
    for (const SkeletonEvent& event : entry->_animation->events) {
        // The range includes `from` but not `to`, so an event at 0.5 fires once when one frame
        // ends there and the next begins there. At the end of a pass `to` is included, or an event
        // at the full duration would be missed.
        bool passed = event.time >= from && (event.time < to || (throughEnd && event.time <= to));
        if (!passed || !_eventListener)
            continue;
        EventListener call = _eventListener;
        SkeletonEvent copy = event;
        call(entry, copy);
        if (!isRunning())
            return false;
        if (generation != _generation)
            return true;
    }
    return true;
}

bool SkeletonNode::notifyComplete(TrackEntry* entry) {
    // The entry's own listener runs before the node's, which is skipped if the first one stopped
    // the node.
    RefPtr<TrackEntry> held(entry);
    return notify(entry->_completeListener, entry) && notify(_completeListener, entry);
}

void SkeletonNode::refreshParts() {
    if (!_data)
        return;
    _parts.resize(_data->parts.size());
    const SkeletonAnimation* animation = _current ? _current->_animation : nullptr;
    // at() throws for an unknown skin; setSkin keeps that from happening by accepting only names
    // found in the data.
    const std::map<std::string, std::string>* skin = _skin.empty() ? nullptr : &_data->skins.at(_skin);
    for (std::size_t i = 0; i < _parts.size(); ++i) {
        const SkeletonPart& part = _data->parts[i];
        SkeletonPartState& state = _parts[i];
        state.name = part.name;
        state.size = part.size;
        state.pose = animation ? _data->poseAt(*animation, i, _current->_time) : part.setup;
        auto chosen = skin ? skin->find(part.name) : std::map<std::string, std::string>::const_iterator();
        // Parts the skin does not mention keep their default region.
        state.region = skin && chosen != skin->end() ? chosen->second : part.region;
        const SkeletonAtlas::Region* region = _atlas.findRegion(state.region);
        state.picture = region ? region->picture : std::string();
        state.rect = region ? region->rect : Rect();
    }
}

void SkeletonNode::draw(Canvas& canvas, const AffineTransform& transform) const {
    const Color4B tint = displayedColor4B(*this);
    for (const SkeletonPartState& part : _parts) {
        // The rightmost step applies first: a part is scaled, then rotated, then moved. Since its
        // rectangle is centred on the origin, it turns and grows about its own centre.
        const AffineTransform place =
            transform * AffineTransform::translation(part.pose.position.x, part.pose.position.y) *
            AffineTransform::rotation(part.pose.rotation) *
            AffineTransform::scale(part.pose.scale.x, part.pose.scale.y);
        const Rect local(-part.size.width / 2, -part.size.height / 2, part.size.width, part.size.height);
        const Color4B color = tinted(toColor4B(part.pose.color), tint);
        Texture* texture =
            part.picture.empty() ? nullptr : TextureCache::getInstance().addImage(part.picture, part.size);
        // Without a picture the part appears as a rectangle of its size and colour.
        if (!texture) {
            canvas.drawSolidRect(local, place, color);
            continue;
        }
        const Rect source =
            part.rect.size.width > 0 && part.rect.size.height > 0 ? part.rect : wholePictureRect(*texture);
        canvas.drawPicture(texture, source, local, place, color);
    }
}

} // namespace engine
