#pragma once

#include "Base/Types.h"
#include "Events/Touch.h"

#include <cstdint>
#include <functional>
#include <string>

namespace engine {

class Director;
class Node;

// Drives the director headlessly at a fixed 1/60 s per frame. While a harness lives it owns time:
// the wall clock advances with its frames (from a fixed start), the shared random generator is
// seeded, and injected input reaches listeners at the start of the next frame it steps. Its
// destructor ends the director and restores the real clock, the window sizes and the frame loop.
//
// Every injection steps one frame, so its listeners have run when the call returns.
class TestHarness {
public:
    static constexpr float FRAME_TIME = 1.0f / 60.0f;
    // The wall clock's reading before the first frame.
    static constexpr std::int64_t START_MILLIS = 1'000'000;

    explicit TestHarness(unsigned int randomSeed = 1);
    ~TestHarness();
    TestHarness(const TestHarness&) = delete;
    TestHarness& operator=(const TestHarness&) = delete;

    Director* director() const { return _director; }
    // Window size in design units (the design resolution) and the frame size in pixels.
    void setWindowSize(const Size& designSize);
    void setFrameSize(const Size& pixels);

    void step(int frames = 1);
    // Only every `frames`th frame stepped is drawn (1, the default: every frame); see
    // Director::setDrawing.
    void setDrawEvery(int frames) { _drawEvery = frames < 1 ? 1 : frames; }
    int getDrawEvery() const { return _drawEvery; }
    // Each drawn frame runs inside `wrap` (which must call it), so a caller can time it; empty runs
    // frames directly.
    using FrameWrap = std::function<void(const std::function<void()>& frame)>;
    void setDrawnFrameWrap(FrameWrap wrap) { _drawnFrameWrap = std::move(wrap); }
    // Steps the fewest frames whose frame times, summed in single precision as timers and actions
    // sum them, reach `seconds`: a 1.0 s timer started before the call has fired when it returns.
    // At most MAX_ADVANCE seconds at once.
    static constexpr float MAX_ADVANCE = 3600.0f;
    void advance(float seconds);
    std::uint64_t framesStepped() const { return _frames; }
    std::int64_t wallClockMillis() const;

    // Touches at world points (design units, y up).
    void touchDown(int id, const Vec2& worldPoint);
    void touchMove(int id, const Vec2& worldPoint);
    void touchUp(int id, const Vec2& worldPoint);
    void touchCancel(int id, const Vec2& worldPoint);
    // Down and up one frame apart.
    void tap(const Vec2& worldPoint, int id = 0);
    // Down at `from`, `moves` evenly spaced moves spread over `seconds`, the last one at `to`, up at `to`.
    void drag(const Vec2& from, const Vec2& to, float seconds, int moves, int id = 0);
    // A finger rubbing `area`: down at `from`, one move onto the area's centre, then a move every
    // frame for `seconds`, at most RUB_STEP points each, sweeping back and forth across the area's
    // width in rows at most RUB_STEP apart from its top to its bottom and back; up where it ended.
    void rub(const Vec2& from, const Rect& area, float seconds, int id = 0);
    static constexpr float RUB_STEP = 16.0f;
    // Back key pressed, then released a frame later.
    void pressBack();

    // Depth-first, `root` first; null (and a log line) when nothing under `root` has that name.
    static Node* findByName(Node* root, const std::string& name);
    // The same under the running scene.
    Node* findByName(const std::string& name) const;
    // A node path such as "Panel_Menu/Btn_Back": each step names a descendant of the node the step
    // before found, searched depth first through visible nodes only (a hidden node hides its subtree);
    // every chain of matches is tried. Null when none matches or the path has an empty step.
    static Node* findVisibleByPath(Node* root, const std::string& path);
    Node* findVisibleByPath(const std::string& path) const;
    // The world point of the centre of the node's content rectangle.
    static Vec2 centreOf(const Node* node);

private:
    void touch(TouchEventCode code, int id, const Vec2& worldPoint);

    Director* _director;
    std::uint64_t _frames = 0;
    int _drawEvery = 1;
    FrameWrap _drawnFrameWrap;
    Size _savedFrameSize;
    Size _savedDesignSize;
};

} // namespace engine
