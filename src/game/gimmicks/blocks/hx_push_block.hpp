#pragma once

#include "engine/base/asset.hpp"
#include "game/runtime/collision/hx_hit_box.hpp"
#include "game/runtime/damage/hx_base_enemy.hpp"
#include "game/runtime/hx_object_state.hpp"
#include "game/runtime/stage_object.hpp"

namespace headlong {

class AudioClip;
class BoxCollider;
class HXPlayer;

/// A block that a hero pushes along the ground, stands on and rides, and, where it may, kicks away. It is
/// built on the enemy base so that attacks tell it when it is struck, but it is harmless, cannot be killed
/// and is never a target. Stage objects that are blocks derive from it and replace some of its steps.
class HXPushBlockBase : public HXBaseEnemy {
public:
    static constexpr int kTickOrder = TickOrder::kGimmicks;

    HXHitBox hbSolid;
    HXHitBox hbPush;  ///< Where a player pushing a side is felt.
    Vec2 prevPos;
    Vec2 deltaPos;                      ///< This frame's move.
    float groundDeceleration = 0.875f;  ///< Per frame, on ground too flat to slide on.
    float gravityStrength = -0.375f;
    float terminalVelocityY = -24;
    float pushVelocity = 1.75f;
    bool canSlideOffSlopes = true;
    float slideOffAngle = 30;
    float slidingVelocity = 0.375f;
    float kickVelocityX = 3;
    float kickVelocityY = 3;
    float kickPrevVelocityXMultiplier = 1;
    float kickPrevVelocityYMultiplier = 0;
    float kickTerminalVelocityX = 6;
    float kickTerminalVelocityY = 3;
    bool isPushable = true;
    bool isPushableFromTopSide = true;  ///< Standing on it and pushing against a wall moves it the other way.
    bool losesXVelocityWhenPushedOff = true;
    bool isKickable = false;
    float extraWeakpointOffsetX = 0;
    float extraWeakpointOffsetY = 0;
    float wallReboundDirectionLockDuration = 15;
    Asset<AudioClip> sfxPush;
    Asset<AudioClip> sfxSlam;
    float sfxTimer = 0;
    int wallReboundDirectionLock = 0;
    float wallReboundDirectionLockTimer = 0;
    HXObjectState state;

    static void Describe(Description<HXPushBlockBase>& type);

    void Begin() override;
    void Tick() override;
    bool CanBeTargeted() const override { return false; }

    void State_Default();

    virtual void SetupProperties();
    virtual void InteractWithObjects();
    virtual void Kick();
    virtual void UpdateOwnMovement();
    /// Each tick that it falls, after gravity.
    virtual void WhileAirborne() {}
    virtual void InteractWithPlayer();
    virtual void PushingInteraction(HXPlayer& player);
    virtual void CollisionInteraction(HXPlayer& player);
    virtual void UpdateWallReboundDirectionLockTimer();
    virtual void UpdateInvincibilityTimer();
    virtual void PlaySfxOnLanding();

protected:
    Ref<BoxCollider> colliderBlock;

private:
    bool Stands(const HXPlayer& player) const;
    bool IsMoving() const;
    /// Moves the block for this frame only, at `speed` along its ground.
    void PushStep(float speed);
    void ReboundOffWall();
};

/// The plain push block of many stages.
class HXPushBlock final : public StageObject<HXPushBlock, HXPushBlockBase> {};

}  // namespace headlong
