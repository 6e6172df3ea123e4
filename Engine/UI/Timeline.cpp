/*
 * Plays the key frames and events of a layout file on a node subtree. Starting the action binds
 * each track to a node and shows the current pose; after that step() moves a float frame position,
 * writes the interpolated values to the bound nodes and then fires the events of the frames
 * passed. Every jump goes through jumpTo(), which resets position, range and event cursor
 * together. Callbacks run in the middle of a step and may jump or stop, so a generation counter
 * tells the step whether its state still holds.
 */
#include "UI/Timeline.h"

#include "Base/Log.h"
#include "Scene/Node.h"
#include "UI/Button.h"
#include "UI/ImageView.h"
#include "UI/LayoutNodeId.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <unordered_map>

namespace engine::ui {

namespace {

// Depth-first pre-order, `node` first.
void forEachInSubtree(Node* node, const std::function<void(Node*)>& visit) {
    visit(node);
    for (Node* child : node->getChildren())
        forEachInSubtree(child, visit);
}

float lerp(float from, float to, float t) {
    return from + (to - from) * t;
}

void showPicture(Node* node, const std::string& picture) {
    if (auto* image = dynamic_cast<ImageView*>(node)) {
        image->loadTexture(picture);
    } else if (auto* button = dynamic_cast<Button*>(node)) {
        button->loadTextureNormal(picture);
    }
}

} // namespace

Timeline* Timeline::create(std::shared_ptr<const TimelineData> data,
                           std::shared_ptr<const std::string> fileName) {
    return autoreleased(new Timeline(std::move(data), std::move(fileName)));
}

// The end frame is read from _data, not from the moved-from parameter; this works because _data is
// declared, and so initialised, before _endFrame.
Timeline::Timeline(std::shared_ptr<const TimelineData> data, std::shared_ptr<const std::string> fileName)
    : _data(std::move(data)), _fileName(std::move(fileName)), _endFrame(_data->duration) {}

void Timeline::play(const std::string& animationName, bool loop) {
    auto it = _data->animations.find(animationName);
    if (it == _data->animations.end()) {
        log("Timeline %s: no animation \"%s\"", _fileName->c_str(), animationName.c_str());
        return;
    }
    jumpTo(it->second.startIndex, it->second.endIndex, loop, true);
}

void Timeline::gotoFrameAndPlay(int startIndex, bool loop) {
    gotoFrameAndPlay(startIndex, _data->duration, loop);
}

void Timeline::gotoFrameAndPlay(int startIndex, int endIndex, bool loop) {
    jumpTo(startIndex, endIndex, loop, true);
}

void Timeline::gotoFrameAndPause(int startIndex) {
    jumpTo(startIndex, _data->duration, false, false);
}

// Both ends are clamped into the timeline and the end never falls before the start: with duration
// 60, a jump to 50..20 becomes 50..50. The event cursor goes back to the start frame, so that
// frame's events fire on the next playing step, not here.
void Timeline::jumpTo(int startIndex, int endIndex, bool loop, bool playing) {
    _startFrame = std::clamp(startIndex, 0, _data->duration);
    _endFrame = std::clamp(endIndex, _startFrame, _data->duration);
    _position = static_cast<float>(_startFrame);
    _nextFrame = _startFrame;
    _loop = loop;
    _playing = playing;
    ++_generation;
    // Forgetting the shown keys makes the next pose load its pictures again, even where the key is
    // the same as before the jump.
    std::fill(_shownPictureKey.begin(), _shownPictureKey.end(), -1);
    // Before the action runs no node is bound; startWithTarget() then shows this pose.
    if (isRunning())
        applyPose();
}

bool Timeline::IsAnimationInfoExists(const std::string& animationName) const {
    return _data->animations.count(animationName) > 0;
}

AnimationInfo Timeline::getAnimationInfo(const std::string& animationName) const {
    auto it = _data->animations.find(animationName);
    return it == _data->animations.end() ? AnimationInfo{animationName, 0, 0} : it->second;
}

void Timeline::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    bindTracks(target);
    applyPose();
}

// Raising the generation makes a step that is now inside a callback give up. As _playing is
// cleared too, a timeline that is run again holds its pose until play, a playing goto or resume.
void Timeline::stop() {
    Action::stop();
    _playing = false;
    ++_generation;
    _boundNodes.clear();
    _heldNodes.clear();
}

// Builds the id lookup once and leaves a null entry for each track without a node, so that
// _boundNodes and _shownPictureKey keep the same indices as the tracks.
void Timeline::bindTracks(Node* target) {
    const std::vector<TimelineTrack>& tracks = _data->tracks;
    _boundNodes.assign(tracks.size(), nullptr);
    _heldNodes.clear();
    _shownPictureKey.assign(tracks.size(), -1);
    if (tracks.empty())
        return;
    std::unordered_map<int, Node*> byId;
    forEachInSubtree(target, [&](Node* node) {
        const LayoutNodeId* identity = LayoutNodeId::of(node);
        // The file name is compared as well because ids are matched per layout file: a node from
        // another file may carry the same id. emplace keeps the first node found.
        if (identity && identity->getLayoutFile() == *_fileName)
            byId.emplace(identity->getLayoutId(), node);
    });
    for (std::size_t i = 0; i < tracks.size(); ++i) {
        auto it = byId.find(tracks[i].nodeId);
        if (it == byId.end())
            continue;
        _boundNodes[i] = it->second;
        if (it->second != target)
            _heldNodes.emplace_back(it->second);
    }
}

