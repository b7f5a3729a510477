/*
 * Turns bindings into the player's input record on each unlocked call of ReadInput. It first
 * brings back held directions that were cancelled before, then reads the bindings against them,
 * then cancels one or both of two opposite directions. That order keeps a cancelled key from
 * counting as newly pressed while it stays down.
 */
#include "engine/input/input.hpp"
#include "engine/input/key_code.hpp"
#include "game/input/binding_router.hpp"
#include "game/input/controls.hpp"
#include "game/input/key_mapping.hpp"
#include "game/player/hx_player.hpp"
#include "game/runtime/hx_player_input.hpp"
#include "game/save/hx_powerup.hpp"

namespace headlong {
namespace {

/// One direction of the record.
struct Way {
    // References into the record, so writing through a Way changes the input itself.
    bool& held;
    bool& pressed;
    bool& suppressed;

    void Read(bool isOn) const {
        // Needs the previous held, so it is compared before being overwritten.
        pressed = isOn && !held;
        held = isOn;
    }
    void Cancel() const {
        held = pressed = false;
        // Marks the key as still down, though held now says otherwise.
        suppressed = true;
    }
};

/// Of two opposite directions held together, the newer wins. `favoured` wins a tie, or neither if it is null.
void Resolve(const Way& one, const Way& other, const Way* favoured) {
    if (!one.held || !other.held) {
        one.suppressed = other.suppressed = false;
    } else if (one.pressed && other.pressed) {
        if (favoured != &one) one.Cancel();
        if (favoured != &other) other.Cancel();
    } else if (one.pressed || other.pressed) {
        (one.pressed ? other : one).Cancel();
    } else {
        // Nothing is new, so the earlier verdict stands. Left held, then right pressed: left is
        // cancelled and stays off here until right is let go, when it returns without a new press.
        one.held = !one.suppressed;
        other.held = !other.suppressed;
    }
}

struct Ways {
    explicit Ways(HXPlayerInput& input)
        : up{input.up, input.upPress, input.upSocdSuppressed},
          down{input.down, input.downPress, input.downSocdSuppressed},
          left{input.left, input.leftPress, input.leftSocdSuppressed},
          right{input.right, input.rightPress, input.rightSocdSuppressed} {}

    Way up, down, left, right;
};

void ReadButton(const KeyMapping& button, bool& press, bool& hold) {
    press = BindingRouter::GetButtonDown(button);
    hold = BindingRouter::GetButton(button);
}

}  // namespace

void HXPlayer::ReadInput(HXPlayerInput::SameFramePressResolution sameFrameResolutionHorizontal) {
    // While locked the record stays as LockInput left it.
    if (lockedInput) return;
    RestoreSOCDInput();
    ProcessBindingRouter();
    ProcessSOCDInput(sameFrameResolutionHorizontal);
}

void HXPlayer::RestoreSOCDInput() {
    const Ways ways(input);
    for (const Way& way : {ways.up, ways.down, ways.left, ways.right}) way.held |= way.suppressed;
}

void HXPlayer::ProcessBindingRouter() {
    const float mirror = IsPowerupActive(HXPowerup::MIRROR_LENS) ? -1 : 1;
    const float horizontal = BindingRouter::GetAxis(Controls::axes.horizontal) * mirror;
    const float vertical = BindingRouter::GetAxis(Controls::axes.vertical);
    const float threshold = BindingRouter::joystickThreshold();
    const Ways ways(input);
    ways.right.Read(horizontal > threshold);
    ways.left.Read(horizontal < -threshold);
    ways.up.Read(vertical > threshold);
    ways.down.Read(vertical < -threshold);

    ReadButton(Controls::buttons.jump, input.jumpPress, input.jumpHold);
    ReadButton(Controls::buttons.attack, input.attackPress, input.attackHold);
    ReadButton(Controls::buttons.special, input.specialPress, input.specialHold);
    ReadButton(Controls::buttons.guard, input.guardPress, input.guardHold);
    input.confirm = input.jumpPress || BindingRouter::GetButtonDown(Controls::buttons.pause);
    input.cancel = input.attackPress || Input::Key(KeyCode::Escape).held;
}

void HXPlayer::ProcessSOCDInput(HXPlayerInput::SameFramePressResolution sameFrameResolutionHorizontal) {
    const Ways ways(input);
    // Sideways, the direction the player faces wins when both are pressed in the same tick, unless
    // the caller asks for neither.
    const Way* ahead = direction == FACING_RIGHT ? &ways.right : &ways.left;
    const bool isNeutral =
        sameFrameResolutionHorizontal == HXPlayerInput::SameFramePressResolution::Neutralize;
    Resolve(ways.left, ways.right, isNeutral ? nullptr : ahead);
    Resolve(ways.up, ways.down, nullptr);
}

void HXPlayer::LockInput(bool locked) {
    lockedInput = locked;
    if (!locked) return;
    // Clears everything but the suppressed flags. With two opposite keys held through a lock, the
    // one that had lost is restored as held and the other reads as a new press, so the same one
    // wins again.
    input = {.upSocdSuppressed = input.upSocdSuppressed,
             .downSocdSuppressed = input.downSocdSuppressed,
             .leftSocdSuppressed = input.leftSocdSuppressed,
             .rightSocdSuppressed = input.rightSocdSuppressed};
}

}  // namespace headlong
