/*
 * Checks how SDL events become the game's input: touches in world points, the back key, going to
 * background and foreground, resizing and quitting. Each test builds raw events with the small
 * helpers and passes them through `map` to one InputMapper, which remembers the held mouse button,
 * the fingers that are down and whether the window is minimised. The order of events within a test
 * therefore matters. Frame and design sizes live in the Director singleton, so the fixture saves
 * them and puts them back.
 */
#include "Desktop/InputMapper.h"

#include "Scene/Director.h"

#include <gtest/gtest.h>

namespace {

using engine::TouchEventCode;
using Kind = DesktopInput::Kind;

// A 480 x 320 point window on a 960 x 640 pixel drawable (a high-density screen), with a design
// space of 480 x 320 so a frame pixel is half a design unit.
class InputMapperTest : public ::testing::Test {
protected:
    void SetUp() override {
        director->setFrameSize({960, 640});
        director->setDesignResolutionSize({480, 320});
    }
    void TearDown() override {
        director->setFrameSize(savedFrame);
        director->setDesignResolutionSize(savedDesign);
    }

    // SDL_Event is a union whose members all begin with the type, so setting it through `button`
    // also sets event.type. The other fields stay zero.
    static SDL_Event mouseButton(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT) {
        SDL_Event event{};
        event.button.type = type;
        event.button.button = button;
        event.button.x = x;
        event.button.y = y;
        return event;
    }
    static SDL_Event mouseMotion(int x, int y) {
        SDL_Event event{};
        event.motion.type = SDL_MOUSEMOTION;
        event.motion.x = x;
        event.motion.y = y;
        return event;
    }
    // x and y are fractions of the window from 0 to 1, not points as for the mouse. The default
    // device is an ordinary one, distinct from SDL_MOUSE_TOUCHID.
    static SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y, SDL_TouchID device = 7) {
        SDL_Event event{};
        event.tfinger.type = type;
        event.tfinger.touchId = device;
        event.tfinger.fingerId = id;
        event.tfinger.x = x;
        event.tfinger.y = y;
        return event;
    }
    static SDL_Event key(Uint32 type, SDL_Keycode sym, Uint8 repeat = 0) {
        SDL_Event event{};
        event.key.type = type;
        event.key.keysym.sym = sym;
        event.key.repeat = repeat;
        return event;
    }
    static SDL_Event window(SDL_WindowEventID id) {
        SDL_Event event{};
        event.window.type = SDL_WINDOWEVENT;
        event.window.event = id;
        return event;
    }

    DesktopInput map(const SDL_Event& event) { return mapper.map(event, view); }

    // ASSERT_EQ leaves only this helper, not the calling test; it keeps the touch fields from
    // being compared when the input is no touch.
    static void expectTouch(const DesktopInput& input, TouchEventCode code, int id, engine::Vec2 world) {
        ASSERT_EQ(input.kind, Kind::TOUCH);
        EXPECT_EQ(input.touchCode, code);
        EXPECT_EQ(input.touchId, id);
        EXPECT_FLOAT_EQ(input.worldPoint.x, world.x);
        EXPECT_FLOAT_EQ(input.worldPoint.y, world.y);
    }

    // Members are initialised in the order they are declared, so `director` has to stay above the
    // two saved sizes that read from it. They are read before SetUp changes them.
    engine::Director* director = engine::Director::getInstance();
    engine::Size savedFrame = director->getFrameSize();
    engine::Size savedDesign = director->getDesignResolutionSize();
    // Window size in points, then drawable size in pixels: each point is two pixels across.
    ViewMetrics view{{480, 320}, {960, 640}};
    InputMapper mapper;
};

TEST_F(InputMapperTest, LeftButtonPressDragReleaseIsTouchZeroInWorldPoints) {
    // Window point (120, 80) is pixel (240, 160), world (120, 320 - 80).
    expectTouch(map(mouseButton(SDL_MOUSEBUTTONDOWN, 120, 80)), TouchEventCode::BEGAN, 0, {120, 240});
    // The window's y runs down and the world's y runs up: the top right corner (480, 0) is world
    // (480, 320), and the bottom left (0, 320) below is world (0, 0).
    expectTouch(map(mouseMotion(480, 0)), TouchEventCode::MOVED, 0, {480, 320});
    expectTouch(map(mouseButton(SDL_MOUSEBUTTONUP, 0, 320)), TouchEventCode::ENDED, 0, {0, 0});
}

TEST_F(InputMapperTest, MouseIgnoredOutsideALeftButtonTouch) {
    EXPECT_EQ(map(mouseMotion(10, 10)).kind, Kind::NONE) << "hovering is no touch";
    EXPECT_EQ(map(mouseButton(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_BUTTON_RIGHT)).kind, Kind::NONE);
    EXPECT_EQ(map(mouseButton(SDL_MOUSEBUTTONUP, 10, 10)).kind, Kind::NONE) << "release without press";
    // This press is accepted and starts the touch; the next one must not begin it a second time.
    map(mouseButton(SDL_MOUSEBUTTONDOWN, 10, 10));
    EXPECT_EQ(map(mouseButton(SDL_MOUSEBUTTONDOWN, 10, 10)).kind, Kind::NONE) << "a second press";
}

// SDL can report one finger also as a mouse, and a mouse also as a finger, marking such copies
// with special ids. If they were let through, one press would arrive as two touches.
TEST_F(InputMapperTest, MouseEventsMadeUpFromFingersAreDropped) {
    SDL_Event press = mouseButton(SDL_MOUSEBUTTONDOWN, 10, 10);
    press.button.which = SDL_TOUCH_MOUSEID;
    EXPECT_EQ(map(press).kind, Kind::NONE);
    SDL_Event fromMouse = finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f, SDL_MOUSE_TOUCHID);
    EXPECT_EQ(map(fromMouse).kind, Kind::NONE);
}

