#pragma once

#include "engine/base/array.hpp"
#include "engine/math/color.hpp"
#include "game/bosses/base/boss.hpp"
#include "game/gimmicks/riders.hpp"
#include "game/items/effects/hx_explode_type.hpp"
#include "game/runtime/collision/hx_hit_box.hpp"

namespace headlong {

class AnimatorController;
class AudioSource;
class Collider;
class HXPusher;
class RotatingSprite;
class RotatingTerrain;
class SpikeTerrain;
class SpriteRenderer;

/// A lock-shaped imp who sits inside an elemental bubble and hops about a walled arena, blowing shots at the
/// hero. It swallows a hero who touches the grounded bubble and carries them into the spike walls; hurt, it
/// rolls up in an earth boulder, sinks into the floor and rises elsewhere. Its weak point is the keyhole eye
/// that bobs on the bubble. Beaten, it bursts its bubble and burrows away. In a shaft of several levels it
/// sweeps each level with lightning and drops to the next one when hurt.
class RedadiLock final : public Boss<RedadiLock> {
public:
    static constexpr BossOptions kBoss{
        .name = "RedadiLock",
        .target = BossTarget::EveryTick,
        .facing = BossFacing::DrawnRight,
        .flinchInvincibility = 150,
        .flinchFlash = std::nullopt,
        .weakpointTakesFlinch = true,
        // Its death: it lies dazed from 35, burrows from 260 and is gone at 350.
        .marks = {.start = 35, .bigBlasts = 70, .climax = 260, .reward = 350},
        .hurtsByTouch = false,
        .ownDeath = true,
    };

    // Shields, by the element they are made of; none and wood look and act alike.
    static constexpr int SHIELD_NONE = -1, SHIELD_WOOD = 0, SHIELD_EARTH = 1, SHIELD_WATER = 2,
                         SHIELD_FIRE = 3, SHIELD_METAL = 4;
    static constexpr int kShields = 5;          ///< Looks of the bubble, none and wood sharing the first.
    static constexpr int kShotLooks = 6;        ///< Shots, by shield + 1.
    static constexpr float jumpSpeed = 4.8f;    ///< Pixels a tick, up, at every hop.
    static constexpr float bubbleGrav = 0.17f;  ///< Pixels a tick, each tick, in the bubble.
    static constexpr float kBoulderGravity = 0.375f;
    static constexpr float kHopSpeed = 3;       ///< Pixels a tick across.
    static constexpr float kLoadedHop = 1.5f;   ///< Times faster with a hero inside or in water.
    static constexpr float kCycleTicks = 360;   ///< Of hopping, before the shield changes.
    static constexpr float kShootWindow = 240;  ///< Ticks of the cycle in which it prepares shots.
    static constexpr float kShootRest = 90;     ///< Ticks between two prepared shots.
    static constexpr int kPressesToEscape = 5;
    static constexpr float kWakeNear = 100, kWakeFar = 600;  ///< Pixels across, with and without a retreat.

    // Authored.
    float introDelay = 0;  ///< Ticks from the hero coming near to the fall-in; above 0 it falls above them.
    float introVelocity = 0;
    float introFallHeight = -400;  ///< Below its start by this, it meets the terrain as it falls in.
    /// Left and right: where its hops turn back, about its start. Bottom: the hero must be below this to wake
    /// it.
    HXHitBox walkRange;
    float bubbleSize = 150;  ///< Pixels across.
    int startingShieldType = SHIELD_NONE;
    Array<Asset<AnimatorController>> projectileAnimator;  ///< By shield + 1.
    Array<HXExplodeType> projectileExplodeType;
    Array<int> projectileDamageElementType;
    int trappedLayer = -2;      ///< Sorting order of a hero inside the bubble,
    int escapeLayer = 3;        ///< and once let out.
    float retreatAtHealth = 0;  ///< At or below it, a flinch sends it away for good; 0 never.
    Array<Ref<HXBaseObject>> activateOnRetreat;
    Array<Ref<HXBaseObject>> deactivateOnRetreat;
    bool freefallArena = false;
    bool spawnStarCard = false;
    Ref<SpriteRenderer> bubble;
    Ref<SpriteRenderer> bubbleFlash;
    Array<Asset<Sprite>> bubbleSprites;  ///< By shield, none and wood sharing the first.
    Array<Color> bubbleColors;
    Array<Ref<Object>> bubbleDecoration;
    Ref<SpriteRenderer> myLight;  ///< Shrinks as it burrows away.
    Array<Asset<Sprite>> rockDebrisSprite;
    Ref<Object> lightning;
    Ref<Object> KOSprite;
    Ref<Object> KOFallSprite;
    Ref<RotatingSprite> rotatingSprite;  ///< Stopped at the knock-out, quickened after each retreat.
    Array<Ref<Object>> spikeTerrain;
    Ref<SpikeTerrain> sinkOnKO;
    /// The shaft: a turning floor, a pusher and a height for each level.
    Array<Ref<RotatingTerrain>> rotatingTerrain;
    Array<Ref<HXPusher>> pushers;
    Array<float> freefallHeight;
    float freefallWidth = 0;  ///< Of a lightning sweep, about its start.
    Asset<AudioClip> vaLaugh, vaHit, vaKO;
    Array<Asset<AudioClip>> sfxShield;  ///< By shield.
    Asset<AudioClip> sfxShieldBreak;
    Array<Asset<AudioClip>> sfxShoot;  ///< By shield + 1.
    Array<Asset<AudioClip>> sfxProjectileHit;
    Asset<AudioClip> sfxBounceWater, sfxBounceIce, sfxBounceRock, sfxSplash, sfxMoveRock, sfxLightning,
        sfxOilExplode, sfxBurrow;

