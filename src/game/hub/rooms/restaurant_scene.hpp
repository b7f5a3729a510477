#pragma once

#include "engine/base/array.hpp"
#include "engine/math/vector.hpp"
#include "engine/scene/component.hpp"
#include "game/runtime/hx_object_state.hpp"

namespace headlong {

class HXBaseObject;
class HXHubNPC;
class HXPlayer;

/// A seat at a table in a hub. The screen fades, the table is laid (some objects appear and others go), the
/// hero sits down and a hub character talks to them; once the talk is over the hero may go, and with
/// `revertOnEnd` a second fade clears the table again. Its object must be named "RestaurantScene".
class RestaurantScene final : public Component {
public:
    static constexpr std::string_view kObjectName = "RestaurantScene";
    static constexpr float kFadeSpeed = 0.025f;  ///< Of alpha per tick.
    static constexpr float kSeatTicks = 36;      ///< Unscaled, until the screen is dark.
    static constexpr float kSettleTicks = 40;    ///< Unscaled, seated before the talk starts.
    static constexpr float kClearTicks = 40;     ///< Unscaled, behind the last fade.

    HXObjectState state;
    Vec2 playerOffset;  ///< The seat, from this object.
    Ref<HXHubNPC> targetNPC;
    Array<Ref<HXBaseObject>> showObjects;  ///< While the hero sits.
    Array<Ref<HXBaseObject>> hideObjects;
    bool revertOnEnd = false;  ///< Fade again and put the objects back after the talk.
    float eventTimer = 0;      ///< Unscaled ticks in the current state.
    Ref<HXPlayer> targetPlayer;

    static void Describe(Description<RestaurantScene>& type);

    void Begin() override;
    void Tick() override;

    void Activate();
    void Done();

    void State_Default() {}
    void State_FadeIn();
    void State_StartScene();
    void State_Dialog();
    void State_FadeOut();

private:
    void Seat(HXPlayer& player) const;
};

/// Starts the scene's table talk the moment it starts itself, then goes: switching one on, or placing one,
/// sits the hero down.
class RestaurantSceneActivator final : public Component {
public:
    void Begin() override;
};

}  // namespace headlong
