#pragma once

#include <optional>

#include "engine/base/asset.hpp"
#include "engine/base/ref.hpp"
#include "engine/math/vector.hpp"
#include "game/save/hx_character_id.hpp"
#include "game/save/hx_powerup.hpp"

namespace headlong {

class AudioClip;
class HXBaseEnemy;
struct HXHitBox;

/// What came of an attack. It tests as false when nothing did.
enum DamageResult { NO_DAMAGE, DAMAGED, KILLED, BLOCKED, FROZEN };

/// Which of an enemy's boxes an attack touches. It tests as false for neither.
enum Contact { NO_CONTACT, ON_WEAKPOINT, ON_BLOCK_BOX };

struct ContactOptions {
    bool canBeBlocked = true;
    const HXHitBox* blockedBox = nullptr;  ///< The attacker's box for the block test, if it is another.
    bool hitsIceBlock = false;             ///< All of a frozen enemy's ice counts as its weak point.
};

enum class DamageHitSfx { None, Light, Medium, Heavy, Deep, Boss };

/// What a killing blow adds to the height of its knockback.
inline constexpr float kDeathLift = 4.5f;

/// Where a spark shows: part of the way from the enemy to whatever hit it, and scattered.
struct SparkPlacement {
    std::optional<Vec2> source;
    float fractionToSource = 1.0f / 3;
    float randomRange = 10;

    Vec2 PointFrom(Vec2 centre) const;
};

/// The lingering damage that a player with the element burst adds to a hit.
struct ElementDrain {
    float attackPower;
    HXCharacterID character;

    /// Empty without a player or the powerup.
    template <class Player>
    static std::optional<ElementDrain> By(const Ref<Player>& player) {
        if (!player || !player->IsPowerupActive(HXPowerup::ELEMENT_BURST)) return std::nullopt;
        return ElementDrain{player->attackPower, player->characterID};
    }
};

/// One attacker's row of values for `HXBaseEnemy::TakeHit`.
struct Hit {
    Vec2 from;  ///< The attacker's position.

    float damage = 0;                     ///< Before the enemy's multiplier.
    std::optional<float> reportedDamage;  ///< What the enemy is told it has received, if that differs.
    bool isFlat = false;                  ///< No multiplier, and only the health takes note.
    std::optional<float> freezeTime;      ///< An enemy that can be frozen is, through either box, and unhurt.

    float invincibility = 0;                  ///< Ticks.
    std::optional<float> blockInvincibility;  ///< If that differs.

    Vec2 knockback;              ///< Of a kill.
    float lift = kDeathLift;     ///< Added to its height.
    std::optional<float> spin;   ///< Degrees per tick, at least 8. By default from the knockback.
    bool spinsByFacing = false;  ///< Otherwise always clockwise.
    bool startsDeathFall = true;

    bool earnsFirstHitBonus = false;
    bool keepsFirstHitAdvantage = false;
    std::optional<ElementDrain> drain;
    bool endsPacifism = false;
    bool HXBaseEnemy::*finishBadge = nullptr;

    float sparkWeight = 2;  ///< How many times nearer the spark is to the enemy than to the attacker.
    float sparkSpread = 10;
    std::optional<float> blockSparkSpread;  ///< If that differs.
    bool sparksOnlyOnKill = false;

    // For an enemy that survives.
    std::optional<int> hitSfx;  ///< An `SFX_` id, which cuts off the last hit's sound.
    Asset<AudioClip> sfxClip;   ///< This overlaps other sounds.
};

/// Damage that needs no contact, for `HXBaseEnemy::ApplyDamageDirectly`. The multiplier does not apply.
struct DirectDamage {
    float damage = 0;
    std::optional<std::string_view> faction;  ///< Without one it hurts any side.
    float attackEnemyInvTime = 0;
    bool ignoreInvincibility = false;
    float invincibilityToDealDamageLimit = 0;  ///< Up to this much invincibility is no protection.
    Vec2 attackKnockback;
    DamageHitSfx hxAudioHitSfx = DamageHitSfx::None;
    std::optional<SparkPlacement> spark;
    bool nullifyFinishBadges = false;
};

}  // namespace headlong
