#pragma once

#include "game/rivals/base/player_boss.hpp"

namespace headlong {

/// Sodaz, a travelling card sharp: she runs to and fro, throws fans of cards from the ground and from the top
/// of her jumps, and with a full meter crosses the yard in the air raining pairs of cards down. Each 25 of
/// damage makes her flinch. On the heroes' side she follows whom she is given and fights only with an enemy
/// near.
class PlayerBossSodaz final : public Rival<PlayerBossSodaz> {
public:
    static constexpr RivalOptions kRival{.wakesWhileClockStopped = true};
    static constexpr float kCardSpeed = 16;  ///< Pixels a tick.
    static constexpr float kDualCardSpeed = 20;
    static constexpr float kFanStep = 10;         ///< Degrees lower, each card of a fan.
    static constexpr float kStandingFanTop = 20;  ///< Degrees above her heading, of a standing fan's first.
    static constexpr float kCrossingSpeed = 7;    ///< Of the aerial special, at most.
    static constexpr float kCrossingTicks = 120;

    Asset<AnimatorController> cardAnimator;
    Asset<AnimatorController> dualCardAnimator;
    Asset<AudioClip> sfxThrowCard;
    Asset<AudioClip> sfxThrowDualCard;
    int cardAngle = 0;  ///< The next card's place in its fan.
    int targetDir = 1;  ///< Of the aerial crossing: 1 right, -1 left.

    static void Describe(Description<PlayerBossSodaz>& type);
    void CheckContent(const Node& where) const override;

    void State_Idle();
    void State_Running();
    void State_Jumping();
    void State_ThrowCards();
    void State_DualCrash();

    void Action_ThrowCard();
    void Action_ThrowDualCard();
    void Action_ResetCardAngle() { cardAngle = 0; }

protected:
    HXObjectState NextMove() override { return &PlayerBossSodaz::State_Running; }
    bool Pursues() const override { return state == &PlayerBossSodaz::State_Running; }
    void WhileGuarding() override { CheckBoundaries(); }

private:
    void StartThrow(const char* clip);
    /// After a fan: on again, or a pause.
    bool ChooseAfterTheFan();
    Vec2 HandPoint() const;
    void ThrowCard(const Asset<AnimatorController>& look, Vec2 velocity, HXDirection facing, float heading);
};

}  // namespace headlong
