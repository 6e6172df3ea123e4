/*
 * Runs the director frame by frame and feeds it input. Frames are run in step alone: advance,
 * touches and the back key all go through it, so its frame counter can drive both the wall clock
 * and the choice of frames to draw. Drags and rubs are built from single touches, and the node
 * searches supply nodes whose centres can be touched.
 */
#include "Testing/TestHarness.h"

#include "Base/Log.h"
#include "Platform/Clock.h"
#include "Platform/Random.h"
#include "Scene/Director.h"
#include "Scene/Node.h"
#include "Scene/Scene.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace engine {

// The sizes to restore are read before the director is ended, and through _director, which
// therefore has to be declared ahead of them.
TestHarness::TestHarness(unsigned int randomSeed)
    : _director(Director::getInstance()), _savedFrameSize(_director->getFrameSize()),
      _savedDesignSize(_director->getDesignResolutionSize()) {
    _director->end();
    _director->startAnimation();
    seedRandom(randomSeed);
    setWallClockHook([this] { return wallClockMillis(); });
}

TestHarness::~TestHarness() {
    _director->end();
    _director->startAnimation();
    _director->setFrameSize(_savedFrameSize);
    _director->setDesignResolutionSize(_savedDesignSize);
    // The hook captures this object, so it must not outlive it. Removing it last keeps the
    // harness's clock in place while the director ends.
    setWallClockHook({});
}

void TestHarness::setWindowSize(const Size& designSize) {
    _director->setDesignResolutionSize(designSize);
}

void TestHarness::setFrameSize(const Size& pixels) {
    _director->setFrameSize(pixels);
}

void TestHarness::step(int frames) {
    for (int i = 0; i < frames; ++i) {
        // Counted before the frame runs, so code inside the first frame already reads a clock 16
        // ms past the start.
        ++_frames;
        // The count carries over between calls: with an interval of 3, frames 3, 6 and 9 are drawn
        // however the steps are grouped.
        bool drawn = _frames % static_cast<std::uint64_t>(_drawEvery) == 0;
        _director->setDrawing(drawn);
        if (drawn && _drawnFrameWrap)
            _drawnFrameWrap([this] { _director->mainLoop(FRAME_TIME); });
        else
            _director->mainLoop(FRAME_TIME);
    }
    // Skipped drawing applies only while stepping; the director is left with drawing on, even
    // after zero frames.
    _director->setDrawing(true);
}

void TestHarness::advance(float seconds) {
    if (!std::isfinite(seconds) || seconds < 0 || seconds > MAX_ADVANCE) {
        log("TestHarness::advance: invalid time %g ignored", seconds);
        return;
    }
    // For 0.02 s the sum goes 0, 0.0167, 0.0333, so two frames run. The upper bound matters to
    // this loop: at a large enough sum, adding a frame time no longer changes a float.
    for (float summed = 0; summed < seconds; summed += FRAME_TIME)
        step();
}

std::int64_t TestHarness::wallClockMillis() const {
    // Worked out from the whole count, so rounding does not build up: 1, 2 and 3 frames give 16,
    // 33 and 50 ms, and 60 give exactly 1000.
    return START_MILLIS + static_cast<std::int64_t>(_frames * 1000 / 60);
}

void TestHarness::touch(TouchEventCode code, int id, const Vec2& worldPoint) {
    _director->queueTouch(code, id, worldPoint);
    step();
}

void TestHarness::touchDown(int id, const Vec2& worldPoint) {
    touch(TouchEventCode::BEGAN, id, worldPoint);
}
void TestHarness::touchMove(int id, const Vec2& worldPoint) {
    touch(TouchEventCode::MOVED, id, worldPoint);
}
void TestHarness::touchUp(int id, const Vec2& worldPoint) {
    touch(TouchEventCode::ENDED, id, worldPoint);
}
void TestHarness::touchCancel(int id, const Vec2& worldPoint) {
    touch(TouchEventCode::CANCELLED, id, worldPoint);
}

void TestHarness::tap(const Vec2& worldPoint, int id) {
    touchDown(id, worldPoint);
    touchUp(id, worldPoint);
}

void TestHarness::drag(const Vec2& from, const Vec2& to, float seconds, int moves, int id) {
    if (moves < 1 || !std::isfinite(seconds) || seconds < 0) {
        log("TestHarness::drag: invalid drag (%d moves, %g s) ignored", moves, seconds);
        return;
    }
    // For 0.5 s and 5 moves this is 6 frames: 5 idle ones, then the frame touchMove steps itself.
    // The minimum of 1 lets a drag of 0 s still make all its moves, one per frame.
    const int framesPerMove = std::max(1, static_cast<int>(std::lround(seconds / FRAME_TIME / moves)));
    touchDown(id, from);
    for (int i = 1; i <= moves; ++i) {
        step(framesPerMove - 1);
        // The last move uses the end point itself, free of interpolation rounding.
        touchMove(id,
                  i == moves ? to : from + (to - from) * (static_cast<float>(i) / static_cast<float>(moves)));
    }
    touchUp(id, to);
}

