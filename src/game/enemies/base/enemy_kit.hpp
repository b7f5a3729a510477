#pragma once

#include <vector>

#include "engine/math/vector.hpp"
#include "game/runtime/hx_base_object.hpp"

namespace headlong {

class HXWaterSurface;
class Warning;

// What enemies and bosses do alike, beyond their bases. Shots come from `SpawnShot`, crystals from
// `ReleaseFan`, blasts from `Explosion::Spawn`, and shaking from `HXCamera::Shake`.

/// A sign before an attack: a box of `size` round `parent` for `ticks` (negative: while the parent lasts),
/// held inside the flagged edges of the view. Snapped, it is a sign on the screen's edge while the parent
/// is out of view.
struct AttackWarning {
    Ref<Object> parent;
    Vec2 size;
    float ticks;
    bool snap = true;
    bool left = false;
    bool right = false;
    bool top = false;
    bool bottom = false;

    /// Empty in a scene without the pool.
    Ref<Warning> Show() const;
};

/// Where a shot leaves: `offset` from the object, turned with it and mirrored with its art.
Vec2 MuzzlePoint(const HXBaseObject& shooter, Vec2 offset);
/// Where a marker object stands in the world.
Vec2 MuzzlePoint(const Object& marker);

/// The degrees from one point to another.
float AimAngle(Vec2 from, Vec2 to);
/// Turns `angle` towards the direction of `target`, by at most `maxTurn` degrees.
float TurnHeadToward(float angle, Vec2 from, Vec2 target, float maxTurn);

/// Along the terrain on the ground, and falling by `gravity` a tick in the air.
void FallStep(HXBaseObject& body, float gravity);

enum class WaterCrossing { None, Entered, Left };
/// Splashes as `body` passes the surface either way, and keeps `inWater` in step. Nothing without a surface.
WaterCrossing CrossWater(const HXBaseObject& body, HXWaterSurface* surface, bool& inWater);

/// Whether `start` lies more than `margin` beyond the stage camera's view on some side, so that an enemy
/// can come back there unseen.
bool FarOutOfView(Vec2 start, float margin);

/// Stage objects that an object makes for itself at run time. Until each has its place in the stage's list,
/// which is sought every tick once the stage's objects are registered, it is switched on and off with its
/// owner.
class OwnedObjects {
public:
    /// A copy of `model` under `parent`, or at the owner's place without one.
    Ref<HXBaseObject> Make(const Ref<HXBaseObject>& model, Vec2 at, const Ref<Object>& parent = nullptr);
    /// To be called every tick.
    void Validate();
    /// From the owner's `OnActivation` and `OnDeactivation`.
    void FollowOwner(bool active);

    const std::vector<Ref<HXBaseObject>>& All() const { return owned; }

private:
    std::vector<Ref<HXBaseObject>> owned;
    std::vector<bool> listed;
};

}  // namespace headlong
