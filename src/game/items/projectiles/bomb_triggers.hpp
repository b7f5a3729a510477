#pragma once

#include <functional>
#include <optional>
#include <span>

#include "game/runtime/collision/hx_hit_box.hpp"
#include "game/runtime/hx_base_object.hpp"

namespace headlong {

// clang-format off
/// What can set off a gliding bomb, in the order in which the bomb asks.
enum class BombTrigger {
    HXPlayer, BoostExplosion, Explosion, BigExplosion, SmallShockwave, VadodJumpDisc, DadazShield, DadazCube,
    RerirFreeze, ProjectileBasic, PHDrillRide,
};
// clang-format on

/// One attack, as a gliding bomb meets it.
struct BombAttack {
    HXHitBox box;  ///< A disabled one for an attack that does not count.
    bool cutsParachute = true;
    std::optional<float> sparkSpread = 20;  ///< Empty for no spark.
    bool* hitFlag = nullptr;                ///< The attacker's own, which contact raises.
    float* hitStun = nullptr;               ///< The attacker's own, which contact raises to a short stop.
};

struct BombTriggerEntry {
    BombTrigger order;
    const int* classID;
    std::function<BombAttack(HXBaseObject& attacker)> attackOf;

    static void Add(BombTriggerEntry entry);
    /// In order.
    static std::span<const BombTriggerEntry> All();
};

/// Has gliding bombs look out for each active `Attacker`. It stands in the attacker's own file:
///     const SetsOffBombs<DadazCube> trigger(BombTrigger::DadazCube, [](DadazCube& cube) {
///         return BombAttack{.box = cube.hbTouch, .sparkSpread = 10, .hitFlag = &cube.enemyCollision};
///     });
template <class Attacker>
struct SetsOffBombs {
    SetsOffBombs(BombTrigger order, BombAttack (*attackOf)(Attacker&)) {
        BombTriggerEntry::Add({order, &Attacker::classID, [attackOf](HXBaseObject& attacker) {
                                   return attackOf(static_cast<Attacker&>(attacker));
                               }});
    }
};

}  // namespace headlong
