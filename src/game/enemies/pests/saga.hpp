#pragma once

#include "game/enemies/base/regular_enemy.hpp"

namespace headlong {

class Collider;
class HXPlayer;
class SpriteRenderer;

/// A fat, toothy plant-pod that lives in a hole. On the stage's shared cycle it rises out, stays up a while
/// and sinks back. A hero who touches it while it is up is swallowed: hidden, held rolled up where it stands,
/// and only able to make it wobble, until it sinks and spits the hero out rolling. Beating it frees the hero
/// at once and releases three crystals.
class Saga final : public RegularEnemy<Saga> {
public:
    static constexpr EnemyOptions kEnemy{.gate = TickGate::AfterRegistration,
                                         .facing = Facing::None,
                                         .startsSwitchedOff = true,
                                         .flashMaterial = HXResources::MATERIAL_LOWFLASH,
                                         .killInvincibility = std::nullopt,
                                         .death = DeathForm::Own,
                                         .reward = Reward::None};
    /// Harmless: it swallows and holds a hero, but never hurts one.
    static constexpr EnemyTraits kTraits{.harmless = true};
    static constexpr float kCycle = 180;  ///< Ticks, of the stage's platform timer.
    static constexpr float kRisesAt = 75;
    static constexpr float kHidesAt = 150;
    static constexpr float kSunkAt = 155;  ///< Its "Hide" clip has until the cycle's end to play through.
    static constexpr float kWobble = 4;    ///< Pixels, of each jolt that a held hero gives it.
    static constexpr float kTrapShake = 20;

    float displayOffset = 0;       ///< Ticks added to the shared cycle, so that neighbours rise out of step.
    bool alwaysSolid = false;      ///< It keeps its placed look and does nothing at all.
    bool noSoundLayering = false;  ///< Its clips' sounds play on the channel that never stacks.

    Ref<HXPlayer> targetPlayer;  ///< The hero that it holds.
    Vec2 start;                  ///< Where it holds a hero, and rests.
    Vec2 moveOffset;             ///< Of its wobble, from `start`.
    bool playerCheck = false;    ///< It has tried to swallow a hero in this appearance.
    Ref<SpriteRenderer> spriteRenderer;
    Ref<Collider> boxCollider;

    static void Describe(Description<Saga>& type);

    void Begin() override;

    void State_Default();
    /// Only a block of ice in front, and a hero held is let go.
    void State_Frozen();
    /// Bursts on its first tick, leaving nothing.
    void State_DeathImmediate();

    /// Spits out the hero that it holds, rolling.
    void DismountPlayer();
    /// Frees its hero, first if asked, and bursts on its next tick without a reward: for a scene that must
    /// clear the way at once.
    void Action_RequestStateDeathImmediate(bool dismountPlayerImmediately = true);
    void Action_PlaySound(Asset<AudioClip> sfx);
    void Action_ReleaseCrystals();

protected:
    void OnHit(DamageResult result) override;
    void DeathStep() override;
    void ShapeDebris(Debris& piece, int sprite) override;

private:
    float Phase() const;
    void Sink(float phase);
    void Rise();
    void Show(bool shown);
    void Swallow();
    void Hold();
};

}  // namespace headlong
