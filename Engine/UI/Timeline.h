#pragma once

#include "Actions/Action.h"
#include "UI/TimelineData.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine::ui {

// The timeline of a layout file, played as an action of the node that runs it
// (`node->runAction(timeline)`).
//
// Promises:
// - Tracks bind, when the timeline starts running, to the nodes of the subtree of the node that
//   runs it (that node included) that came from the same layout file with the track's node id; the
//   first such node in depth-first order wins. Tracks with no such node do nothing.
// - A new timeline is paused at frame 0. play() and the goto calls show their first frame at once
//   when the timeline runs (else when it starts running).
// - Each step moves the frame position by dt times the frame rate. Every frame passed, the first
//   one included, fires its event frames in file order; reaching the end frame of the range fires
//   the last-frame callback after that frame's events. A loop then goes on from the start frame
//   (start and end frame share one instant); a single play stops on the end frame.
// - Callbacks may clear or replace themselves, call play or the goto calls, stop the timeline or
//   remove the node: frames left in that step are then dropped.
// - The timeline never finishes by itself; stopping the node's actions stops it, and the nodes keep
//   the pose reached.
class Timeline : public Action {
public:
    using LastFrameCallback = std::function<void()>;
    using FrameEventCallback = std::function<void(const TimelineEvent& event)>;

    // Shares the file's data; `fileName` is the layout file it binds to.
    static Timeline* create(std::shared_ptr<const TimelineData> data,
                            std::shared_ptr<const std::string> fileName);

    // Plays the named animation from its start; an unknown name logs one line and changes nothing.
    void play(const std::string& animationName, bool loop);
    // Plays from `startIndex` to the last frame of the timeline (or to `endIndex`).
    void gotoFrameAndPlay(int startIndex, bool loop);
    void gotoFrameAndPlay(int startIndex, int endIndex, bool loop);
    void gotoFrameAndPause(int startIndex);
    void pause() { _playing = false; }
    // Goes on from the current frame.
    void resume() { _playing = true; }
    bool isPlaying() const { return _playing; }
    bool isLooping() const { return _loop; }

    int getCurrentFrame() const { return static_cast<int>(_position); }
    int getStartFrame() const { return _startFrame; }
    int getEndFrame() const { return _endFrame; }
    // The last frame of the whole timeline.
    int getDuration() const { return _data->duration; }

    bool IsAnimationInfoExists(const std::string& animationName) const;
    // Frames 0 to 0 for an unknown name.
    AnimationInfo getAnimationInfo(const std::string& animationName) const;

    void setLastFrameCallFunc(LastFrameCallback callback) { _lastFrameCallback = std::move(callback); }
    void clearLastFrameCallFunc() { _lastFrameCallback = nullptr; }
    void setFrameEventCallFunc(FrameEventCallback callback) { _frameEventCallback = std::move(callback); }
    void clearFrameEventCallFunc() { _frameEventCallback = nullptr; }

    const std::string& getFileName() const { return *_fileName; }

    void startWithTarget(Node* target) override;
    void stop() override;
    void step(float dt) override;
    bool isDone() const override { return false; }

protected:
    Timeline(std::shared_ptr<const TimelineData> data, std::shared_ptr<const std::string> fileName);

private:
    void jumpTo(int startIndex, int endIndex, bool loop, bool playing);
    void bindTracks(Node* target);
    void applyPose();
    void applyTrack(std::size_t index);
    // Fires the events of frames [_nextFrame, lastFrame] and, at the end frame, the last-frame
    // callback; false when a callback changed or stopped the timeline.
    bool passFrames(int lastFrame);
    bool fireLastFrame();
    // Reaching the end frame; false when the step must end there.
    bool reachEnd(float overshoot, int& loops);
    bool unchangedSince(unsigned int generation) const { return _generation == generation && isRunning(); }

    static constexpr int MAX_LOOPS_PER_STEP = 100;

    std::shared_ptr<const TimelineData> _data;
    std::shared_ptr<const std::string> _fileName;
    // One per track (null: unbound). The nodes other than the target are held, so that one removed
    // meanwhile stays valid; the target is not (it owns this action).
    std::vector<Node*> _boundNodes;
    std::vector<RefPtr<Node>> _heldNodes;
    std::vector<int> _shownPictureKey; // per track; -1: show the picture again

    int _startFrame = 0;
    int _endFrame = 0;
    float _position = 0;
    int _nextFrame = 0; // first frame whose events have not fired yet
    bool _loop = false;
    bool _playing = false;
    unsigned int _generation = 0; // changes with every play, goto and stop

    LastFrameCallback _lastFrameCallback;
    FrameEventCallback _frameEventCallback;
};

} // namespace engine::ui
