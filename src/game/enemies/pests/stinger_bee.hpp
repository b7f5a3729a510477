#pragma once

#include <optional>

#include "game/enemies/base/regular_enemy.hpp"
#include "game/runtime/collision/hx_hit_box.hpp"

namespace headlong {

class SpriteRenderer;
class Warning;

/// A striped bee with a long stinger. It patrols back and forth about its post, climbs to hover high over a
/// hero who comes near, then winds up and stoops at the hero stinger first, climbs back and starts over.
/// Bosses throw them out in numbers: a thrown bee takes its post where its throw comes to rest.
class StingerBee final : public RegularEnemy<StingerBee> {
public:
    static constexpr int kPoolSize = 32;
    static constexpr EnemyOptions kEnemy{.resetsSensors = true,
                                         .killAnimation = "Dive",
                                         .deathMeetsEveryCollider = true,
                                         .reward = Reward::None,
                                         .burstBlasts = false};
    /// It dives only at a hero below, and less than 160 pixels to either side.
    static constexpr EnemyTraits kTraits{.above = 150, .ahead = 120};
    static constexpr float kPatrolTicks = 50;  ///< Of each stretch of flight, before it hovers a while.
    static constexpr float kHoverEnd = 90;
    static constexpr float kSightRange = 160;  ///< Pixels to either side, within which it goes for a hero.
    static constexpr float kHoverHeight =
        220;  ///< Pixels above the hero that it eases towards, inside the view.
    static constexpr float kWindUpTicks = 35;
    static constexpr float kStoopTicks = 40;  ///< At most: the terrain ends it sooner.
    static constexpr float kStingDamage = 0.5f;
    static constexpr float kRetreatTicks = 100;
    static constexpr float kStandingHero = 80;  ///< Pixels over the floor, of a standing hero of any build.

    float flyRange = 0;  ///< Pixels to either side of its post that it patrols.
    HXHitBox hbAttack;   ///< The stinger, which hurts as it stoops.
    Asset<AudioClip> sfxDive;

    Vec2 start;  ///< Its post; (0, 0) until a thrown bee has come to rest.
    /// A sign lies on the floor where its stoop comes down through a leaping or a standing hero's height,
    /// from its wind-up until the stoop ends: a boss that throws bees among its signed weather says so of
    /// each.
    bool signsItsStoop = false;
    /// Its thrower keeps it in its hover for now: it winds up no new stoop, as while the boss's other weather
    /// lies signed on the floor and the way out of that sign must stay clear.
    bool holdsItsStoop = false;
    Ref<SpriteRenderer> spriteRenderer;

    static void Describe(Description<StingerBee>& type);

    void Create() override;
    void Begin() override;
    /// A bee handed out from the pool starts whole, braking from the throw that its spawner gives it.
    void ObjectCreated() override;

    void State_Spawn();
    void State_Default();
    void State_Dive();
    void State_Dive2();
    void State_Dive3();
    /// Sent away, as when its boss is beaten: it flies off at `flight` for its whole retreat, then goes back
    /// to the pool.
    void SendAway(Vec2 flight);
    void State_Retreat();

protected:
    void BreakApart() override {}
    void EndDeath() override;

private:
    void Patrol();
    void GoForTheHero();
    void SignTheStoop();

    float fullHealth = 1;
    bool climbingBack = false;  ///< From a dive, until it is braked to a hover.
    Ref<Warning> stoopSign;
    std::optional<Vec2> stoopStretch;  ///< Of the floor that this dive's sign spans, from left to right.
    float stoopFloor = 0;
};

}  // namespace headlong
