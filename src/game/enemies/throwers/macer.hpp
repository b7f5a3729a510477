#pragma once

#include "game/enemies/base/regular_enemy.hpp"
#include "game/kit/enemy_kit.hpp"

namespace headlong {

class MacerBall;

/// A squat brute that stands its ground swinging a spiked ball on a chain round itself, in front of its body
/// and behind it. The swing quickens as a hero comes near; a warning shows, and at the end of the cycle it
/// lobs the ball at the hero and grows a new one. Frozen or beaten, it drops its chain and lets the ball fly.
class Macer final : public RegularEnemy<Macer> {
public:
    static constexpr EnemyOptions kEnemy{
        .gate = TickGate::WholeTick,
        .facing = Facing::None,
        .killInvincibility = std::nullopt,
        .ice = {.offset = {0, 0}, .scale = Vec2(1.25f), .frontOrder = std::nullopt},
        .death = DeathForm::Own,
        .reward = Reward::Shade};

    float shootTimer = 50;  ///< Ticks times `speed` into the throw cycle; the clock of its death throes.
    Array<Ref<HXChildSprite>> chainSprites;  ///< Innermost first; templates, replaced by copies as it begins.
    Ref<MacerBall> spikeballSprite;          ///< The template of its ball, then the ball that it swings.
    float shotVelocityX = 7;                 ///< Pixels per tick, of a ball thrown or let fly.
    float shotVelocityY = 6;
    float shotDuration = 120;  ///< Ticks before a thrown ball goes off.
    float speed = 1;           ///< Of the throw cycle.
    Asset<AudioClip> sfxShoot;

    static void Describe(Description<Macer>& type);

    void Begin() override;
    void Tick() override;
    void OnActivation() override;
    void OnDeactivation() override;

    void State_Default();

    /// Lets the swung ball fly as it is, if it shows, and is done with it.
    void Action_DetachSpikeball();
    void Action_Throw();
    /// Places the chain and the ball round it at the swing's phase.
    void Action_SwingSpikeball();

protected:
    void OnHit(DamageResult result) override;
    void DeathStep() override;

private:
    /// Of the turn of the swing, in [0, 1).
    float SwingPhase() const;
    Ref<MacerBall> LooseBall(float phase) const;
    void ShowBall(bool shown);
    bool HeroInReach() const;
    void RunThrowCycle(float phase);

    OwnedObjects owned;
};

}  // namespace headlong
