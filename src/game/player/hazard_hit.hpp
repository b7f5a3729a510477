#pragma once

#include <optional>

#include "game/player/pending_hurt.hpp"
#include "game/runtime/collision/hx_hit_box.hpp"

namespace headlong {

class HXBaseObject;
class HXPlayer;

/// How a hazard that hurts players itself keeps hurting one who stays in it. A player who is not invincible
/// takes `hurt`; one still reeling from a hit, once its invincibility has run down to `rehitWindow`, takes a
/// small blow more and loses the rest of that invincibility, so that its hurt step takes this blow too.
/// Either stops a player who does not guard and breaks its super armour, and throws a spark. For the beams,
/// shots and drills that a hurt player could otherwise stand in:
///     HazardHit{.box = hbAttack, .hurt = {.damage = 1}}.Strike(*this);
/// A plain touch, such as a body or a flame that hurts a player who is not invincible and does nothing more,
/// starts from `Touch`:
///     HazardHit::Touch(hbAttack, {.damage = 0.5f, .rule = PendingHurt::ADD}).Strike(*this);
struct HazardHit {
    static constexpr float kHitStun = 4;       ///< Ticks, of a player who does not guard.
    static constexpr float kPlayerRadius = 8;  ///< Of the circle round a player that a round hazard meets.

    HXHitBox box;                 ///< On the hazard, against each player's body; or
    std::optional<float> radius;  ///< a circle of this radius round the hazard.
    std::optional<BoxPose> pose;  ///< Where the box lies, when it does not go with the hazard, as a beam's.
    OverlapOptions overlap;       ///< How the box meets the player's.
    PendingHurt hurt;             ///< A fresh blow. One more has its element and knock-back too.
    float rehitDamage = 0.1f;     ///< Petals.
    PendingHurt::Rule rehitRule = PendingHurt::ADD;
    /// Ticks of invincibility left, at most which a reeling player is struck again; none spares it.
    std::optional<float> rehitWindow = 57;
    /// A player struck again must still be in its hurt state, not back on its feet or in the air.
    bool rehitsOnlyWhileHurt = false;
    /// Of the hazard's velocity, which a player who does not guard takes; none leaves the player's own.
    std::optional<float> velocityShare = 0.5f;
    bool breaksSuperArmor = true;
    /// Ticks that a player who does not guard is held; none leaves it.
    std::optional<float> hitStun = kHitStun;
    bool sparks = true;            ///< A hit spark between the hazard and the player.
    bool sparesTheFallen = false;  ///< A player knocked out for good is left alone.

    /// Hurts a player who is not invincible by `hurt`, with a spark, and nothing more.
    static HazardHit Touch(const HXHitBox& box, const PendingHurt& hurt) {
        return {.box = box,
                .hurt = hurt,
                .rehitWindow = std::nullopt,
                .velocityShare = std::nullopt,
                .breaksSuperArmor = false,
                .hitStun = std::nullopt};
    }

    /// Strikes each player whom it touches and may strike. Whether it struck any.
    bool Strike(const HXBaseObject& hazard) const;
    /// Strikes `player`, whom `hazard` touches, if it may. Whether it did.
    bool On(HXPlayer& player, const HXBaseObject& hazard) const;
    /// Its box or circle on `hazard`.
    HurtSource Source(const HXBaseObject& hazard) const {
        if (radius) return HurtSource::Circle(hazard, *radius);
        return pose ? HurtSource::Beam(hazard, *pose, box, overlap) : HurtSource::Box(hazard, box, overlap);
    }

private:
    bool Touches(const HXBaseObject& hazard, const HXPlayer& player) const;
    bool StrikesAgain(const HXPlayer& player) const;
};

}  // namespace headlong
