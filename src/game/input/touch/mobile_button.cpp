/*
 * Passes an on-screen button's press and release on to the pause control or to the binding in
 * inputButton.
 */
#include "game/input/touch/mobile_button.hpp"

#include "engine/content/description.hpp"

namespace headlong {

DESCRIBE_CLASS(MobileButton, Component) {
    FIELDS(forcePause, inputButton);
}

void MobileButton::Press(bool pressed) {
    if (forcePause) {
        Controls::SetPausePressed(pressed);
    } else {
        Controls::SetMobileButton(inputButton, pressed);
    }
}

}  // namespace headlong
