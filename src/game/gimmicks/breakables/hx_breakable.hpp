#pragma once

#include "engine/base/array.hpp"
#include "engine/base/asset.hpp"
#include "game/runtime/collision/hx_hit_box.hpp"
#include "game/runtime/stage_object.hpp"

namespace headlong {

class AudioClip;
class Collider;
class Sprite;

/// A block or a wall of terrain that a roll, the dragon boost, a blast or a move's object breaks; or a
/// player's weight, or whatever calls `Hit`. It falls apart, lets out its crystals and is gone for good.
class HXBreakable final : public StageObject<HXBreakable> {
public:
    static constexpr int kTickOrder = TickOrder::kGimmicks;

    bool scriptedBreakOnly = false;  ///< Only a `Hit` from something else breaks it.
    HXHitBox hbSolid;
    bool breakIfStoodOn = false;
    float breakWhenStoodOnDuration = 0;  ///< Ticks.
    int crystals = 0;
    bool useBossDismantleCode = false;  ///< Its own pictures fly apart, in place of debris.
    bool broken = false;
    Asset<AudioClip> sfxBreak;
    Array<Asset<Sprite>> debrisSprites{Asset<Sprite>(), Asset<Sprite>(), Asset<Sprite>(), Asset<Sprite>()};

    float breakWhenStoodOnTimer = 0;

    static void Describe(Description<HXBreakable>& type);

    void Begin() override;
    void Tick() override;

    void CollisionCheck();
    /// Breaks it at once, throwing its debris `xSpeedAdd` faster to the right. Nothing once it is broken.
    void Hit(float xSpeedAdd);
    void Action_Debris(int sprite, float xSpeedAdd);
    void Action_ReleaseCrystals(int amount, float speed);

private:
    void WeighPlayer(const class HXPlayer& player);

    Ref<Collider> collider2D;
};

/// What a heavy thing does as it smashes through: `Hit(0)` for each unbroken breakable whose box its own box
/// touches, then `each(breakable)` for the smasher's own sparks and shards.
template <class Each>
void SmashBreakables(const HXBaseObject& smasher, const HXHitBox& box, Each&& each);

/// The shards that fly from where a smasher breaks through: six forward, fast, and six back, slower.
struct DigShards {
    Vec2 at;
    float angle = 0;       ///< The way the smasher goes, in degrees.
    Asset<Sprite> sprite;  ///< Without one, nothing is thrown.

    void Throw() const;
};

/// What shows where a heavy thing smashes through a breakable: a spark just ahead of it, its shards and the
/// next of its breaking sounds.
struct SmashShow {
    Vec2 at;
    float angle = 0;  ///< The way it goes, in degrees.
    Asset<Sprite> digSprite;
    const Array<Asset<AudioClip>>* sounds = nullptr;  ///< Played in turn.

    void Show(int& nextSound) const;
};

}  // namespace headlong

#include "game/runtime/collision/hx_collision.hpp"

namespace headlong {

template <class Each>
void SmashBreakables(const HXBaseObject& smasher, const HXHitBox& box, Each&& each) {
    for (HXBreakable& breakable : HXBreakable::Active()) {
        if (breakable.broken || !HXCollision::CheckOOBB(breakable, breakable.hbSolid, smasher, box)) continue;
        breakable.Hit(0);
        each(breakable);
    }
}

}  // namespace headlong