TEST_F(InputMapperTest, FingersTakeTheSmallestFreeIdAndKeepItUntilLifted) {
    // Fractions of the window: (0.25, 0.5) is pixel (240, 320), world (120, 160).
    expectTouch(map(finger(SDL_FINGERDOWN, 900, 0.25f, 0.5f)), TouchEventCode::BEGAN, 1, {120, 160});
    expectTouch(map(finger(SDL_FINGERDOWN, 901, 1.0f, 0.0f)), TouchEventCode::BEGAN, 2, {480, 320});
    expectTouch(map(finger(SDL_FINGERMOTION, 900, 0.0f, 1.0f)), TouchEventCode::MOVED, 1, {0, 0});
    expectTouch(map(finger(SDL_FINGERUP, 900, 0.0f, 1.0f)), TouchEventCode::ENDED, 1, {0, 0});
    // Lifting finger 900 freed id 1, so 902 gets it although 901 is still down; 901 keeps id 2.
    expectTouch(map(finger(SDL_FINGERDOWN, 902, 0.5f, 0.5f)), TouchEventCode::BEGAN, 1, {240, 160});
    expectTouch(map(finger(SDL_FINGERMOTION, 901, 0.5f, 0.5f)), TouchEventCode::MOVED, 2, {240, 160});
}

// Finger ids are unique only within one device, so a touch is recognised by device and finger
// together.
TEST_F(InputMapperTest, SameFingerIdOnAnotherDeviceIsAnotherTouch) {
    expectTouch(map(finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f, 7)), TouchEventCode::BEGAN, 1, {240, 160});
    expectTouch(map(finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f, 8)), TouchEventCode::BEGAN, 2, {240, 160});
}

TEST_F(InputMapperTest, UnknownFingersAndRepeatedDownsAreDropped) {
    EXPECT_EQ(map(finger(SDL_FINGERMOTION, 5, 0.5f, 0.5f)).kind, Kind::NONE);
    EXPECT_EQ(map(finger(SDL_FINGERUP, 5, 0.5f, 0.5f)).kind, Kind::NONE);
    // The first down is taken; a second one for a finger already down must not use up another id.
    map(finger(SDL_FINGERDOWN, 5, 0.5f, 0.5f));
    EXPECT_EQ(map(finger(SDL_FINGERDOWN, 5, 0.5f, 0.5f)).kind, Kind::NONE);
}

// Runs the same checks for each key listed in the INSTANTIATE_TEST_SUITE_P below.
class BackKeyTest : public InputMapperTest, public ::testing::WithParamInterface<SDL_Keycode> {};

TEST_P(BackKeyTest, PressAndReleaseAreTheBackKey) {
    DesktopInput press = map(key(SDL_KEYDOWN, GetParam()));
    ASSERT_EQ(press.kind, Kind::KEY);
    EXPECT_EQ(press.key, engine::KeyCode::BACK);
    EXPECT_TRUE(press.pressed);
    // SDL marks the repeats of a held key with a nonzero `repeat`; passing them on would go back
    // several times for one press.
    EXPECT_EQ(map(key(SDL_KEYDOWN, GetParam(), 1)).kind, Kind::NONE) << "a held key repeats nothing";
    DesktopInput release = map(key(SDL_KEYUP, GetParam()));
    ASSERT_EQ(release.kind, Kind::KEY);
    EXPECT_FALSE(release.pressed);
}

INSTANTIATE_TEST_SUITE_P(Keys, BackKeyTest, ::testing::Values(SDLK_ESCAPE, SDLK_BACKSPACE, SDLK_AC_BACK));

TEST_F(InputMapperTest, OtherKeysAreNotMapped) {
    EXPECT_EQ(map(key(SDL_KEYDOWN, SDLK_RETURN)).kind, Kind::NONE);
    EXPECT_EQ(map(key(SDL_KEYDOWN, SDLK_a)).kind, Kind::NONE);
}

TEST_F(InputMapperTest, MinimiseAndRestoreAreBackgroundAndForegroundOnce) {
    // Restoring counts only after a minimise. Here nothing was minimised yet, so the game must not
    // be told that it came back.
    EXPECT_EQ(map(window(SDL_WINDOWEVENT_RESTORED)).kind, Kind::NONE) << "restored from maximised";
    EXPECT_EQ(map(window(SDL_WINDOWEVENT_MINIMIZED)).kind, Kind::BACKGROUND);
    EXPECT_EQ(map(window(SDL_WINDOWEVENT_MINIMIZED)).kind, Kind::NONE);
    EXPECT_EQ(map(window(SDL_WINDOWEVENT_RESTORED)).kind, Kind::FOREGROUND);
    EXPECT_EQ(map(window(SDL_WINDOWEVENT_RESTORED)).kind, Kind::NONE);
    // Minimised again, so that the maximise event alone has to bring the game to the foreground.
    map(window(SDL_WINDOWEVENT_MINIMIZED));
    EXPECT_EQ(map(window(SDL_WINDOWEVENT_MAXIMIZED)).kind, Kind::FOREGROUND) << "restored into maximised";
}

TEST_F(InputMapperTest, ClosingAndResizingTheWindow) {
    EXPECT_EQ(map(window(SDL_WINDOWEVENT_CLOSE)).kind, Kind::QUIT);
    EXPECT_EQ(map(window(SDL_WINDOWEVENT_SIZE_CHANGED)).kind, Kind::RESIZED);
    // SDL_QUIT asks the whole program to end, while the close event above concerns one window;
    // both must lead to the same result.
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    EXPECT_EQ(map(quit).kind, Kind::QUIT);
}

} // namespace
