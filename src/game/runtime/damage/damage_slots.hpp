#pragma once

#include <functional>
#include <span>

#include "game/runtime/boss_character_id.hpp"
#include "game/runtime/damage/hit.hpp"

namespace headlong {

class HXBaseObject;

// clang-format off
/// The kinds of attacker, in the order in which an enemy asks them. The first that connects decides the frame.
enum class DamageSlot {
    RerirFreeze, BigExplosion, JumpDiscWarpImpact, HXPlayer, PlayerBosses, Assist, BoostExplosion,
    BoostFireball, VadodJumpDisc, DadazCube, DadazShield, RerirIceWall, ProjectileBasic, ProjectileRocket,
    TitanHomingMissile, PellerBomb, ZLBalloonBlock, ChargeBeam, SwordTrooper, AquaTrooper, DezurOriru,
    Traumagotcha, ZLBaseballFlyer, PHDrillRide, BubblorbiterOrb, AcidBall, ASCannonLaser, HamsterBall,
    RocketSled, RGSnowball, PlayerZEV2000, BFFProjectile, BFFMicroMissile, SmallShockwave,
};
// clang-format on

/// Where a class stands among those that share the slots `PlayerBosses` and `Assist`: the shadow double
/// first, then each by the character it shows, so that a new rival or assist takes its place with nothing
/// added here.
enum class SlotRank : int { Shadow = -1 };
constexpr SlotRank RankOf(BossCharacterID character) {
    return static_cast<SlotRank>(static_cast<int>(character));
}

struct DamageCheckEntry {
    DamageSlot slot;
    SlotRank rank;
    const int* classID;
    std::function<DamageResult(HXBaseEnemy& enemy, HXBaseObject& attacker)> check;

    static void Add(DamageCheckEntry entry);
    /// In order. An empty slot has no entry.
    static std::span<const DamageCheckEntry> All();
};

/// Has every enemy put `check` to each active `Attacker`. It stands in the attacker's own file:
///     const FillsDamageSlot<PellerBomb> check(DamageSlot::PellerBomb, DamageCheck_PellerBomb);
template <class Attacker>
struct FillsDamageSlot {
    template <std::invocable<HXBaseEnemy&, Attacker&> Check>
    FillsDamageSlot(DamageSlot slot, Check check, SlotRank rank = {}) {
        DamageCheckEntry::Add(
            {slot, rank, &Attacker::classID, [check](HXBaseEnemy& enemy, HXBaseObject& attacker) {
                 return std::invoke(check, enemy, static_cast<Attacker&>(attacker));
             }});
    }
};

}  // namespace headlong
