/*
 * Works on engine nodes, images, sounds and the ad SDK through one shared object. Layout requests
 * end in applyLayoutCode, which moves the node against the window size of that moment. Ad
 * rectangles are multiplied by GAME_DESTINY_X and GAME_DESTINY_Y, so they mean something only
 * after the launch has set those two. Narrator groups draw one sound id each and hand it to a
 * single replaceable player function.
 */
#include "Common/GTools.h"
#include "Common/KivUtils.h"

#include "Actions/Composites.h"
#include "Actions/InstantActions.h"
#include "Actions/Tweens.h"
#include "App/GlobalValues.h"
#include "Base/Log.h"
#include "Platform/Random.h"
#include "Render/Animation.h"
#include "Render/AnimationCache.h"
#include "Render/Image.h"
#include "Render/SpriteFrameCache.h"
#include "SDK/KivSDK.h"
#include "Scene/Director.h"
#include "Scene/Node.h"
#include "Scene/Scene.h"
#include "Sound/SoundManage.h"
#include "UI/Layout.h"

#include <algorithm>
#include <ctime>

namespace {

// The same size as GAME_DEFAULT_W x GAME_DEFAULT_H but held separately, so a change of the design
// size has to be made in both places.
constexpr float DESIGN_W = 960.0f;
constexpr float DESIGN_H = 640.0f;
// Passed to the SDK instead of an offset or an extent on the axis where the ad is not limited to
// one half.
constexpr int WHOLE_EXTENT = -1;
// A real pixel can hold these bytes too, so a caller can't tell a failed lookup from a fully
// transparent black pixel; only the log differs.
constexpr engine::Color4B NO_PIXEL{0, 0, 0, 0};
constexpr float ANIMATION_FRAME_DELAY = 0.1f;
constexpr int SPLASH_Z = 100;
constexpr float SPLASH_FADE_SECONDS = 0.5f;

engine::Size windowSize() {
    return engine::Director::getInstance()->getWinSize();
}

// Layout files can lose a node; the caller's step is then skipped.
bool hasNode(const void* node, const char* operation) {
    // The operation's name goes into the log line, so a skipped step can be traced to the method
    // that was called.
    if (!node)
        engine::log("GTools::%s: no node", operation);
    return node != nullptr;
}

// Coordinates count from 1 and indices from 0: 10.7 gives 9. Anything below 2, negatives included,
// gives 0, so the result is never a negative index.
int pixelIndex(float coordinate) {
    return std::max(static_cast<int>(coordinate) - 1, 0);
}

struct DeviceRect {
    int x;
    int y;
    int width;
    int height;
};

// Design units to device pixels, each single-precision product truncated toward zero.
DeviceRect toDevicePixels(const engine::Rect& rect) {
    // On a 1920 x 1080 frame the densities are 2 and 1.6875, so a rectangle at (10.5, 5) of 100 x
    // 50 becomes 21, 8, 200 and 84.
    return {static_cast<int>(rect.origin.x * GAME_DESTINY_X),
            static_cast<int>(rect.origin.y * GAME_DESTINY_Y),
            static_cast<int>(rect.size.width * GAME_DESTINY_X),
            static_cast<int>(rect.size.height * GAME_DESTINY_Y)};
}

void playNarrator(int soundId) {
    SoundManage::getInstance()->playSound(soundId, false, false);
}

// Fills a structure of its own through localtime_r, since std::localtime returns a pointer to
// shared storage that a later call may overwrite.
std::tm localNow() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return local;
}

} // namespace

GTools* GTools::getInstance() {
    // Initialised on the first call only. No destructor runs at exit, so code that runs late in
    // the shutdown still finds a live object.
    static GTools* instance = new GTools();
    return instance;
}

// Starts with the SoundManage player, so narrator lines can be played before setNarratorPlayer is
// ever called.
GTools::GTools() : _narratorPlayer(playNarrator) {}

engine::Vec2 GTools::toWorldPoint(const engine::Node* node) const {
    if (!hasNode(node, "toWorldPoint"))
        return {};
    // A node's position is expressed in its parent's space, so the parent has to convert it; the
    // node's own conversion would count the position twice.
    const engine::Node* parent = node->getParent();
    return parent ? parent->convertToWorldSpace(node->getPosition()) : node->getPosition();
}

