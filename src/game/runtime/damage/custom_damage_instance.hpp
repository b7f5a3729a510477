#pragma once

#include <string>

#include "game/runtime/collision/hx_collision.hpp"
#include "game/runtime/damage/hit.hpp"

namespace headlong {

struct CustomDamageValues {
    static constexpr float Priority_Low = 25;
    static constexpr float Priority_Medium = 50;
    static constexpr float Priority_High = 75;
    static constexpr float Priority_VeryHigh = 100;

    float priority = Priority_Medium;
    float damage = 0;
    float attackEnemyInvTime = 0;
    Vec2 attackKnockback{0, kDeathLift};  ///< The whole velocity of the death fall.
    DamageHitSfx hxAudioHitSfx = DamageHitSfx::Light;
};

/// Damage that an attacker hands to its target, instead of waiting to be asked: how enemies hurt the mech.
/// With a source it must be given a box before it can hit; without one it hits wherever it is.
class CustomDamageInstance : public CustomDamageValues {
public:
    Ref<HXBaseObject> damageSource;
    std::string faction;
    std::optional<SparkPlacement> spark;  ///< Empty for none.

    CustomDamageInstance(Ref<HXBaseObject> source, std::string_view side, const CustomDamageValues& values);
    /// On the enemy's side.
    CustomDamageInstance(HXBaseEnemy& source, const CustomDamageValues& values);

    /// The box goes with the source. False, and nothing changes, when there is none.
    bool EnableOOBBCheckWithDamageSourceProperties(const HXHitBox& hitBox, OverlapOptions options = {});
    void EnableOOBBCheckWithCustomProperties(const BoxPose& pose, const HXHitBox& hitBox,
                                             OverlapOptions options = {});
    void DisableOOBBCheck() { box.reset(); }

    Contact ContactWith(const HXBaseEnemy& target) const;

    /// The higher priority wins, then the greater damage, then the shorter invincibility.
    bool Outranks(const CustomDamageInstance& other) const;

private:
    struct Box {
        HXHitBox hitBox;
        std::optional<BoxPose> pose;  ///< Empty for the source's.
        OverlapOptions options;       ///< A is the target and B the source.
    };

    std::optional<Box> box;
};

}  // namespace headlong
