#pragma once

#include "game/enemies/base/regular_enemy.hpp"

namespace headlong {

struct AnimatorController;
class BossWeakpoint;

/// A rooted skull-pod that spits bouncing balls of poison gas as its clip bids. Its health is held by a
/// weak point, the bulb at its top, whose hits it feels and whose flash it shares.
class Bonespitter final : public RegularEnemy<Bonespitter> {
public:
    static constexpr EnemyOptions kEnemy{.gate = TickGate::WholeTick,
                                         .flashesParts = true,
                                         .death = DeathForm::BlastOut,
                                         .blast = {.lift = 64, .stopsAnimator = true}};
    static constexpr float kGasSpeed = 4;  ///< Pixels per tick, along each axis.
    static constexpr int kGasRebounds = 10;
    static constexpr float kMouthBelow = 32;  ///< Pixels under the weak point.
    static constexpr float kMouthReach = 32;  ///< Pixels ahead of that, the way it faces.

    Asset<AnimatorController> projectileAnimator;
    Ref<BossWeakpoint> weakpoint;
    Asset<AudioClip> sfxGas;
    Asset<AudioClip> sfxGasHit;

    static void Describe(Description<Bonespitter>& type);

    void State_Default();

    void FaceTarget();
    void Action_Warning();
    void Action_PoisonGas();

    /// Its body flashes exactly while the weak point does, in every state: the flash that its own hits or
    /// its blasts start is replaced.
    void ShaderUpdate() override;

protected:
    void EndDeath() override;
};

}  // namespace headlong
