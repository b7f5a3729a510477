#pragma once

#include "engine/base/array.hpp"
#include "engine/scene/component.hpp"
#include "game/runtime/hx_object_state.hpp"

namespace headlong {

class MenuCursor;
class MenuOption;

/// What a knock-out in the arena opens instead of the game over: try the challenge again from the start, or
/// leave for where it was chosen. It slides in while the stage stands paused, so it counts unscaled ticks.
class ArenaRetryMenu final : public Component {
public:
    static constexpr int kRetry = 0;
    static constexpr int kLeave = 1;

    HXObjectState state;
    Ref<MenuCursor> cursor;
    Array<Ref<MenuOption>> menuOptions;  ///< Retry, then leave.
    int menuSelection = kRetry;
    int buttonCount = 0;
    float genericTimer = 0;  ///< Unscaled ticks.

    static void Describe(Description<ArenaRetryMenu>& type);
    void CheckContent(const Node& where) const override;

    void Begin() override;
    void Tick() override;

    void State_Main();
    void State_Transition();

    void UpdateMenuPosition();
    void ResetMenuPosition();

private:
    void Choose();
    static std::string_view WayOut();
};

}  // namespace headlong
