#pragma once

#include <array>

namespace headlong {

/// What menus read in place of the bindings. A held direction is pressed again every 16 ticks.
struct HXMenuInput {
    std::array<float, 4> autoTimer{};  ///< Left, right, up and down.
    bool up = false, down = false, left = false, right = false;
    bool upHold = false, downHold = false, leftHold = false, rightHold = false;
    bool jumpPress = false, jumpHold = false;
    bool attackPress = false, attackHold = false;
    bool specialPress = false, specialHold = false;
    bool guardPress = false, guardHold = false;
    bool confirm = false;
    bool cancel = false;
    bool pause = false;  ///< The pause binding, Return among its keys: what pauses a running stage.
    /// The pause button as a menu reads it: by any key of the binding but Return, which confirms in a menu.
    /// The pad's Start and Escape (`cancel`) leave a pause menu; Return chooses.
    bool menuPause = false;
};

/// The one record of menu controls. Part of `HXStage`.
struct StageMenuInput {
    static inline HXMenuInput menuInput;

    /// The stage does this while it is paused; a menu that runs unpaused does it itself, with false.
    /// However many menus ask, the whole record is refreshed only once in a frame.
    static void UpdateMenuInput(bool pauseButtonOnly);

    /// So that a direction held while a menu opens does not move its cursor at once.
    static void ResetMenuInput();

    /// Attack on anything but the mouse, since a click is also a tap that confirms.
    static bool AttackCancelPressed();

private:
    static void ProcessBindingRouter();
    static void UpdatePause();
};

}  // namespace headlong
