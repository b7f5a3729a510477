/*
 * Copies the stick's lean into the horizontal and vertical mobile controls on each tick; a tick
 * without a stick writes nothing.
 */
#include "game/input/touch/mobile_joystick_input.hpp"

#include "engine/content/description.hpp"
#include "game/input/controls.hpp"
#include "game/input/touch/on_screen_joystick.hpp"

namespace headlong {

DESCRIBE_CLASS(MobileJoystickInput, Component) {
    FIELDS(joystick);
}

void MobileJoystickInput::Create() {
    if (!joystick) joystick = object->Get<OnScreenJoystick>();
}

void MobileJoystickInput::Tick() {
    if (!joystick) return;
    Controls::SetMobileHorizontal(joystick->Horizontal());
    Controls::SetMobileVertical(joystick->Vertical());
}

void MobileJoystickInput::WhenDisabled() {
    // No tick follows to overwrite the last lean, so it is zeroed here.
    Controls::SetMobileHorizontal(0);
    Controls::SetMobileVertical(0);
}

}  // namespace headlong
