/*
 * Sends SDL events through the device layer and reads the result from the game's bindings, so the
 * path from platform to action is tested as one. Each test queues events and calls Frame, which
 * polls them into the engine's input and then steps the game. Keys, a virtual controller and
 * several fingers are covered, along with what must be let go when focus, pad or finger is lost.
 */
#include "engine/platform/devices.hpp"

#include <SDL.h>

#include "engine/input/input.hpp"
#include "engine/platform/display.hpp"
#include "game/input/controls.hpp"
#include "support/engine_test.hpp"

namespace headlong {
namespace {

/// The whole way from the platform's events to the game's bindings.
class RealDevices : public EngineTest {
protected:
    // SDL drops joystick events while no window of the program has focus, and a test window may
    // have none.
    RealDevices() { SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1"); }

    void Frame() {
        // Polling comes first so that the step sees the queued events; the other way round they
        // would arrive a frame late.
        devices.Poll();
        Step();
    }

    // SDL_PushEvent returns 1 only if the event was queued; 0 means that a filter dropped it.
    static void Push(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError(); }

    static void PushKey(Uint32 type, SDL_Keycode key) {
        SDL_Event event{.type = type};
        event.key.keysym.sym = key;
        Push(event);
    }

    static void PushFinger(Uint32 type, SDL_FingerID finger, Vec2 screenPoint) {
        SDL_Event event{.type = type};
        event.tfinger.fingerId = finger;
        event.tfinger.x = screenPoint.x / static_cast<float>(Display::Width());
        // SDL gives finger positions as fractions from the top left, while screen points here
        // count upwards from the bottom, so y is turned over.
        event.tfinger.y = 1 - screenPoint.y / static_cast<float>(Display::Height());
        Push(event);
    }

    static float Horizontal() { return BindingRouter::GetAxis(Controls::axes.horizontal); }

    Devices devices;
};

TEST_F(RealDevices, KeysReachTheBindingsUntilTheWindowLosesFocus) {
    PushKey(SDL_KEYDOWN, SDLK_z);
    PushKey(SDL_KEYDOWN, SDLK_LEFT);
    Frame();
    EXPECT_TRUE(BindingRouter::GetButtonDown(Controls::buttons.jump));
    EXPECT_EQ(Horizontal(), -1);

    PushKey(SDL_KEYUP, SDLK_z);
    Frame();
    EXPECT_TRUE(BindingRouter::GetButtonUp(Controls::buttons.jump));

    SDL_Event focusLost{.type = SDL_WINDOWEVENT};
    focusLost.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    Push(focusLost);
    Frame();
    // The left arrow never got its key-up event. Losing focus has to release it, or the hero would
    // run on.
    EXPECT_EQ(Horizontal(), 0);
}

TEST_F(RealDevices, AControllerWorksFromBeingPluggedInUntilItIsPulledOut) {
    // Takes in controllers that are really plugged in, so that the counts below are relative to
    // them.
    Frame();
    const int padsBefore = Input::ConnectedPadCount();
    const int device = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                                 SDL_CONTROLLER_BUTTON_MAX, 0);
    ASSERT_GE(device, 0) << SDL_GetError();
    Frame();
    ASSERT_EQ(Input::ConnectedPadCount(), padsBefore + 1);
    // SDL finds a joystick by its id only once it has been opened, so the frame above must come
    // first.
    SDL_Joystick* pad = SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(device));

    SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_A, 1);
    SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_DPAD_UP, 1);
    SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_LEFTX, SDL_JOYSTICK_AXIS_MAX);
    Frame();
    EXPECT_TRUE(BindingRouter::GetButtonDown(Controls::buttons.jump));
    EXPECT_EQ(BindingRouter::GetAxis(Controls::axes.vertical), 1);
    EXPECT_EQ(Horizontal(), 1);

    SDL_JoystickDetachVirtual(device);
    Frame();
    EXPECT_EQ(Input::ConnectedPadCount(), padsBefore);
    EXPECT_FALSE(BindingRouter::GetButton(Controls::buttons.jump));
    EXPECT_EQ(Horizontal(), 0);
}

TEST_F(RealDevices, TwoFingersRunAndJumpAtOnce) {
    constexpr Vec2 kStickCentre{168, 152};
    constexpr Vec2 kJumpButton{1176, 100};
    LoadObjects("- template: MobileCanvas");
    PushFinger(SDL_FINGERDOWN, 1, kJumpButton);
    PushFinger(SDL_FINGERUP, 1, kJumpButton);
    Frame();
    EXPECT_FALSE(BindingRouter::GetButtonDown(Controls::buttons.jump)) << "the first touch only shows them";
    // Gives the controls time to fade in before they are used.
    StepSeconds(0.3f);

    PushFinger(SDL_FINGERDOWN, 2, kStickCentre);
    // Far beyond the stick's edge, yet the axis reads no more than 1.
    PushFinger(SDL_FINGERMOTION, 2, kStickCentre + Vec2(400, 0));
    PushFinger(SDL_FINGERDOWN, 3, kJumpButton);
    Frame();
    EXPECT_TRUE(BindingRouter::GetButtonDown(Controls::buttons.jump));
    EXPECT_EQ(Horizontal(), 1);

    PushFinger(SDL_FINGERUP, 2, kStickCentre);
    Frame();
    // Lifting finger 2 ends the run alone; finger 3 still holds its button.
    EXPECT_TRUE(BindingRouter::GetButton(Controls::buttons.jump));
    EXPECT_EQ(Horizontal(), 0);
}

}  // namespace
}  // namespace headlong
