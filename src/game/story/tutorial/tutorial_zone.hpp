#pragma once

#include "engine/base/enum.hpp"
#include "engine/math/vector.hpp"
#include "engine/scene/component.hpp"
#include "game/runtime/step_order.hpp"

namespace headlong {

class HXPlayer;
class TutorialManager;

/// What a tutorial zone waits for the player to do inside it.
enum class PlayerStates {
    VADOD_HASBIKE,     ///< Riding the motorbike.
    VADOD_BIKERECALL,  ///< Leaping off the motorbike, rolling.
    VADOD_NOBIKE,      ///< On foot.
    DADAZ_REFLECT,     ///< A shot of the player's side is flying somewhere.
    RERIR_FREEZE,      ///< A turret is frozen somewhere.
    RERIR_FOCUS,       ///< Focused.
    ZERIV_BOOST,       ///< Boosting.
};
DESCRIBE_ENUM(PlayerStates, VADOD_HASBIKE, VADOD_BIKERECALL, VADOD_NOBIKE, DADAZ_REFLECT, RERIR_FREEZE,
              RERIR_FOCUS, ZERIV_BOOST)

/// A rectangle of a tutorial stage that sets a lesson flag while a player inside it does what the lesson
/// asks.
class TutorialZone final : public Component {
public:
    static constexpr int kTickOrder = TickOrder::kGimmicks;

    Vec2 range;  ///< Width and height, about the object.
    int barrierFlag = 0;
    Ref<TutorialManager> tutMan;
    PlayerStates requiredState = PlayerStates::VADOD_HASBIKE;
    Ref<HXPlayer> targetPlayer;

    static void Describe(Description<TutorialZone>& type);

    void Begin() override;
    void Tick() override;

    /// Strictly inside: a player on the edge is outside.
    bool Contains(Vec2 point) const;
    bool ConditionHolds(const HXPlayer& player) const;
};

}  // namespace headlong
