#pragma once

#include <concepts>
#include <functional>
#include <optional>
#include <span>

#include "game/runtime/collision/hx_collision.hpp"
#include "game/runtime/collision/hx_hit_box.hpp"
#include "game/runtime/hx_base_object.hpp"
#include "game/runtime/stage/stage_registry.hpp"

namespace headlong {

// clang-format off
/// What breaks the things that break at a touch, in the order in which they ask.
enum class Breaker {
    HXPlayer, BoostExplosion, Explosion, BigExplosion, SmallShockwave, VadodJumpDisc, DadazShield, DadazCube,
    RerirFreeze, MacerBall, ProjectileBasic, PHDrillRide, PlayerZEV2000,
};
// clang-format on

/// What is struck. An attacker may break some of them only, or strike them differently.
enum class BreakTarget {
    ItemBox,      ///< A glass box of items.
    GlidingBomb,  ///< Its bomb, and its parachute.
    Wall,         ///< A breakable block or wall.
};

/// One attack, as a thing that breaks meets it.
struct Blow {
    HXHitBox box;  ///< A disabled one for an attack that does not count.
    /// Who is credited: a player, a boss, or nobody. Empty for a blast, which leaves the credit as it was.
    std::optional<Ref<HXBaseObject>> credit;
    std::optional<float> sparkSpread = 20;  ///< Empty for no spark.
    bool* hitFlag = nullptr;                ///< The attacker's own, which contact raises.
    float* hitStun = nullptr;               ///< The attacker's own, which contact raises to `stunTicks`.
    float stunTicks = 4;
    bool cutsParachute = true;  ///< It also cuts a gliding bomb's parachute.

    /// Whether it meets `box` of `struck`. If so, its stun, its flag and its spark land, the spark a third of
    /// the way from `struck` to the attacker.
    bool Lands(HXBaseObject& attacker, const HXBaseObject& struck, const HXHitBox& box,
               OverlapOptions options = {}) const;
};

struct BreakerEntry {
    Breaker order;
    const int* classID;
    std::function<Blow(HXBaseObject& attacker, BreakTarget target)> blowOf;

    static void Add(BreakerEntry entry);
    /// In order.
    static std::span<const BreakerEntry> All();
};

/// Has the things that break at a touch look out for each active `Attacker`. It stands in the attacker's own
/// file, and says once what the attacker strikes with, whom it credits and what a hit does to it:
///     const Breaks<DadazCube> breaks(Breaker::DadazCube, [](DadazCube& cube, BreakTarget) {
///         return Blow{.box = cube.hbTouch, .credit = cube.parentObject, .sparkSpread = 10,
///                     .hitFlag = &cube.enemyCollision};
///     });
/// A blow with a disabled box passes that target by.
template <class Attacker>
struct Breaks {
    template <std::invocable<Attacker&, BreakTarget> BlowOf>
    Breaks(Breaker order, BlowOf blowOf) {
        BreakerEntry::Add({order, &Attacker::classID, [blowOf](HXBaseObject& attacker, BreakTarget target) {
                               return std::invoke(blowOf, static_cast<Attacker&>(attacker), target);
                           }});
    }
};

/// Puts `visit(attacker, blow)` to each active attacker that strikes `target`, in the order of `Breaker`, and
/// stops as soon as it returns true. Returns whether it did.
template <std::invocable<HXBaseObject&, const Blow&> Visit>
bool ForEachBlow(BreakTarget target, Visit&& visit) {
    for (const BreakerEntry& entry : BreakerEntry::All()) {
        for (HXBaseObject& attacker : StageRegistry::ForEach(*entry.classID)) {
            const Blow blow = entry.blowOf(attacker, target);
            if (blow.box.enabled && std::invoke(visit, attacker, blow)) return true;
        }
    }
    return false;
}

}  // namespace headlong
