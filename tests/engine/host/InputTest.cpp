// Window events become touches: the left mouse button is finger 0, touch-screen fingers take
// the ids after it, positions turn to pixels from the bottom left; a finished touch is gone in
// the next frame.
#include <gtest/gtest.h>

#include <SDL.h>

#include "host/Input.h"

namespace {

using Engine::Input;
using Engine::TouchPhase;

// Feeds hand-made events through SDL's real queue to a hidden 320 by 180 window, whose size the
// expected positions depend on.
class InputTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
        window = SDL_CreateWindow("input", 0, 0, 320, 180, SDL_WINDOW_HIDDEN);
        ASSERT_NE(window, nullptr) << SDL_GetError();
        SDL_PumpEvents();
        // Creating the window queues events of its own; they are dropped so that Update sees only
        // what the test pushes.
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        Input::ResetTouches();
    }
    void TearDown() override {
        Input::ResetTouches();
        // TearDown also runs when SetUp stopped early, so the window may still be null.
        if (window) SDL_DestroyWindow(window);
        SDL_Quit();
    }
    void Mouse(Uint32 type, int x, int y) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.windowID = SDL_GetWindowID(window);
            // A motion event carries the held buttons as a mask, while a button event names one
            // button.
            e.motion.state = SDL_BUTTON_LMASK;
            e.motion.x = x;
            e.motion.y = y;
        } else {
            e.button.windowID = SDL_GetWindowID(window);
            e.button.button = SDL_BUTTON_LEFT;
            e.button.x = x;
            e.button.y = y;
        }
        SDL_PushEvent(&e);
    }
    SDL_Window* window = nullptr;
};

TEST_F(InputTest, TheMouseIsFingerZeroFromPressToRelease) {
    Mouse(SDL_MOUSEBUTTONDOWN, 10, 20);
    Input::Update();
    ASSERT_EQ(Input::touchCount(), 1);
    auto t = Input::GetTouch(0);
    EXPECT_EQ(t.fingerId, 0);
    EXPECT_EQ(t.phase, TouchPhase::Began);
    EXPECT_FLOAT_EQ(t.position.x, 10);
    // SDL counts y from the top: 180 - 20 = 160 from the bottom.
    EXPECT_FLOAT_EQ(t.position.y, 160);
    // An Update with no new event turns Began into Stationary.
    Input::Update();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
    Mouse(SDL_MOUSEMOTION, 30, 20);
    Input::Update();
    t = Input::GetTouch(0);
    EXPECT_EQ(t.phase, TouchPhase::Moved);
    // The delta is measured from the last position: 30 - 10 = 20.
    EXPECT_FLOAT_EQ(t.deltaPosition.x, 20);
    Mouse(SDL_MOUSEBUTTONUP, 30, 40);
    Input::Update();
    t = Input::GetTouch(0);
    // Ended lasts for one Update and carries the release position; the next Update drops the
    // touch, and asking for it then throws.
    EXPECT_EQ(t.phase, TouchPhase::Ended);
    EXPECT_FLOAT_EQ(t.position.y, 140);
    Input::Update();
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_THROW(Input::GetTouch(0), std::exception);
}

TEST_F(InputTest, TouchScreenFingersFollowTheMouseAndInjectedTouchesMix) {
    SDL_Event e{};
    e.type = SDL_FINGERDOWN;
    e.tfinger.windowID = SDL_GetWindowID(window);
    // SDL's own id is not passed on: 77 becomes 1, the first id after the mouse's 0.
    e.tfinger.fingerId = 77;
    e.tfinger.x = 0.5f;
    e.tfinger.y = 0.25f;
    SDL_PushEvent(&e);
    Input::InjectTouch(3, TouchPhase::Began, {5, 5});
    Input::InjectTouch(3, TouchPhase::Began, {9, 9});  // already down: ignored
    Input::InjectTouch(4, TouchPhase::Ended, {1, 1});  // never down: ignored
    Input::Update();
    // Two of the four injected or pushed events are ignored, which leaves finger 3 and the screen
    // finger.
    ASSERT_EQ(Input::touchCount(), 2);
    // Touches queued by hand come before the window's events of the same frame.
    EXPECT_EQ(Input::GetTouch(0).fingerId, 3);
    // Still 5, not 9: the second Began did not move the touch.
    EXPECT_FLOAT_EQ(Input::GetTouch(0).position.x, 5);
    auto finger = Input::GetTouch(1);
    EXPECT_EQ(finger.fingerId, 1);
    // SDL gives finger positions as fractions of the window: 0.5 * 320 = 160, and 180 - 0.25 * 180
    // = 135.
    EXPECT_FLOAT_EQ(finger.position.x, 160);
    EXPECT_FLOAT_EQ(finger.position.y, 135);
}

}  // namespace
