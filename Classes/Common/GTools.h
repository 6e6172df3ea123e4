#pragma once

#include "Base/Types.h"

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <type_traits>
#include <vector>

namespace engine {
class Image;
class Node;
} // namespace engine

// The game's toolbox: world points and rectangles of nodes, z-order by name, placement by layout
// codes, pixel colours, narrator lines, native-ad placement, a bounded random number, frame
// animations and the screen flash.
// W x H below is the window size in design units, read anew on every call. A missing node, image
// or widget is logged and skipped, never a crash. Created on first use, never destroyed; engine
// thread only.
class GTools {
public:
    using NarratorPlayer = std::function<void(int soundId)>;

    static GTools* getInstance();

    // --- geometry
    // The node's position in world space, through its parent; a node without a parent is taken to
    // stand in world space already.
    engine::Vec2 toWorldPoint(const engine::Node* node) const;
    // The axis-aligned box of the node's content under its node-to-world transform; zeros for null.
    engine::Rect toWorldRect(const engine::Node* node) const;
    // Sets the local z of the first node of that name under the root (the root included).
    void setWidgetZOrder(engine::Node* root, const std::string& name, int z);

    // --- layout against the 960 x 640 design
    void layoutTop(engine::Node* node);    // y = H - (640 - y)
    void layoutBottom(engine::Node* node); // y unchanged
    void layoutLeft(engine::Node* node);   // x unchanged
    void layoutRight(engine::Node* node);  // x = W - (960 - x)
    void layoutCenter(engine::Node* node); // (W/2, H/2)
    void layoutScale(engine::Node* node);  // scale times (GAME_SCALE_X, GAME_SCALE_Y)
    void layoutScaleX(engine::Node* node);
    void layoutScaleY(engine::Node* node);
    // Position and content size times (GAME_SCALE_X, GAME_SCALE_Y).
    void nodeReLayout(engine::Node* node);
    void adjustLayoutPostion(engine::Node*) {}
    // Applies layout codes 1 to 16 in order; a code of 0 or less ends the list, one above 16 is
    // skipped. The list also ends with the arguments, so a forgotten 0 is harmless.
    template <typename... Codes> void autoLayoutNode(engine::Node* node, Codes... codes) {
        static_assert((std::is_convertible_v<Codes, int> && ...), "layout codes are integers");
        applyLayoutCodes(node, {static_cast<int>(codes)...});
    }

    // --- pixels
    // The RGBA bytes of the pixel at column int(x) - 1 and row int(y) - 1 (each at least 0), rows in
    // the image's own order (top-down). Transparent black, logged, for a missing image or a point
    // outside it.
    engine::Color4B getSpriteColor4BByPixel(const engine::Image* image, const engine::Vec2& point) const;

    // --- native ads on the host, in device pixels
    // Type 0 bottom half, 1 top half, 2 left half, 3 right half; other types ask for nothing.
    void showNativeAd(int type, bool flag);
    // The rectangle in design units.
    void showNativeWithRect(const engine::Rect& rect);
    void showOptAdWithRect(const engine::Rect& rect);
    bool canShowRandomPopAd() const { return true; }
    void endRandomPopAd();

    // --- chance: a + rand() % b, so a .. a + b - 1; b of 0 or less gives a (logged).
    int random(int a, int b) const;
    // `count` different indices into the list in the order drawn; empty unless 1 <= count < size.
    std::vector<int> randomIndexFromList(const std::vector<int>& list, int count) const;

    // --- narrator lines: one sound of each group, neither remembered nor looped
    void playRandomStepFinishNarrator();
    void playRandomTerribleNarrator();
    void playRandomCleanUpNarrator();
    void playRandomModuleFinishNarrator();
    void playRandomModuleFixedSuccessNarrator();
    // Where narrator lines are played; empty restores the default.
    void setNarratorPlayer(NarratorPlayer player);

    // --- text, time and lists
    // Local time as "hh/mm".
    std::string currentTime() const;
    // Minutes within the hour, ":", seconds with a leading "0" up to 9: 125 gives "2:05".
    std::string intToTime(int seconds) const;
    std::int64_t currentMachineTime() const;
    // The pieces between separators, empty ones included; the text's end closes the last piece.
    // An empty separator gives the whole text as one piece.
    std::vector<std::string> split(const std::string& text, const std::string& separator) const;
    // Piece `index` of split(text, pattern), or empty text when there is no such piece.
    std::string getStrInPatternString(const std::string& text, const std::string& pattern, int index) const;
    // Index of the first element equal to value, or -1.
    int findValueInList(const std::vector<int>& list, int value) const;

    // --- animations and effects
    // Frames "<prefix>01.png", "<prefix>02.png", ... below `count` from the sprite-frame cache, up to
    // the first missing one, as a once-played animation of 0.1 s a frame cached under `name`. False,
    // logged, when not even the first frame is there.
    bool addAnimation(const std::string& prefix, const std::string& name, int count);
    void removeAnimation(const std::string& name);
    // A white full-window flash over the running scene that fades out in 0.5 s and removes itself.
    void screenSplash();

private:
    GTools();

    void applyLayoutCodes(engine::Node* node, std::initializer_list<int> codes);
    void applyLayoutCode(engine::Node* node, int code);
    void playRandomNarrator(std::initializer_list<int> soundIds);

    NarratorPlayer _narratorPlayer;
    int _popAdTime = 0;
    int _popAdCount = 0;
};
