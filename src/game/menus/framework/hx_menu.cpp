/*
 * Samples named axes and buttons on each tick and keeps the result in a static `menuInput`.
 * Directions pass through `Repeat`, which turns a held axis into spaced presses, while confirm and
 * cancel each take either of two buttons.
 */
#include "game/menus/framework/hx_menu.hpp"

#include "engine/base/startup.hpp"
#include "engine/content/description.hpp"
#include "engine/input/input.hpp"
#include "game/save/hx_save_manager.hpp"

namespace headlong {
namespace {

const OnStartup resetMenu([] {
    HXMenu::currentMenu = nullptr;
    HXMenu::deltaTime = 1;
    HXMenu::frameTime = 1.0f / 60;
    HXMenu::menuInput = {};
});

/// Counts rendered frames, not time: a held direction presses on its first frame and every 16th after.
void Repeat(bool isHeld, bool& press, float& timer) {
    if (!isHeld) {
        press = false;
        timer = 0;
        return;
    }
    // Tested before the timer advances, or the first frame would not press. Frame 1 sees 0 and
    // presses, frame 16 brings the timer to 16 and back to 0, and frame 17 presses again.
    press = timer == 0;
    timer += 1;
    if (timer >= HXMenu::kRepeatFrames) timer = 0;
}

bool WentDown(std::string_view button) {
    return Input::NamedButton(button).pressed;
}

}  // namespace

REGISTER_CLASS(HXMenu, Component);

void HXMenu::Begin() {
    currentMenu = this;
    deltaTime = 1;
    frameTime = 1.0f / 60;
    // With the timers at 0, a direction already held when the scene opens presses on the first
    // update.
    menuInput.autoTimer.fill(0);
    HXSaveManager::SetTargetFPS();
}

void HXMenu::UpdateMenuInput() {
    auto& [leftTimer, rightTimer, upTimer, downTimer] = menuInput.autoTimer;
    const float horizontal = Input::NamedAxis("Horizontal");
    Repeat(horizontal < -kAxisThreshold, menuInput.left, leftTimer);
    Repeat(horizontal > kAxisThreshold, menuInput.right, rightTimer);
    const float vertical = Input::NamedAxis("Vertical");
    Repeat(vertical > kAxisThreshold, menuInput.up, upTimer);
    Repeat(vertical < -kAxisThreshold, menuInput.down, downTimer);
    menuInput.confirm = WentDown("Confirm") || WentDown("Jump");
    menuInput.cancel = WentDown("Cancel") || WentDown("Attack 1");
}

}  // namespace headlong