engine::Rect GTools::toWorldRect(const engine::Node* node) const {
    return hasNode(node, "toWorldRect") ? node->getBoundingBoxInWorld() : engine::Rect();
}

void GTools::setWidgetZOrder(engine::Node* root, const std::string& name, int z) {
    if (!hasNode(root, "setWidgetZOrder"))
        return;
    // The first match wins when several nodes share the name; with no match the tree stays as it
    // is and nothing is logged.
    if (engine::Node* widget = root->findNodeByName(name))
        widget->setLocalZOrder(z);
}

void GTools::layoutTop(engine::Node* node) {
    // Keeps the distance to the top edge: in a window 720 high, y 600 (40 below the design's top)
    // becomes 680. The result depends on the present position, so a second call in a window that
    // is not 640 high moves the node again.
    if (hasNode(node, "layoutTop"))
        node->setPositionY(windowSize().height - (DESIGN_H - node->getPositionY()));
}

// Positions are measured from the bottom left, so the distances to these two edges already hold in
// a window of any size.
void GTools::layoutBottom(engine::Node*) {}
void GTools::layoutLeft(engine::Node*) {}

void GTools::layoutRight(engine::Node* node) {
    // The same rule for the right edge: in a window 1136 wide, x 900 (60 from the design's edge)
    // becomes 1076. It also shifts the node again when repeated.
    if (hasNode(node, "layoutRight"))
        node->setPositionX(windowSize().width - (DESIGN_W - node->getPositionX()));
}

void GTools::layoutCenter(engine::Node* node) {
    if (hasNode(node, "layoutCenter"))
        node->setPosition(windowSize().width / 2, windowSize().height / 2);
}

void GTools::layoutScale(engine::Node* node) {
    layoutScaleX(node);
    layoutScaleY(node);
}

void GTools::layoutScaleX(engine::Node* node) {
    if (hasNode(node, "layoutScaleX"))
        node->setScaleX(node->getScaleX() * GAME_SCALE_X);
}

void GTools::layoutScaleY(engine::Node* node) {
    if (hasNode(node, "layoutScaleY"))
        node->setScaleY(node->getScaleY() * GAME_SCALE_Y);
}

void GTools::nodeReLayout(engine::Node* node) {
    if (!hasNode(node, "nodeReLayout"))
        return;
    applyLayoutCode(node, 15);
    applyLayoutCode(node, 16);
}

void GTools::applyLayoutCodes(engine::Node* node, std::initializer_list<int> codes) {
    if (!hasNode(node, "autoLayoutNode"))
        return;
    // Order matters, as each code works on the position the one before it left. The list {1, 0, 4}
    // applies code 1 only, because the 0 ends it.
    for (int code : codes) {
        if (code <= 0)
            return;
        applyLayoutCode(node, code);
    }
}

// Needs a node that is not null, since several cases use it directly; both callers that start a
// layout check it first.
void GTools::applyLayoutCode(engine::Node* node, int code) {
    engine::Size window = windowSize();
    switch (code) {
    case 1:
        layoutTop(node);
        break;
    case 2:
        layoutBottom(node);
        break;
    case 3:
        layoutLeft(node);
        break;
    case 4:
        layoutRight(node);
        break;
    case 5:
        layoutCenter(node);
        break;
    case 6:
        node->setPositionX(window.width / 2);
        break;
    case 7:
        node->setPositionY(window.height / 2);
        break;
    case 8:
        // Codes 8 to 11 combine a centring on one axis with an edge rule on the other. They go
        // back through applyLayoutCodes with codes below 8 only, so the recursion ends after one
        // level.
        applyLayoutCodes(node, {6, 1});
        break;
    case 9:
        applyLayoutCodes(node, {6, 2});
        break;
    case 10:
        applyLayoutCodes(node, {7, 3});
        break;
    case 11:
        applyLayoutCodes(node, {7, 4});
        break;
    case 12:
        layoutScale(node);
        break;
    case 13:
        layoutScaleX(node);
        break;
    case 14:
        layoutScaleY(node);
        break;
    case 15:
        node->setPosition(node->getPositionX() * GAME_SCALE_X, node->getPositionY() * GAME_SCALE_Y);
        break;
    case 16:
        node->setContentSize(
            {node->getContentSize().width * GAME_SCALE_X, node->getContentSize().height * GAME_SCALE_Y});
        break;
    default:
        break;
    }
}