void Timeline::applyPose() {
    for (std::size_t i = 0; i < _boundNodes.size(); ++i) {
        if (_boundNodes[i])
            applyTrack(i);
    }
}

// Finds the two keys around the position. With keys at 0, 10 and 20, position 15 gives from 10, to
// 20 and t 0.5. Before the first key or from the last one on, both are the same key and t is 0, so
// the value is held. Needs at least one key, in ascending order.
void Timeline::applyTrack(std::size_t index) {
    const TimelineTrack& track = _data->tracks[index];
    Node* node = _boundNodes[index];
    const std::vector<TimelineKey>& keys = track.keys;
    auto after =
        std::upper_bound(keys.begin(), keys.end(), _position,
                         [](float position, const TimelineKey& key) { return position < key.frame; });
    const TimelineKey& from = after == keys.begin() ? keys.front() : *(after - 1);
    const TimelineKey& to = after == keys.end() || after == keys.begin() ? from : *after;
    float t =
        to.frame > from.frame ? (_position - from.frame) / static_cast<float>(to.frame - from.frame) : 0;
    // The ease belongs to the key being left, so the last key's ease has no effect.
    t = TimelineData::easeProgress(from.ease, t);
    auto value = [&](int i) { return lerp(from.values[i], to.values[i], t); };
    switch (track.property) {
    case TimelineProperty::POSITION:
        node->setPosition(Vec2(value(0), value(1)));
        break;
    case TimelineProperty::SCALE:
        node->setScale(value(0), value(1));
        break;
    case TimelineProperty::ROTATION:
        node->setRotation(value(0));
        break;
    case TimelineProperty::OPACITY:
        node->setOpacity(static_cast<std::uint8_t>(std::lround(value(0))));
        break;
    case TimelineProperty::VISIBLE:
        // Visibility and pictures do not blend: they hold the left key's value until the next key
        // is reached.
        node->setVisible(from.values[0] != 0);
        break;
    case TimelineProperty::COLOR:
        node->setColor(Color3B(static_cast<std::uint8_t>(std::lround(value(0))),
                               static_cast<std::uint8_t>(std::lround(value(1))),
                               static_cast<std::uint8_t>(std::lround(value(2)))));
        break;
    case TimelineProperty::PICTURE: {
        // The key's index is remembered so that a picture is loaded once on reaching its key, not
        // on every step.
        int shown = static_cast<int>(&from - keys.data());
        if (_shownPictureKey[index] == shown)
            break;
        _shownPictureKey[index] = shown;
        showPicture(node, from.picture);
        break;
    }
    }
}

void Timeline::step(float dt) {
    // A NaN or infinite dt would stay in _position and spoil every later step.
    if (!_playing || !isRunning() || !std::isfinite(dt) || dt < 0)
        return;
    // A callback may remove the node and with it the last other reference to this timeline.
    RefPtr<Timeline> keepAlive(this);
    _position += dt * _data->frameRate;
    int loops = 0;
    // One step may cross the end several times. In a loop over 0..10, position 23 handles the end
    // twice and leaves 3 for the pose and events below.
    while (_position >= static_cast<float>(_endFrame)) {
        if (!reachEnd(_position - static_cast<float>(_endFrame), loops))
            return;
    }
    applyPose();
    passFrames(static_cast<int>(_position));
}

// Shows the exact end pose before any callback runs, so callbacks see the nodes at the end frame
// and not beyond it. For a single play _playing is cleared first, which lets a callback start a
// new play without having it undone here.
bool Timeline::reachEnd(float overshoot, int& loops) {
    _position = static_cast<float>(_endFrame);
    if (!_loop)
        _playing = false;
    applyPose();
    if (!passFrames(_endFrame) || !fireLastFrame() || !_loop)
        return false;
    _nextFrame = _startFrame;
    int length = _endFrame - _startFrame;
    if (length == 0)
        return false; // a one-frame loop passes once per step
    // After a very long dt, whole rounds beyond the limit are dropped with their events: for a
    // length of 10, an overshoot of 57 becomes 7, which ends the caller's loop.
    if (++loops > MAX_LOOPS_PER_STEP)
        overshoot = std::fmod(overshoot, static_cast<float>(length));
    _position = static_cast<float>(_startFrame) + overshoot;
    return true;
}

// Steps shorter than a frame often stay within the same one; the cursor check then keeps its
// events from firing twice.
bool Timeline::passFrames(int lastFrame) {
    if (lastFrame < _nextFrame)
        return true;
    unsigned int generation = _generation;
    int firstFrame = _nextFrame;
    // The cursor moves on before the callbacks run, so a jump made by one of them sets it last.
    _nextFrame = lastFrame + 1;
    const std::vector<TimelineEvent>& events = _data->events;
    auto it = std::lower_bound(events.begin(), events.end(), firstFrame,
                               [](const TimelineEvent& event, int frame) { return event.frame < frame; });
    for (; it != events.end() && it->frame <= lastFrame; ++it) {
        if (!_frameEventCallback)
            continue;
        FrameEventCallback callback = _frameEventCallback; // it may replace itself
        callback(*it);
        // A pause does not change the generation, so the remaining events of this step still fire.
        if (!unchangedSince(generation))
            return false;
    }
    return true;
}

bool Timeline::fireLastFrame() {
    if (!_lastFrameCallback)
        return true;
    unsigned int generation = _generation;
    LastFrameCallback callback = _lastFrameCallback; // it may replace itself
    callback();
    return unchangedSince(generation);
}

} // namespace engine::ui
