#pragma once

#include "game/runtime/stage_object.hpp"

namespace headlong {

class Animator;
class BFFMicroMissile;

/// A lock-on mark: on an enemy that the mech has chosen, or where an enemy's missile is about to strike.
/// Left to itself it lasts as long as its clip.
class TargetingReticle final : public StageObject<TargetingReticle> {
public:
    static constexpr int kPoolSize = 64;

    bool animationFinished = false;

    Ref<HXBaseObject> parentObject;  ///< What it follows, if anything.
    Vec2 offset;
    bool persist = false;                 ///< It stays until its circle removes it.
    bool destroyOnMissileImpact = false;  ///< It stays until its missiles are spent.

    static void Describe(Description<TargetingReticle>& type);

    void Begin() override;
    void ObjectCreated() override;
    void Tick() override;

    /// False when it has that missile already.
    bool AddTargetedMissile(BFFMicroMissile& missile);
    int GetTargetedMissilesCount() const { return missiles.Count(); }
    bool IsBoundToMissiles() const { return destroyOnMissileImpact && !missiles.empty(); }
    void DropMissileTarget();

private:
    Ref<Animator> anim;
    Array<SpawnRef<BFFMicroMissile>> missiles;
};

using ReticleList = Array<SpawnRef<TargetingReticle>>;

}  // namespace headlong
