#pragma once

#include "game/enemies/base/regular_enemy.hpp"

namespace headlong {

struct AnimatorController;

/// A fixed flame thrower whose nozzle points two ways along one axis. While it is in view it puffs smoke
/// from either end as a warning, then throws flames from the two ends by turns. Beaten, it blows out in
/// smoke and stays, a burnt-out wreck.
class Torcher final : public RegularEnemy<Torcher> {
public:
    static constexpr EnemyOptions kEnemy{.gate = TickGate::AfterRegistration,
                                         .flashesParts = true,
                                         .killInvincibility = {},
                                         .killAnimation = "KO",
                                         .blockSound = true,
                                         .ice = {.offset = {0, 22}, .frontOrder = 5},
                                         .death = DeathForm::BlastOut,
                                         .debrisShakes = true,
                                         .blast = {.smoke = true}};
    static constexpr EnemyTraits kTraits{.outlasting = true};
    static constexpr float kWarnAt = 70;   ///< Ticks in view before the warning puffs.
    static constexpr float kFireAt = 90;   ///< Ticks in view before it throws fire.
    static constexpr float kFlameAt = 20;  ///< Ticks into throwing.
    static constexpr float kThrowTicks = 65;
    static constexpr float kHeldCount = 55;  ///< Out of view: it warns 15 ticks after coming back.
    static constexpr float kPuffEvery = 3;   ///< Ticks between puffs, and between flames.

    Ref<Object> cannon;  ///< The nozzle, from which puffs and flames are measured.
    Asset<AnimatorController> projectileAnimator;
    float shotVelocityX = 6;            ///< Pixels per tick of its flames; its puffs drift at half that.
    Array<Asset<AudioClip>> sfxBlasts;  ///< Its blasts as it blows out, one of the first two each.
    Asset<AudioClip> sfxShoot;

    float shootTimer = 60;  ///< Ticks.
    bool hasShot = false;
    float shotAngle = 0;  ///< Degrees: the way the next puff or flame goes; it flips after each one.

    static void Describe(Description<Torcher>& type);
    void CheckContent(const Node& where) const override;

    void Begin() override;

    void State_Default();
    void State_Shooting();
    /// The wreck, for the rest of the stage.
    void State_Inactive();

protected:
    void OnHit(DamageResult result) override;
    Asset<AudioClip> BlastSound() override;
    void EndDeath() override;

private:
    Vec2 Nozzle() const;
    void Puff();
    void Flame();
};

}  // namespace headlong
