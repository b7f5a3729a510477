#pragma once

#include "engine/base/array.hpp"
#include "engine/base/asset.hpp"
#include "engine/math/vector.hpp"
#include "game/runtime/collision/hx_hit_box.hpp"
#include "game/runtime/damage/hit_flash.hpp"
#include "game/runtime/hx_object_state.hpp"
#include "game/runtime/stage_object.hpp"

namespace headlong {

class AudioClip;
class HXPlayer;
class Renderer;
class SpriteRenderer;

/// A door in the background: a grounded player in front of it presses up, the leaves swing open, the player
/// walks in, they close behind, a black wipe covers the screen and the player comes out at the paired door.
class HXDoor final : public StageObject<HXDoor> {
public:
    static constexpr int kTickOrder = TickOrder::kGimmicks;
    static constexpr float kOpen = 180;    ///< Degrees of the leaves' swing: open.
    static constexpr float kPassed = 360;  ///< Closed again behind a passing player.

    HXObjectState state = &HXDoor::State_Default;
    HXHitBox hbTouch;                        ///< Where a player may enter.
    Array<Ref<SpriteRenderer>> hinges;       ///< The leaves, each turning by the width it is drawn at.
    Array<Ref<SpriteRenderer>> depthBlocks;  ///< One edge per leaf, its thickness while it turns.
    float openSpeed = 10;                    ///< Degrees per tick.
    float openScale = 0.5f;                  ///< How far the leaves' width swings.
    Vec2 playerOffset;                       ///< The doorway's x from the door; and where one comes out.
    Ref<HXDoor> targetDoor;                  ///< Where a player comes out; none keeps it here.
    bool locked = false;
    bool alwaysOpen = false;  ///< It stands open without a player, who still presses up to pass.
    Asset<AudioClip> sfxOpen;
    Asset<AudioClip> sfxClose;
    float resetTimer = 0;    ///< Ticks that a door ignores the player who just came out of it.
    bool neverOpen = false;  ///< Scenery.
    Array<int> scaleDirection;
    float animStep = 0;  ///< Degrees: 0 closed, 180 open, 360 closed behind a passage.
    Ref<HXPlayer> targetPlayer;
    float timer = 0;  ///< Ticks behind the wipe.
    bool soundFlag = false;

    static void Describe(Description<HXDoor>& type);

    void Begin() override;
    void Tick() override;

    void State_Default();
    void State_Open();

    /// Who is passing through, if anyone.
    Ref<HXPlayer> GetTargetPlayer() const { return targetPlayer; }
    /// Puts the leaves and their edges at `animStep`.
    void UpdateAnimation();

private:
    void Enter(HXPlayer& player);
    void WalkIn(HXPlayer& player);
    void StartWipe();
    void Arrive(HXPlayer& player);
    void SetSortingOrders(int order);
    void ResetLeaves();
};

class DrawbridgeLever;

/// A bridge that swings between its placed angle and a second one each time its lever is pulled down.
/// It turns its whole object, so it needs `useRotation`.
class Drawbridge final : public StageObject<Drawbridge> {
public:
    static constexpr int kTickOrder = TickOrder::kGimmicks;

    Ref<DrawbridgeLever> parentLever;
    float angleChange = 0;  ///< Degrees from the placed angle to the other one.
    Asset<AudioClip> sfxMove;
    Asset<AudioClip> sfxStop;
    bool trigger = false;  ///< The lever is down, and its pull has been counted.
    float startAngle = 0;
    float targetAngle = 0;
    float accel = 0;  ///< Degrees per tick.
    float sfxTimer = 0;
    HitFlash flash;
    float invincibility = 0;  ///< Ticks of flashing after it stops.

    static void Describe(Description<Drawbridge>& type);

    void Begin() override;
    void Tick() override;

private:
    void FollowLever();
    void Turn();
    void Flash();

    Ref<Renderer> render;
};

/// A bar that a hanging player pulls down by its weight, and that springs back when let go.
class DrawbridgeLever final : public StageObject<DrawbridgeLever> {
public:
    static constexpr int kTickOrder = TickOrder::kGimmicks;
    static constexpr float kHangDepth = 32;
    static constexpr float kEdgeWidth = 20;
    static constexpr float kTravel = 40;  ///< How far below its rest it sinks.

    HXHitBox barDimensions;
    HXHitBox barEdgeLeft;
    HXHitBox barEdgeRight;
    bool allowSliding = false;
    Asset<AudioClip> sfxBar;
    float startY = 0;  ///< Its rest height.
    float accel = 0;   ///< Its speed back up.

    static void Describe(Description<DrawbridgeLever>& type);

    void Begin() override;
    void Tick() override;

    /// One tick of sinking under a hanging player.
    void BarWeight();

private:
    void Catch(HXPlayer& player);
    void KeepWithinEdges(HXPlayer& player) const;
};

}  // namespace headlong
