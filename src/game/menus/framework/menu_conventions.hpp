#pragma once

#include <string>
#include <string_view>

#include "engine/math/vector.hpp"
#include "engine/scene/object.hpp"
#include "game/hud/hx_screen_transition.hpp"

namespace headlong {

// What every front-end menu does alike: its frame, its clocks, how it slides, opens a menu in its place,
// and leaves the scene.

/// What a menu counts its timers by, in ticks of 1/60 s.
enum class MenuClock {
    SCALED,    ///< `HXStage::deltaTime`, which follows the game's speed.
    UNSCALED,  ///< `HXStage::frame`, which runs on while the stage is paused or slowed.
};
float TicksOf(MenuClock clock);

/// The start of a menu's frame. It refreshes the shared menu input, unless the paused stage does that
/// itself or the menu is waiting for a sub-menu, which does it. True when the menu may run its state:
/// once the stage has registered its objects.
bool MenuStep(bool waitingForSubMenu = false);

/// A copy of a menu's template, opened in place of the menu, which keeps it and waits until it has
/// destroyed itself. Empty for an empty template.
Ref<Object> OpenSubMenu(const Ref<Object>& menuTemplate);

/// What a menu that took another's place does as it closes: it opens `sourceMenu` again, or, without one,
/// switches the paused stage's pause menu back on at its start. A menu that opened it and waits for it to
/// go, as the main menu does, takes over by itself.
void HandBack(const Ref<Object>& sourceMenu);

/// Where a menu's own y rests while it is open, and where it slides to when it goes.
inline constexpr float kMenuOpenY = 0;
inline constexpr float kMenuAwayUp = 360;
inline constexpr float kMenuAwayDown = -360;

/// Covers 1/k of the way from the object's local x and y to `target`, keeping its z.
void EaseLocal(Object& object, Vec2 target, float k);
/// The same for y alone.
void EaseLocalY(Object& object, float target, float k);

/// Turns each "<br>" of a text written in content into a line break.
void ReplaceLineBreaks(std::string& text);

/// Starts a transition of the scene's "Screen Transition", in black. An empty scene stays in the scene.
void StartTransition(HXTransitionTypes type, float speed, std::string_view scene = {});

/// How a menu leaves the scene.
struct SceneExit {
    HXTransitionTypes type = HXTransitionTypes::WIPE;
    float speed = HXScreenTransition::kWipeSpeed;
    std::string_view scene;  ///< "Quit" ends the program.
    int menuToLoad = 0;      ///< What the menus of the next scene open.
};
/// The transition, the menu that the next scene opens, and SFX_NEXT.
void LeaveScene(const SceneExit& exit);

}  // namespace headlong