engine::Color4B GTools::getSpriteColor4BByPixel(const engine::Image* image, const engine::Vec2& point) const {
    if (!image || image->isEmpty()) {
        engine::log("GTools::getSpriteColor4BByPixel: no image");
        return NO_PIXEL;
    }
    int column = pixelIndex(point.x);
    int row = pixelIndex(point.y);
    // The clamp in pixelIndex covers the lower bound, so only the upper one is tested here. In an
    // image 100 wide, x 100 reads the last column (99) and x 101 is refused.
    if (column >= image->getWidth() || row >= image->getHeight()) {
        engine::log("GTools::getSpriteColor4BByPixel: (%g, %g) lies outside the %d x %d image", point.x,
                    point.y, image->getWidth(), image->getHeight());
        return NO_PIXEL;
    }
    // Four bytes a pixel, rows packed without padding: in an image 10 wide, column 3 of row 2 is
    // pixel 23 and starts at byte 92. The cast comes first so that the product is computed in
    // std::size_t and not in int.
    const std::uint8_t* pixel =
        image->getData() + (static_cast<std::size_t>(row) * image->getWidth() + column) * 4;
    return {pixel[0], pixel[1], pixel[2], pixel[3]};
}

void GTools::showNativeAd(int type, bool) {
    engine::Size window = windowSize();
    // Half the window in device pixels, truncated: 960 design units at density 2 give 960 pixels.
    int halfW = static_cast<int>(window.width * 0.5 * GAME_DESTINY_X);
    int halfH = static_cast<int>(window.height * 0.5 * GAME_DESTINY_Y);
    KivSDK* sdk = KivSDK::getInstance();
    switch (type) {
    case 0:
        // The bottom half starts at halfH and the top half at 0, so y counts downward here, unlike
        // node positions.
        sdk->showNativeAdWithRect(WHOLE_EXTENT, halfH, WHOLE_EXTENT, halfH, 0);
        break;
    case 1:
        sdk->showNativeAdWithRect(WHOLE_EXTENT, 0, WHOLE_EXTENT, halfH, 0);
        break;
    case 2:
        sdk->showNativeAdWithRect(0, 0, halfW, WHOLE_EXTENT, 0);
        break;
    case 3:
        sdk->showNativeAdWithRect(halfW, 0, halfW, WHOLE_EXTENT, 0);
        break;
    default:
        break;
    }
}

void GTools::showNativeWithRect(const engine::Rect& rect) {
    DeviceRect pixels = toDevicePixels(rect);
    KivSDK::getInstance()->showNativeAdWithRect(pixels.x, pixels.y, pixels.width, pixels.height, 0);
}

void GTools::showOptAdWithRect(const engine::Rect& rect) {
    DeviceRect pixels = toDevicePixels(rect);
    KivSDK::getInstance()->showOptAD(pixels.x, pixels.y, pixels.width, pixels.height);
}

void GTools::endRandomPopAd() {
    _popAdTime = static_cast<int>(currentMachineTime());
    _popAdCount = 0;
}

int GTools::random(int a, int b) const {
    // The second argument is a count, not an upper bound: random(5, 3) gives 5, 6 or 7. The early
    // return also keeps the remainder below from dividing by zero.
    if (b <= 0) {
        engine::log("GTools::random: no values from %d to %d + %d - 1", a, a, b);
        return a;
    }
    return a + engine::random() % b;
}

std::vector<int> GTools::randomIndexFromList(const std::vector<int>& list, int count) const {
    const int size = static_cast<int>(list.size());
    // Asking for as many indices as the list has, or more, gives an empty result and not the whole
    // list, so callers must handle empty.
    if (count < 1 || count >= size)
        return {};
    std::vector<int> drawn;
    // Draws again whenever an index has already come up. This ends because count is smaller than
    // size, so an unused index is always left. The results are positions in the list, not its
    // values.
    while (static_cast<int>(drawn.size()) < count) {
        int index = engine::random() % size;
        if (findValueInList(drawn, index) < 0)
            drawn.push_back(index);
    }
    return drawn;
}

void GTools::playRandomNarrator(std::initializer_list<int> soundIds) {
    // The group must not be empty, as its size is the divisor; each group below passes at least
    // three ids.
    _narratorPlayer(soundIds.begin()[engine::random() % soundIds.size()]);
}

