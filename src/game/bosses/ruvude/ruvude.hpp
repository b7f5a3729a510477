#pragma once

#include "engine/base/array.hpp"
#include "engine/base/asset.hpp"
#include "game/bosses/base/boss.hpp"
#include "game/hud/boss/hx_boss_alert_zone.hpp"
#include "game/runtime/collision/hx_hit_box.hpp"

namespace headlong {

struct AnimatorController;
class HXChildSprite;
class SpriteRenderer;

/// One of its lances: a head that flies out on a chain along its aim and is pulled back.
struct RuvudeBlade {
    Ref<HXChildSprite> parent;  ///< The flying head, placed from the boss by its offsets and angle.
    bool loaded = false;        ///< Out.
    Vec2 origin;                ///< The head's authored offset from the boss.
    Array<Ref<HXChildSprite>> chain;
    /// Its attack box, along the lance from the head's pivot.
    float hitboxLeftEdge = 32;
    float hitboxRightEdge = 136;
    float hitboxTopEdge = 8;
    float hitboxBottomEdge = -8;
    float regularAngle = 0;  ///< Degrees of its aim, facing right.
    float desperationAngle = 0;

    static void Describe(Description<RuvudeBlade>& type);
};

/// A winged knight of the sky fleet, armed with lances on chains and flame vents on its wing tips. It waits
/// above its arena, drops in as the hero comes, and goes round its moves between the bounds of its walk:
/// it marches with its wings spread, spraying flames; it flings its lances out on their chains, fire running
/// down them, and hauls them back; it somersaults across the deck; and for a strong foe it charges across the
/// arena instead of every other march, throwing up shockwaves. Only its head can be hurt. Where the stage
/// needs it later, it flies off at its last stand rather than fight to the end.
class Ruvude final : public Boss<Ruvude>, public RuvudeTuning {
public:
    static constexpr BossOptions kBoss{
        .name = "Ruvude",
        .musicAtActivation = false,  // It starts as the boss lands.
        .facing = BossFacing::DrawnRight,
        .weakpointTakesFlinch = true,
        .fallsWhileDying = true,
        .hurtsByTouch = false,
        .knockOutForgetsIt = false,
    };
    static constexpr float kMinimumTicks = 5;  ///< Of each move, before the next may start.
    static constexpr float kChainLink = 16;    ///< Pixels between two links.
    static constexpr int kLinksBehindTheFire = 3;
    static constexpr float kShortestLance = kChainLink * kLinksBehindTheFire;

    bool skipIntro = false;                   ///< It fights at once with a charge, already awake.
    bool extraAttacks = false;                ///< Every other march is a charge.
    HXHitBox engageRange;                     ///< Around `start`, which the hero must enter to wake it.
    float activationPointCyclingRange = 600;  ///< How far past it the hero sends it on to its next place.
    HXHitBox walkRange;  ///< Left and right of where it wakes, for its walk, and of `start`, for its charge.
    float startYOffset = 0;   ///< Above `start`, where it waits and where it flies off to.
    float walkSpeed = 1;      ///< Of the steps of its walk clip.
    float walkDuration = 0;   ///< Ticks of a march.
    float lanceDuration = 0;  ///< Ticks that the lances hold out.
    float jumpSpeed = 0;      ///< Pixels per tick of a somersault.
    bool walkWhileLancing = false;
    bool retreatAtDesperationAttack = false;  ///< At `desperationAttackHealth` it flies off instead.
    int nextJump = -1;                        ///< The side of its next somersault: -1 left, 1 right.
    Array<Vec2> activationPoint;              ///< Places it moves on to as the hero passes it.
    Array<RuvudeBlade> lance;
    Array<Ref<SpriteRenderer>> lanceSprites;  ///< Each lance as it holds it, hidden while that one is out.
    Array<Ref<Object>> wingTip;               ///< The flame vents; the first and third spray.
    Ref<BossWeakpoint> head;
    Asset<AnimatorController> flameAnimator;
    Asset<AnimatorController> chainFireAnimator;
    float flameGravityA = 0;
    float flameGravityB = 0;
    float lanceSpeed = 8;      ///< Pixels per tick.
    float lanceDistance = 64;  ///< Pixels.
    Ref<HXChildSprite> pfChain;
    Asset<AudioClip> sfxShoot;
    Asset<AudioClip> sfxFlame;
    Asset<AudioClip> sfxFireSpin;
    Asset<AudioClip> sfxDash;

    bool startPositionReceived = false;
    float leftBoundary = 0;
    float rightBoundary = 0;
    int currentActivationPoint = 0;
    int nextLance = 0;
    int extraAttack = 0;  ///< 0: a march next, 1: a charge.
    bool desperationBladeAnglesShifted = false;
    Array<Asset<Sprite>> savedSprites;
    Array<float> wingTipOffset;
    float wingOpen = 0;  ///< From 0, shut, to -24, spread.
    float shootTimer = 0;
    Array<HXHitBox> hbAttack;
    Array<float> lanceAnglesOriginal;  ///< Degrees of each lance's aim now.
    int currentChain = 0;              ///< The link that the fire runs down to next.
    float walkDirection = 1;
    bool wallCollision = false;
    int nextAction = 0;      ///< 0 a march or charge, 1 the lances, 2 a somersault.
    bool playAudio = false;  ///< The fire spin has roared since the last somersault.
    bool retreatShockwaveRequested = false;

    static void Describe(Description<Ruvude>& type);
    void CheckContent(const Node& where) const override;

    void Tick() override;

    void State_Falling();
    void State_Appear();
    void State_Walking();
    void State_Shooting();
    void State_Hold();
    void State_Retract();
    void State_Dash();
    void State_Retreat();

    void SetExtraAttacks(bool on) override { extraAttacks = on; }
    void SetDesperationAttackHealth(float health) override { desperationAttackHealth = health; }
    bool OverrideStartHealth(float newStartHealth, float newHealthToFlinch) override;

    // For its clips.
    void Movement(float distance);
    void BackMovement(float distance);
    void WallCheck();
    void LookAtPlayer();
    void SetDirection();
    void Shockwave() { retreatShockwaveRequested = true; }
    void Action_FireSpin(float offset);
    void CreateWarning();

protected:
    void SetUp() override;
    void WhileWaiting() override;
    bool ReadyToFight() const override;
    void EnterFight() override;
    void ReactToDamage(DamageResult) override {}
    void OnFlinch() override;
    void OnKnockOut() override;
    void WhileDying() override;
    void LeaveReward() override;

private:
    bool FacingRight() const { return direction == FACING_RIGHT; }
    bool AtItsLastStand() const { return health <= desperationAttackHealth; }
    int Links() const;
    void HideChains();
    void MoveOnToTheNextPlace();
    void ChooseNextMove();
    void Somersault();
    void LoadNextLance();
    void PrepareLance(int i);
    void StowLances();
    void ShiftToDesperationAngles();
    bool BeginRetreatIfDue();
    /// Frozen for a moment after a blow on its head, but never in a somersault.
    void FollowTheHitStop(bool canFreeze = true);
    void StepAlongTheDeck();
    void WalkPhysics();
    void SpreadWings();

    float BodyBob(int i) const;
    void Action_SetChain();
    void FollowTheBodyWhileHolding();
    void LanceCollision();
    void Action_ChainFire();
    void Flame(Vec2 at, Vec2 flight, float gravity, const Asset<AnimatorController>& look);
    void ShockwaveBurst();
};

}  // namespace headlong
