#pragma once

#include "game/enemies/base/regular_enemy.hpp"
#include "game/runtime/collision/hx_hit_box.hpp"

namespace headlong {

/// One small flying drill of a swarm. It does not move by itself: its owner places it, turns it and sends it
/// out (`State_Fly`), and it grinds whoever it touches. Shot down, it falls, breaks and parks itself off the
/// stage, whole again, for its owner to send out once more.
class BurroSwarmer final : public RegularEnemy<BurroSwarmer> {
public:
    static constexpr EnemyOptions kEnemy{
        .flashMaterial = HXResources::MATERIAL_LOWFLASH,
        .resetsSensors = true,
        .deathMeetsEveryCollider = true,
        .reward = Reward::None,
        .ignoresFreeze = true,
    };
    /// As its owner sends it out, for the sweep of every enemy.
    static void SendOut(EnemyBase& enemy);
    /// Harmless: it only grinds where its owner flies it.
    static constexpr EnemyTraits kTraits{.harmless = true, .sendOut = &BurroSwarmer::SendOut};
    static constexpr float kParkedX = -999;
    static constexpr float kDamage = 0.5f;  ///< Petals.
    static constexpr float kGrindWindow =
        55;  ///< Ticks of a hurt player's invincibility left, at most which it grinds on.
    static constexpr float kKnockback = 4;

    HXHitBox hbTouch;       ///< What hurts.
    bool multiHit = false;  ///< It keeps grinding a player whom it has just hurt.

    float startHealth = 0;

    static void Describe(Description<BurroSwarmer>& type);

    void Begin() override;

    /// Parked: it waits, whole, for its owner.
    void State_Default() { health = startHealth; }
    void State_Fly();

private:
    void EndDeath() override;
};

}  // namespace headlong