void GTools::playRandomStepFinishNarrator() {
    playRandomNarrator({1001, 1002, 1003, 1004, 1005});
}
void GTools::playRandomTerribleNarrator() {
    playRandomNarrator({1006, 1007, 1008});
}
void GTools::playRandomCleanUpNarrator() {
    playRandomNarrator({1010, 1011, 1012});
}
void GTools::playRandomModuleFinishNarrator() {
    playRandomNarrator({1014, 1015, 1016});
}
void GTools::playRandomModuleFixedSuccessNarrator() {
    playRandomNarrator({1017, 1018, 1019});
}

void GTools::setNarratorPlayer(NarratorPlayer player) {
    // Calling an empty std::function throws, so an empty argument is replaced by the default and
    // the member stays callable.
    _narratorPlayer = player ? std::move(player) : NarratorPlayer(playNarrator);
}

std::string GTools::currentTime() const {
    std::tm local = localNow();
    return engine::formatString("%02d/%02d", local.tm_hour, local.tm_min);
}

std::string GTools::intToTime(int seconds) const {
    // Whole hours are dropped: 3725 seconds are 62 minutes, less 60 for the hour, which gives
    // "2:05".
    int minutes = seconds / 60 - seconds / 3600 * 60;
    int rest = seconds % 60;
    return engine::formatString("%d:%s%d", minutes, rest <= 9 ? "0" : "", rest);
}

std::int64_t GTools::currentMachineTime() const {
    return static_cast<std::int64_t>(std::time(nullptr));
}

std::vector<std::string> GTools::split(const std::string& text, const std::string& separator) const {
    return kiv::KivUtils::splitText(text, separator);
}

std::string GTools::getStrInPatternString(const std::string& text, const std::string& pattern,
                                          int index) const {
    std::vector<std::string> pieces = split(text, pattern);
    // Splitting "a,b,c" at "," gives "b" for index 1 and empty text for index 3 or -1. An empty
    // piece looks the same as a missing one.
    return index >= 0 && index < static_cast<int>(pieces.size()) ? pieces[index] : std::string();
}

int GTools::findValueInList(const std::vector<int>& list, int value) const {
    auto found = std::find(list.begin(), list.end(), value);
    return found == list.end() ? -1 : static_cast<int>(found - list.begin());
}

bool GTools::addAnimation(const std::string& prefix, const std::string& name, int count) {
    std::vector<engine::SpriteFrame*> frames;
    // The count is exclusive: 5 asks for frames 01 to 04, and a count of 1 or less finds none. A
    // gap ends the sequence, so with 01, 02 and 04 present only two frames are used.
    for (int number = 1; number < count; ++number) {
        std::string frameName = engine::formatString("%s%02d.png", prefix.c_str(), number);
        engine::SpriteFrame* frame = engine::SpriteFrameCache::getInstance().getSpriteFrameByName(frameName);
        if (!frame)
            break;
        frames.push_back(frame);
    }
    // Returning before the cache is touched keeps an animation without frames from being stored
    // under the name.
    if (frames.empty()) {
        engine::log("GTools::addAnimation: no frame %s01.png for \"%s\"", prefix.c_str(), name.c_str());
        return false;
    }
    engine::AnimationCache::getInstance().addAnimation(
        engine::Animation::create(frames, ANIMATION_FRAME_DELAY), name);
    return true;
}

void GTools::removeAnimation(const std::string& name) {
    engine::AnimationCache::getInstance().removeAnimation(name);
}

void GTools::screenSplash() {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    // Between scenes there is nothing to attach the flash to, so it is dropped and not kept for
    // later.
    if (!scene) {
        engine::log("GTools::screenSplash: no running scene");
        return;
    }
    auto* splash = engine::ui::Layout::create();
    splash->setBackGroundColorType(engine::ui::Layout::BackGroundColorType::SOLID);
    splash->setBackGroundColor(engine::Color3B::WHITE);
    splash->setContentSize(windowSize());
    scene->addChild(splash, SPLASH_Z);
    // The removal comes last in the sequence, so the layer goes only once it has faded, and
    // repeated flashes do not pile up in the scene.
    splash->runAction(engine::Sequence::create(
        {engine::FadeOut::create(SPLASH_FADE_SECONDS), engine::RemoveSelf::create()}));
}
