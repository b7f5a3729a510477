#pragma once

#include "game/enemies/base/regular_enemy.hpp"

namespace headlong {

struct AnimatorController;

/// A round flier that hovers about where it was placed: it sweeps from side to side, drifts slowly up and
/// down and bobs, and while it is near the view it drops bursts of water shots straight down. Beaten, it
/// falls spinning, breaks apart with a shake and leaves a ghost.
class Hellpo final : public RegularEnemy<Hellpo> {
public:
    static constexpr EnemyOptions kEnemy{.gate = TickGate::AfterRegistration,
                                         .flashesParts = true,
                                         .killAnimation = "KO",
                                         .ice = {.offset = {0, 0}, .frontOrder = {}},
                                         .reward = Reward::Shade,
                                         .debrisShakes = true};
    /// Met as high as it flies: it drifts 40 up and down and bobs 8 over that.
    static constexpr EnemyTraits kTraits{.above = 120};
    static constexpr float kFirstBurst = 30;  ///< Ticks of patrol before its first burst.
    static constexpr float kBurstRest = 60;   ///< Ticks in view between bursts.
    static constexpr float kBobSpeed = 4;     ///< Degrees per tick: a bob every 90 ticks.
    static constexpr float kBobHeight = 8;    ///< Pixels either way.
    static constexpr float kMuzzleBelow = 16;

    float patrolWidth = 0;    ///< Pixels to either side of where it was placed.
    float patrolHeight = 0;   ///< Pixels above and below it, of the middle of its bob.
    float patrolSpeedX = 0;   ///< Degrees of its sweep per tick.
    float patrolSpeedY = 0;   ///< Pixels per tick.
    float patrolOffsetX = 0;  ///< Degrees, in [0, 360): where its sweep starts.
    float patrolOffsetY = 0;  ///< Degrees, in [0, 360): where its bob starts.
    Asset<AnimatorController> projectileAnimator;
    float shotVelocityY = -10;  ///< Pixels per tick.
    int shotsPerCycle = 3;
    float shotFrequency = 20;  ///< Ticks between the shots of a burst.
    Asset<AudioClip> sfxShoot;
    Asset<AudioClip> sfxProjectileHit;

    Vec2 start;
    float actualY = 0;  ///< The middle of its bob.
    /// Before a burst, ticks in view until it; during one, counts up from minus `shotFrequency` to the next
    /// shot.
    float shootTimer = kFirstBurst;
    int shotsLeft = 0;

    static void Describe(Description<Hellpo>& type);
    void CheckContent(const Node& where) const override;

    void Begin() override;

    void State_Default();
    void State_Shooting();

private:
    void Levitate();
    void Shoot();
    void TurnAtTheEndsOfItsDrift();
};

}  // namespace headlong
