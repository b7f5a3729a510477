#pragma once

#include <string>

#include "game/runtime/collision/hx_hit_box.hpp"
#include "game/runtime/damage/hit.hpp"
#include "game/runtime/stage_object.hpp"

namespace headlong {

/// What the mech's spark shots and missiles have in common: a fuse, and an end at the first thing they meet.
class MechShot : public HXBaseObject {
public:
    HXHitBox hbTouch;
    Asset<AudioClip> sfxExplode;

    float attackPower = 0;
    Vec2 attackKnockback;
    std::string faction;
    float explodeTimer = -1;      ///< Ticks; -1 for no fuse.
    bool collision = false;       ///< Its flight is over.
    bool enemyCollision = false;  ///< It has struck an enemy or its guard, and ends with its next step.
    bool ignoreTerrain = false;

    static void Describe(Description<MechShot>& type);

    void ObjectCreated() override;

protected:
    void Advance();
    /// Returns whether it has burnt out.
    bool BurnFuse();
    bool HasStruckSomething() const;
    DamageResult Strike(HXBaseEnemy& enemy);
};

}  // namespace headlong
