#pragma once

#include "Scene/Node.h"
#include "Skeleton/SkeletonAtlas.h"
#include "Skeleton/SkeletonData.h"
#include "Skeleton/TrackEntry.h"

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// What a renderer draws for one part, refreshed at every update.
struct SkeletonPartState {
    std::string name;
    SkeletonPose pose;
    Size size;
    // Region chosen by the skin; picture and rect from the atlas (empty picture: draw a placeholder box).
    std::string region;
    std::string picture;
    Rect rect;
};

// A skeleton animation node on track 0, headless (docs/skeleton-format.md).
//
// Promises:
// - Advances while on the stage, after actions; paused off-stage.
// - Order of notifications: start when an entry begins, events as playback passes their times,
//   complete at the end of each play-through, end when the entry leaves the track (replaced, or
//   followed by the next queued one).
// - A missing file or animation name logs one line; the animation then completes at the next update.
// - Listeners may set animations, remove the node or replace the scene.
class SkeletonNode : public Node {
public:
    using EntryListener = std::function<void(TrackEntry* entry)>;
    using EventListener = std::function<void(TrackEntry* entry, const SkeletonEvent& event)>;

    static SkeletonNode* createWithFile(const std::string& skeletonFile, const std::string& atlasFile,
                                        float scale = 1.0f);
    virtual bool initWithFile(const std::string& skeletonFile, const std::string& atlasFile,
                              float scale = 1.0f);

    void update(float dt) override;

    // Replaces what track 0 plays (the queue is dropped). Null for any other track.
    TrackEntry* setAnimation(int track, const std::string& name, bool loop);
    // Queues after the last entry: it starts `delay` seconds after that one completes.
    TrackEntry* addAnimation(int track, const std::string& name, bool loop, float delay = 0);
    TrackEntry* getCurrent(int track = 0) const;

    // False (one log line) for a skin the file does not have; the skin in use is kept then.
    bool setSkin(const std::string& name);
    const std::string& getSkin() const { return _skin; }

    void setStartListener(EntryListener listener) { _startListener = std::move(listener); }
    void setCompleteListener(EntryListener listener) { _completeListener = std::move(listener); }
    void setEndListener(EntryListener listener) { _endListener = std::move(listener); }
    void setEventListener(EventListener listener) { _eventListener = std::move(listener); }

    bool isLoaded() const { return _data.has_value(); }
    // Bounds from the file, scaled.
    const std::vector<SkeletonPartState>& getParts() const { return _parts; }

    // Each part posed about its centre: its atlas picture, or a box of its colour without one.
    void draw(Canvas& canvas, const AffineTransform& transform) const override;

protected:
    SkeletonNode() { enableFrameUpdate(); }

private:
    enum class Step { Continue, Stop };

    TrackEntry* makeEntry(int track, const std::string& name, bool loop, float delay);
    void advance(float dt);
    Step playCurrent(float& remaining);
    bool switchToNext(float& remaining);
    // Each notification returns false once the node has left the stage from inside a listener.
    bool notifyEnded();
    bool notifyStarted();
    bool notifyEvents(TrackEntry* entry, float from, float to, bool throughEnd);
    bool notifyComplete(TrackEntry* entry);
    bool notify(const EntryListener& listener, TrackEntry* entry);
    void refreshParts();

    std::string _skeletonFile;
    std::optional<SkeletonData> _data;
    SkeletonAtlas _atlas;
    std::string _skin;
    std::vector<SkeletonPartState> _parts;

    RefPtr<TrackEntry> _current;
    std::deque<RefPtr<TrackEntry>> _queue;
    std::deque<RefPtr<TrackEntry>> _ending;
    unsigned int _generation = 0;

    EntryListener _startListener;
    EntryListener _completeListener;
    EntryListener _endListener;
    EventListener _eventListener;
};

} // namespace engine