    // Its fight.
    int currentShield = SHIELD_NONE;
    float shootDelay = 0;    ///< Ticks until it may prepare a shot.
    bool shook = false;      ///< A shot is prepared.
    float shootTimer = 0;    ///< Towards the next shard or piece of rubble.
    float bounceOffset = 0;  ///< Degrees of the bubble's squash.
    float childWeakpointStartY = 0;
    float startWidth = 0;
    float bounceDirection = -1;
    int bounces = 0;
    float flashTimer = 0;
    float sparkleTimer = 0;
    RideHold trappedPlayer;
    Vec2 trappedPlayerOffset;
    int trapEscape = 0;
    float trapCooldown = 0;
    Ref<AudioSource> audioChannel;  ///< The rumble under the ground.
    bool freefallMode = false;
    int currentTerrain = 0;
    Array<Ref<Collider>> spikeColliders;
    bool retreatedForGood = false;
    Vec2 burrowedAt;  ///< Where it began to burrow in its death.

    static void Describe(Description<RedadiLock>& type);
    void CheckContent(const Node& where) const override;

    void Tick() override;

    void State_Intro();
    void State_Intro2();
    void State_InAir();
    void State_Transform();
    void State_Boulder();
    void State_RetreatA();
    void State_RetreatB();
    void State_Rise();
    void State_Lightning();
    void State_Lightning2();
    void State_EndFreefall();

    /// Starts a shield change.
    void Action_Transform();
    /// Lets the hero out of the bubble: hurt and thrown back to the middle, or with a jump of `y`.
    void Action_EjectPlayer(bool damagePlayer, float y);

    // For its clips.
    void ShootProjectile();
    void Turn();
    void MakeBurrowSound();

    /// It is beaten when it burrows away in its death, or leaves for good in a retreat.
    bool IsBeaten() const override { return retreatedForGood || BossBase::IsBeaten(); }

protected:
    void SetUp() override;
    void WhileWaiting() override;
    bool ReadyToFight() const override;
    void EnterFight() override;
    void OnFlinch() override;
    void OnKnockOut() override;
    void WhileDying() override;
    void LeaveReward() override;

private:
    // redadi_lock.cpp
    void CheckPools(const Node& where) const;
    void Move();
    void BubbleStretch();
    void BubbleReset();
    void Fight();
    void DressTheBubble();
    void PlaceTheWeakpoint();
    bool OnSpikes(const Ref<Collider>& wall) const;
    void BounceOffAWall();
    void FaceWhileHopping();
    void Blow();
    bool TurnsBeforeHalfWay() const;
    void HopOnTheGround();
    void Land();
    void Burst();
    void DyingOnTheGround();
    void Burrow();
    void Sink();
    bool HeroInReach() const;
    void LightUp();
    float BubbleTurn() const;
    void TurnTheBubble(float degrees);

    // redadi_lock_forms.cpp
    /// Its health has fallen to `retreatAtHealth`, when it has one: its next retreat is its last.
    bool LeavesForGood() const { return retreatAtHealth > 0 && health <= retreatAtHealth; }
    int ChooseShield() const;
    void EnterShieldForm();
    void Roll();
    bool MeetsAWall() const;
    void ThrowRubble();
    void SpinAndShed(float t, float shardsFrom);
    void EaseToTheMiddle(float ticks);
    float LevelHeight() const;
    void StartTheRumble();
    void StopTheRumble();

    // redadi_lock_attacks.cpp
    void DropIcicle();
    void PrepareShot();
    void UpdatePlayerTrap();
    void Capture(HXPlayer& player);
    void HoldTheTrapped(HXPlayer& player);
    void LetGo(HXPlayer& player);
    void PaintTheTrapped(HXPlayer& player, int sortingOrder) const;
    bool Traps() const;
};

}  // namespace headlong
