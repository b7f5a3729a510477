#pragma once

#include "engine/base/ref.hpp"
#include "game/runtime/collision/hx_hit_box.hpp"

namespace headlong {

class HXBaseEnemy;

/// An enemy that has the mech lock on to one of its parts in its place.
class LockOnRedirect {
public:
    virtual Ref<HXBaseEnemy> LockOnTarget() const = 0;

protected:
    ~LockOnRedirect() = default;
};

/// A component on an enemy's object that has missiles aim at another box than the enemy's weak point.
class MissileAimArea {
public:
    /// Relative to the enemy.
    virtual HXHitBox AimBox() const = 0;

protected:
    ~MissileAimArea() = default;
};

}  // namespace headlong