namespace {
// The corners of the rows a rub sweeps, top row first, each row the other way from the one before.
std::vector<Vec2> rubRows(const Rect& area) {
    const float left = area.getMinX(), right = area.getMaxX(), top = area.getMaxY();
    // One row more than the gaps between them: a height of 40 needs 3 gaps, so 4 rows about 13.3
    // apart. A flat area gets one row at its middle, which also avoids dividing by zero rows - 1.
    const int rows =
        area.size.height > 0 ? static_cast<int>(std::ceil(area.size.height / TestHarness::RUB_STEP)) + 1 : 1;
    std::vector<Vec2> corners;
    for (int row = 0; row < rows; ++row) {
        const float y = rows > 1
                            ? top - area.size.height * static_cast<float>(row) / static_cast<float>(rows - 1)
                            : area.getMidY();
        const bool rightward = row % 2 == 0;
        corners.emplace_back(rightward ? left : right, y);
        corners.emplace_back(rightward ? right : left, y);
    }
    return corners;
}
} // namespace

void TestHarness::rub(const Vec2& from, const Rect& area, float seconds, int id) {
    if (!std::isfinite(seconds) || seconds < 0) {
        log("TestHarness::rub: invalid time %g ignored", seconds);
        return;
    }
    touchDown(id, from);
    Vec2 finger(area.getMidX(), area.getMidY());
    touchMove(id, finger);
    const std::vector<Vec2> corners = rubRows(area);
    // Down through the rows and back up again, over and over.
    const std::size_t stops = corners.size() * 2;
    std::size_t next = 0;
    // Maps a stop to a corner, running the list forwards and then backwards: four corners give 0,
    // 1, 2, 3, 3, 2, 1, 0.
    auto corner = [&corners](std::size_t stop) {
        return stop < corners.size() ? corners[stop] : corners[corners.size() * 2 - 1 - stop];
    };
    const long moves = std::lround(seconds / FRAME_TIME);
    for (long i = 0; i < moves; ++i) {
        // Skips corners the finger is already on, such as the repeated ones at each turn. Counting
        // the tries ends the loop when the area is a single point and every corner equals the
        // finger.
        for (std::size_t tried = 0; tried < stops && corner(next) == finger; ++tried)
            next = (next + 1) % stops;
        const Vec2 toward = corner(next) - finger;
        const float distance = toward.length();
        // Lands exactly on a corner within reach, which the equality test above depends on; a row
        // 40 wide is crossed in moves of 16, 16 and 8. A zero distance also takes this branch, so
        // it is never divided by.
        finger = distance <= RUB_STEP ? corner(next) : finger + toward * (RUB_STEP / distance);
        touchMove(id, finger);
    }
    touchUp(id, finger);
}

void TestHarness::pressBack() {
    _director->queueKey(KeyCode::BACK, true);
    step();
    _director->queueKey(KeyCode::BACK, false);
    step();
}

Node* TestHarness::findByName(Node* root, const std::string& name) {
    Node* found = root ? root->findNodeByName(name) : nullptr;
    if (!found)
        log("TestHarness::findByName: no \"%s\" under \"%s\"", name.c_str(),
            root ? root->getName().c_str() : "(null)");
    return found;
}

Node* TestHarness::findByName(const std::string& name) const {
    return findByName(_director->getRunningScene(), name);
}

namespace {

// Keeps empty steps, so "A//B" gives "A", "" and "B", and an empty path gives one empty step;
// findVisibleByPath rejects both.
std::vector<std::string> splitPath(const std::string& path) {
    std::vector<std::string> steps;
    std::size_t start = 0;
    for (;;) {
        std::size_t end = path.find('/', start);
        steps.push_back(path.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos)
            return steps;
        start = end + 1;
    }
}

// Declared early because the two searches call each other: findBelow goes down the tree for one
// step, findChain moves on to the next step.
Node* findChain(Node* node, const std::vector<std::string>& steps, std::size_t step);

// The first visible node below `node` (depth first) named steps[step] from which the rest matches.
Node* findBelow(Node* node, const std::vector<std::string>& steps, std::size_t step) {
    for (Node* child : node->getChildren()) {
        if (!child->isVisible())
            continue;
        if (child->getName() == steps[step]) {
            // A name match whose subtree lacks the rest does not end the search. With two siblings
            // named Row, only the second holding Btn, "Row/Btn" still finds that Btn.
            if (Node* found = findChain(child, steps, step + 1))
                return found;
        }
        if (Node* found = findBelow(child, steps, step))
            return found;
    }
    return nullptr;
}

// `node` matched steps[step - 1]; the rest of the path below it.
Node* findChain(Node* node, const std::vector<std::string>& steps, std::size_t step) {
    return step == steps.size() ? node : findBelow(node, steps, step);
}

} // namespace

Node* TestHarness::findVisibleByPath(Node* root, const std::string& path) {
    const std::vector<std::string> steps = splitPath(path);
    if (!root || !root->isVisible() ||
        std::any_of(steps.begin(), steps.end(), [](const std::string& step) { return step.empty(); }))
        return nullptr;
    // The root has to be visible, but its own name is not matched: the first step is looked for
    // below it.
    return findBelow(root, steps, 0);
}

Node* TestHarness::findVisibleByPath(const std::string& path) const {
    return findVisibleByPath(_director->getRunningScene(), path);
}

// The node must not be null. The centre is taken in the node's own space and then converted, so a
// 100 by 40 node converts the point (50, 20).
Vec2 TestHarness::centreOf(const Node* node) {
    const Size& size = node->getContentSize();
    return node->convertToWorldSpace({size.width / 2, size.height / 2});
}

} // namespace engine
