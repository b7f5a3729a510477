/*
 * Gathers bindings, arrow keys and touch gestures into the one record that menus read. A full
 * refresh polls the gestures first, then works out directions, buttons, pause, confirm and cancel,
 * in an order that matters because later fields build on earlier ones. Held directions repeat
 * through `autoTimer`, which persists between refreshes and which `ResetMenuInput` primes to hold
 * back the first press.
 */
#include "game/runtime/stage/menu_input.hpp"

#include <utility>

#include "engine/base/startup.hpp"
#include "engine/input/input.hpp"
#include "engine/scene/time.hpp"
#include "game/input/controls.hpp"
#include "game/input/touch/menu_gesture_input.hpp"
#include "game/runtime/stage/stage_time.hpp"

namespace headlong {
namespace {

constexpr float kRepeatTicks = 16;

std::int64_t refreshedInFrame = -1;

const OnStartup forgetMenuInput([] {
    StageMenuInput::menuInput = {};
    refreshedInFrame = -1;
});

/// One direction's fields of the record.
struct MenuDirection {
    bool& press;
    bool& hold;
    float& timer;

    // The press is decided before the timer advances, so a direction presses on the first update
    // it is held. With a `frame` of 1 the timer then runs from 1 to 16, wraps to 0 on the 16th
    // update, and the 17th presses again. Letting go zeroes the timer, so a new hold presses at
    // once.
    void Update(bool isHeld) const {
        hold = isHeld;
        press = isHeld && timer == 0;
        timer += StageTime::frame;
        if (!isHeld || timer >= kRepeatTicks) timer = 0;
    }
};

bool IsHeld(const KeyMapping& binding, KeyCode arrow, TouchInput& gesture) {
    // Read whatever else is held: that is when a swipe's pulse runs out.
    const bool isSwiped = gesture.getInput() != 0;
    return BindingRouter::GetButton(binding) || Input::Key(arrow).held || isSwiped;
}

// Opposite directions held together count as neither, which also zeroes both timers. Letting go of
// one then presses the other at the next update.
void UpdateOpposites(const MenuDirection& one, bool isOneHeld, const MenuDirection& other, bool isOtherHeld) {
    one.Update(isOneHeld && !isOtherHeld);
    other.Update(isOtherHeld && !isOneHeld);
}

void UpdateDirections(HXMenuInput& input) {
    const bool left = IsHeld(Controls::buttons.left, KeyCode::LeftArrow, MenuGestureInput::left);
    const bool right = IsHeld(Controls::buttons.right, KeyCode::RightArrow, MenuGestureInput::right);
    const bool up = IsHeld(Controls::buttons.up, KeyCode::UpArrow, MenuGestureInput::up);
    const bool down = IsHeld(Controls::buttons.down, KeyCode::DownArrow, MenuGestureInput::down);
    // These references are bound by position, so their order must match that of `autoTimer`.
    auto& [leftTimer, rightTimer, upTimer, downTimer] = input.autoTimer;
    UpdateOpposites({input.left, input.leftHold, leftTimer}, left, {input.right, input.rightHold, rightTimer},
                    right);
    UpdateOpposites({input.up, input.upHold, upTimer}, up, {input.down, input.downHold, downTimer}, down);
}

void UpdateButton(const KeyMapping& binding, bool& press, bool& hold) {
    press = BindingRouter::GetButtonDown(binding);
    hold = BindingRouter::GetButton(binding);
}

}  // namespace

// The pause-only path leaves the other fields as they were and does not mark the frame as
// refreshed, so a full refresh can still follow in the same frame.
void StageMenuInput::UpdateMenuInput(bool pauseButtonOnly) {
    if (pauseButtonOnly) {
        UpdatePause();
    } else if (std::exchange(refreshedInFrame, Time::frameCount) != Time::frameCount) {
        ProcessBindingRouter();
    }
}

void StageMenuInput::ProcessBindingRouter() {
    MenuGestureInput::Poll();
    UpdateDirections(menuInput);

    // A trigger or stick shows its press to one reader only, so cancelling passes it on to `attackPress`.
    const bool attackCancels = AttackCancelPressed();
    UpdateButton(Controls::buttons.jump, menuInput.jumpPress, menuInput.jumpHold);
    UpdateButton(Controls::buttons.attack, menuInput.attackPress, menuInput.attackHold);
    UpdateButton(Controls::buttons.special, menuInput.specialPress, menuInput.specialHold);
    UpdateButton(Controls::buttons.guard, menuInput.guardPress, menuInput.guardHold);
    menuInput.attackPress |= attackCancels;

    const bool isTapped = MenuGestureInput::confirm.getInputDown() != 0;
    // Must come before `confirm`, which reads this frame's `pause`.
    UpdatePause();
    menuInput.confirm =
        menuInput.jumpPress || isTapped || Input::Key(KeyCode::Return).pressed || menuInput.pause;
    menuInput.cancel = Input::Key(KeyCode::Escape).pressed || attackCancels;
}

void StageMenuInput::UpdatePause() {
    menuInput.pause = BindingRouter::GetButtonDown(Controls::buttons.pause);
    // If Return triggers the pause binding, `pause` and `confirm` are set but `menuPause` is not.
    menuInput.menuPause = menuInput.pause && !Input::Key(KeyCode::Return).pressed;
}

void StageMenuInput::ResetMenuInput() {
    menuInput.left = menuInput.right = menuInput.up = menuInput.down = false;
    menuInput.leftHold = menuInput.rightHold = menuInput.upHold = menuInput.downHold = false;
    // A timer that is not 0 suppresses the press. With a `frame` of 1, a direction still held
    // presses on the 16th update from here, while one that is let go returns to 0 and can press
    // afresh.
    menuInput.autoTimer.fill(1);
}

bool StageMenuInput::AttackCancelPressed() {
    for (int slot = 0; slot < KeyMapping::kSlotCount; ++slot) {
        const SharedInput input = Controls::buttons.attack->Item(slot);
        if (!dynamic_cast<const MouseInput*>(input.get()) && input->getInputDown() != 0) return true;
    }
    return false;
}

}  // namespace headlong
