#pragma once

#include "engine/base/array.hpp"
#include "engine/base/asset.hpp"
#include "game/runtime/collision/hx_hit_box.hpp"
#include "game/runtime/damage/hx_base_enemy.hpp"
#include "game/runtime/stage_object.hpp"

namespace headlong {

class ASBlockDoor;
class AudioClip;
class Collider;
class HXPlayer;
class Sprite;
class SpriteRenderer;

/// A key block on a rail: a solid block that a hero knocks along by striking it, only ever the way it
/// faces. It slides, bounces off walls, carries whoever stands on it, and locks into its door when it gets
/// there. Resting, it sends out a ring now and then, to be noticed.
class ASBlockDoorKey final : public StageObject<ASBlockDoorKey, HXBaseEnemy> {
public:
    static constexpr int kTickOrder = TickOrder::kGimmicks;
    static constexpr float kLeastKnock = 7;  ///< Pixels per tick of a knock.
    static constexpr float kFriction = 0.2f;

    Ref<ASBlockDoor> parentDoor;
    Array<Asset<Sprite>> sprites;  ///< Loose, and locked in.
    Asset<AudioClip> sfxHit;
    Asset<AudioClip> sfxDoor;
    Ref<SpriteRenderer> spriteRenderer;
    float pulseTimer = 0;
    float wallCollisionTimer = 0;
    HXHitBox hbSolid;
    float startY = 0;  ///< It keeps to its rail.
    Ref<Collider> colliderPlatform;

    static void Describe(Description<ASBlockDoorKey>& type);
    void CheckContent(const Node& where) const override;

    void Begin() override;
    void ResetStaticVars() override { classID = -1; }
    void Tick() override;
    bool CanBeTargeted() const override { return false; }

    void State_Default();
    void State_Door() {}

    void InteractWithObjects();

private:
    void SlowDown();
    void BounceOffWalls();
    void CarryAndBlock(Vec2 moved);
    bool HasReachedTheDoor() const;
    void LockIn();
    void Pulse();
};

}  // namespace headlong
