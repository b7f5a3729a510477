#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include "engine/math/color.hpp"
#include "game/player/hold_for.hpp"
#include "game/player/moves/attack_rows.hpp"
#include "game/player/moves/move_owner.hpp"
#include "game/player/pending_hurt.hpp"
#include "game/runtime/character_body.hpp"
#include "game/runtime/collision/hx_collision.hpp"
#include "game/runtime/collision/hx_hit_box.hpp"
#include "game/runtime/damage/hit_flash.hpp"
#include "game/runtime/hx_object_state.hpp"
#include "game/runtime/hx_player_input.hpp"
#include "game/runtime/stage/game_speed.hpp"
#include "game/runtime/stage_object.hpp"
#include "game/runtime/stage_player.hpp"
#include "game/runtime/step_order.hpp"
#include "game/save/hx_character_id.hpp"
#include "game/save/hx_powerup.hpp"

namespace headlong {

class AudioClip;
class HXBaseEnemy;
class HXCamera;
class HXChildSprite;
class Material;
class Rune;
class Sprite;
class SpriteRenderer;
class VadodJumpDisc;
struct AnimationOptions;
struct AnimatorController;

/// The playable character, in all five modes. Its methods are spread over files by theme; see docs/player.md.
/// Timers count ticks.
class HXPlayer final : public StageObject<HXPlayer, StagePlayer>, public MoveOwner {
public:
    static constexpr int kTickOrder = TickOrder::kPlayer;

    static constexpr float GUARD_TIME = 25;                  ///< The part of a guard that protects.
    static constexpr float GUARD_VULNERABILITY_PERIOD = 15;  ///< The rest of it.
    static constexpr float GUARD_REGEN = 20;                 ///< The protection that a guarded hit renews.
    static constexpr float WALL_CLING_TIMELIMIT = 9;
    static constexpr float RECOVERY_TIME =
        150;  ///< The `recoveryTimer` that ends a knocked-out player's attempt.
    static constexpr float SINGLE_GrindrailCooldownTime = 12;
    static constexpr float SINGLE_ZerivBlinkDash_Velocity = 24;
    static constexpr float SINGLE_VadodUpAttack_VelocityYBoost_InitialValue = 7;
    static constexpr float SINGLE_VadodUpAttack_VelocityYBoost_DecayInitialValue = 3.5f;
    static constexpr float SINGLE_RerirAirUpAttack_VelocityYBoost_InitialValue = 2.25f;
    static constexpr float kFullEnergy = 100;

    static constexpr int SHIELD_WOOD = 0;
    static constexpr int SHIELD_EARTH = 1;
    static constexpr int SHIELD_WATER = 2;
    static constexpr int SHIELD_METAL = 4;

    static constexpr int CHANNEL_GRINDRAIL = 3;
    static constexpr int CHANNEL_BIKEIDLE = 4;
    static constexpr int CHANNEL_BIKEMOVE = 5;

    using Clip = Asset<AudioClip>;
    using Clips = Array<Asset<AudioClip>>;

    // What the frame runs.
    HXObjectState inputMethod;  ///< Without one, `input` stays as it is.
    HXObjectState state;
    HXObjectState attackStats;  ///< Sets the attack values.

    // Input.
    bool lockedInput = false;
    float jumpBuffer = 0;  ///< A press still counts while its buffer runs and the button is held.
    float specialAttackBuffer = 0;
    float guardBuffer = 0;

    // The run.
    std::string faction;
    Array<std::uint8_t> potions;  ///< The level of each.
    int goldGems = 0;
    FixedArray<bool, 50> collectedPowerups;
    float jumpMultiplier = 1;
    float energyRecoverRateCurrent = 0.2f;  ///< Negative while something drains the energy.
    float energyRecoverRateMultiplier = 1;
    float energyRecoverPenaltyScore = 0;
    float oxygenLevel = 1;
    float heatLevel = 0;
    float powerupTimer = 0;  ///< Of the hero's own item.
    bool useSpecialItem = false;
    bool charmActivated = false;
    bool bipolarLife = false;
    float damageInflicted = 0;      ///< Since it last earned a heal.
    float damageToBadgeUnlock = 0;  ///< In one flight, boost or focus.

    // What it stands on, hangs from or swims in.
    Ref<HXBaseObject> targetGimmick;
    Vec2 gimmickOffset;
    Ref<HXBaseObject> targetWaterSurface;  ///< Set through `Action_SetWaterFlag`.
    bool heatSurface = false;              ///< For this frame.
    bool platformVelocityReset = false;
    bool hangingLeftEdge = false;
    bool hangingRightEdge = false;
    bool allowLadderXMovement = false;
    bool onGrindRail = false;  ///< A rail sets it in every tick.
    float barTimer = 0;        ///< No bar or rail takes it back while this runs.
    float grindrailCooldownTimer = 0;
    Vec2 lastGround;  ///< Where to put it back after a fall.
    std::uint32_t lastLayer = 0;
    int lastGroundRollback = 4;  ///< By how many safe frames `lastGround` trails it.

    // Moves.
    float genericTimer = 0;
    float pushTimer = 0;
    float idleTimer = 0;  ///< Below 0, a fight stance that is running out.
    float fightStanceTime = 0;
    int idlePoses = 0;
    int nextIdlePose = 0;
    bool jumpAbilityFlag = false;  ///< Its one air move is used up.
    bool combo = false;            ///< The next attack is queued.
    std::uint8_t nextAttack = 0;   ///< The step of a combo. While knocked out, it counts presses.
    int specialAttackDirection = 0;
    int boostCount = 0;      ///< Since it left the ground.
    bool canWarp = false;    ///< For this frame.
    bool noFlutter = false;  ///< These three are reset in every frame.
    float flutterStartVelocity = 0;
    float flutterVelocityCap = 0;
    float attackBoost = 0;
    float attackBoostMax = 0;
    bool atkBoostBool = false;
    bool atkBoostBool2 = false;
    Ref<Rune> rune;
    Ref<HXBaseObject> playerShadowCurrent;

    // Its attack, as enemies read it.
    float attackHitstun = 0;
    float attackPower = 0;
    float attackEnemyInvTime = 0;
    Vec2 attackKnockback;
    int attackSfx = 5;
    bool inertBallDealsDamage = false;

    // A hit that an attacker has landed, which its next tick takes.
    float healthDamage = 0;  ///< Petals.
    int damageType = -1;     ///< An element, or -1.
    float hurtKnockbackX = 0;
    float hurtKnockbackY = 0;
    bool fallDamage = false;  ///< For this frame.

    // Defence.
    HXHitBox hbHurt;
    float invincibilityTime = 0;
    float guardTime = 0;
    bool guardEffectFlag = false;  ///< This guard has already turned a hit away.
    bool cancellableGuard = false;
    bool superArmor = false;
    float superArmorTimer = 0;
    float recoveryTimer = 0;  ///< Since a knock-out. During Zeriv's charge, her speed before it.

    // For the HUD.
    int crystalBonus = 0;
    float crystalBonusTimer = 0;
    float bonusBarTimer = 0;  ///< Of a speed gate.
    Vec2 bonusPosition;
    int bonusTags = 0;
    std::string buttonPromptAction;  ///< It stays for two ticks.
    Vec3 buttonPromptLocation;
    float buttonPromptTimer = 0;
    std::string displayMoveJump;  ///< In place of the usual names of its moves.
    std::string displayMoveAttack;
    std::string displayMoveSpecial;
    std::string displayMoveGuard;

    // Vadod's other mode, which changes places with the one in use.
    bool hasSwapCharacter = false;
    HXCharacterID swapCharacterID = HXCharacterID::ZERIV;
    MoveStats swapStats;
    float swapEnergyRecoverRate = 0;
    Asset<AnimatorController> swapAnimator;
    Ref<HXChildSprite> swapChildSprite;
    Clip swapSfxJump, swapSfxSkid, swapSfxIdle, swapSfxMove;

    // Looks.
    Ref<SpriteRenderer> render;
    Ref<HXChildSprite> childSprite;  ///< A template until it has begun.
    Ref<SpriteRenderer> childRender;
    std::string victoryAnimation = "Victory";
    Array<Asset<Sprite>> debrisSprites;  ///< Of the motorbike.
    Array<Color> debrisColor;            ///< Of the leaves that a crush leaves.
    Asset<Sprite> talkSprite1, talkSprite2, talkSprite3, talkSprite4;
    float effectSpawnX = 0;  ///< Where the exhaust is.
    float effectSpawnY = 0;
    HitFlash flash;  ///< Of a hurt or of a grace; it cycles while it lasts.
    float blueFlashTimer = 0;
    Asset<Material> blueFlashMat;
    int regenSparkleCount = 0;
    bool zoomOutFlag = false;

    // Sounds.
    Clip sfxJump, sfxDoubleJump, sfxHurt, sfxKO, sfxRegen, sfxRolling, sfxPounce, sfxWallCling, sfxIdle,
        sfxMove;
    Clip sfxZerivBlink, sfxUppercut, sfxDivekick1, sfxDivekick2, sfxCyclone;
    Clip sfxBoostCharge, sfxBoostLaunch, sfxBigBoostLaunch, sfxBoostRebound, sfxBoostExplosion;
    Clip sfxVadodAttack1, sfxVadodAttack2, sfxVadodAttack3;
    Clip sfxDadazShieldSummon, sfxDadazShieldFire, sfxDadazSuperShield, sfxDadazCubeSpawn;
    Clip sfxShieldBlock, sfxShieldHit, sfxShieldBreak;
    Clip bgmResults, vaKO;
    Clips vaAttack, vaHardAttack, vaSpecialA, vaSpecialB, vaHit, vaIdle, vaRevive, vaStart, vaItemGet;
    Clips vaClear, vaJackpotClear, vaLowDamageClear, vaExtra;
    float voiceTimer = 0;    ///< A special's line is not repeated while this runs.
    bool isTalking = false;  ///< No voice clip starts.

    static void Describe(Description<HXPlayer>& type);

    HXPlayer() : MoveOwner(static_cast<HXBaseObject&>(*this)) {}

    void Begin() override;
    void Tick() override;
    void LateTick() override;
    void ProcessTerrainCheckSquish() override;

    void RestoreInput() override { inputMethod = &HXPlayer::GetInputFromPlayer1; }
    void DropPetal() override;
    void ShowExtraLife() override;
    std::string_view CurrentAnimation() const override { return currentAnimation; }

    Kind OwnerKind() const override { return Kind::Player; }
    bool KeepsBoostFlame() const override;
    bool KeepsSpin() const override;
    bool IsInHitStun() const override { return hitStun > 0; }
    bool IsWarpingToDisc() const override { return state == &HXPlayer::State_Vadod_JumpDiscWarp; }
    bool IsCurledUp() const override { return currentAnimation == "Rolling"; }
    bool IsStartingGuard() const override {
        return state == &HXPlayer::State_Guard && guardTime > GUARD_TIME;
    }
    bool KeepsShieldUp(bool isSuperShield) const override;
    bool IsStaggered() const override;
    Aim ShieldAim() const override { return {angle, direction, static_cast<float>(specialAttackDirection)}; }

    template <class... States>
    bool IsIn(States... states) const {
        return ((state == states) || ...);
    }
    bool Is(HXCharacterID id) const { return characterID == id; }
    bool IsOnBike() const { return Is(HXCharacterID::DIZIRADAV); }
    bool IsGuarding() const { return guardTime > GUARD_VULNERABILITY_PERIOD; }
    bool IsKOdRecoverably() const { return koStatus == HXPlayerKOStatus::KO; }
    bool IsKOdRecoverablyOrRecovering() const {
        return IsKOdRecoverably() || koStatus == HXPlayerKOStatus::RECOVERING;
    }
    bool HasShield(int element) const { return shieldID == element && shieldHealth > 0; }
    /// 0 for a slot that it does not have.
    int PotionLevel(int slot) const { return potions.HasIndex(slot) ? potions[slot] : 0; }

    // player_input.cpp
    void GetInputFromPlayer1() {
        ReadInput(HXPlayerInput::SameFramePressResolution::PrioritizeCurrentDirection);
    }
    void ReadInput(HXPlayerInput::SameFramePressResolution sameFrameResolutionHorizontal);
    void ProcessBindingRouter();
    void ProcessSOCDInput(HXPlayerInput::SameFramePressResolution sameFrameResolutionHorizontal);
    void RestoreSOCDInput();
    /// While it is locked, nothing is pressed but what a script writes into `input`.
    void LockInput(bool locked);

    // player_stats.cpp
    /// On land. Skidding, gravity and climbing are the template's, and are 0 here.
    static MoveStats DefaultStats(HXCharacterID id);
    void ApplyWaterForces();
    /// Enters that water, or leaves the water when it is empty.
    void Action_SetWaterFlag(Ref<HXBaseObject> surface, bool autoJump);
    void Action_SpeedShoes(float multiplier);
    void Energy_Restore(float amount);
    void CalculateEnergyRecoverRateMultiplier();
    float GetAttackModifier() const;
    /// For her shots, cubes and shield, against which enemy armour counts twice.
    float ShotModifier() const;

    // player_feedback.cpp
    void Effect_Regen_Sparkle();
    void Action_PlayVoice(Asset<AudioClip> voiceClip);
    void Action_PlayVoiceArray(std::string voiceArray);
    void Action_ScreenShake(float intensity);
    void SetAnimSpeedToVelocity();
    void Ghost();

    // player_ground_air.cpp
    void State_Init();
    void State_Ground();
    void State_InAir();
    void State_LookUp();
    void State_Crouching();
    void Action_Jump();
    /// The same push, but the state and the animation go on.
    void Action_SoftJump(bool playJumpSound = true);
    /// It never slows the player down; but 0 halves its speed.
    void Action_ForwardDash(float dashSpeed);
    /// The one way back from whatever has held it.
    void ReturnToGeneralState(std::optional<bool> onGroundValue = {});
    /// These start whichever of the hero's moves the input asks for.
    void RunGroundMoves();
    void RunAirMoves();

    // player_damage.cpp
    /// Adds to the hit that its next tick takes, from `source`, which reaches it.
    void AddHit(float damage, Vec2 knockback, const HurtSource& source);
    /// The same with a stun and a spark. It also lands, at half strength, on a player who is still invincible
    /// from the last one. Returns whether it landed.
    bool AddComboHit(const HXBaseObject& attacker, const HXHitBox& box, float damage, Vec2 knockback);
    void Action_Hurt();
    void Action_ShieldHurt();
    bool AutoGuard();
    void Action_Guard(float guardTimeReduction = 0, bool canCancel = false);
    void Action_ShadowGuard();
    void Action_HitSpark(Vec2 originPos);
    void Action_HitSpark(const HXBaseObject& origin) { Action_HitSpark(origin.position); }
    void Action_SpawnShieldOrb();
    /// What an orb, from a charm or a box, adds to its shield.
    void AddShieldPoints();
    void State_Guard();
    void State_Hurt();

    // player_knock_out.cpp
    void Action_Crush();
    void Action_CrushSilent();
    void Action_DeadlyFallSilent(bool resetVelocityX = true);
    void Action_SetCrushStatusForcefully() { koStatus = HXPlayerKOStatus::KO_CRUSH; }
    /// Knocked out for good where she is, as by a crush, without its wreck or sound.
    void KnockOutCrushedForcefully() {
        Action_SetCrushStatusForcefully();
        state = &HXPlayer::State_CrushKO;
    }
    /// Hides and holds it, without a knock-out.
    void Action_PseudoCrush();
    /// Revives it at the cost of a life, if it has one and may.
    bool TryRevive(bool noVaRevive = false);
    /// What a revival brings it back with: none under the one-hit powerup, more for strong revivals.
    float RevivalHealth() const;
    /// The life that a revival costs, with its pop-up, unless the revival assist spares it.
    void PayForRevival();
    bool Revive(bool noVaRevive = false);
    void State_KO();
    void State_KO_Recover();
    void State_CrushKO();
    void State_FallKO();
    void State_Victory();
    void State_Defeat();
    void State_ItemGet();

    // player_held.cpp: how other things hold her and let her go. Nothing outside her own code writes `state`.
    using HoldFor = headlong::HoldFor;
    void Hold(HoldFor why);
    /// Hands her back to her own moves, standing.
    void Release();
    /// Hands her back to her own moves in the air, as she goes.
    void ReleaseIntoAir();
    /// The same, thrown at `launch`.
    void Fling(Vec2 launch);

    // player_held.cpp: the states that gimmicks and water put it in.
    void State_LadderClimb();
    void State_LadderTop();
    void State_Hanging();
    void State_Swimming();
    void State_Ball();
    void State_Ball_Inert();
    void State_Ball_Vulnerable();
    void State_Ball_Physics();
    void State_GrindRail();
    void PseudoGrindRail();

    // moves/attack_values.cpp
    void AttackStats_Idle();
    void AttackStats_HairWhip();
    void AttackStats_Cyclone();
    void AttackStats_Dragonboost();
    void AttackStats_Divekick();
    void AttackStats_Blink();
    void AttackStats_VadodPunch();
    void AttackStats_VadodWildClaw();
    void AttackStats_VadodAttackUp();
    void AttackStats_VadodAttackDown();
    void AttackStats_VadodRoll();
    void AttackStats_DadazGroundAttack();
    void AttackStats_DadazAirAttack();
    void AttackStats_RerirNeutral();
    void AttackStats_RerirForward();
    void AttackStats_RerirUp();
    void AttackStats_RerirDown();

    // moves/zeriv
    void Action_Zeriv_GroundMoves();
    void Action_Zeriv_AirMoves();
    void State_Zeriv_HairWhip();
    void State_Zeriv_Uppercut();
    void State_Zeriv_DivekickPt1();
    void State_Zeriv_DivekickPt2();
    void State_Zeriv_Cyclone();
    void State_Zeriv_Blink();
    void State_Zeriv_Glide();
    void State_Zeriv_DragonBoostPt1();
    void State_Zeriv_DragonBoostPt2();
    void Action_CycloneJump();
    void Action_StopBlink();
    bool Action_Zeriv_ResetChildSpriteOutOfCyclone();
    void Action_ZerivProjectile(Asset<AnimatorController> projectileAnimator);
    void Action_BoostBreaker(bool remainOnGroundIfPossible);
    void Action_BoostBreakerShockwave();

    // moves/vadod
    void Action_Vadod_GroundMoves();
    void Action_Vadod_AirMoves();
    void State_Vadod_Punch();
    void State_Vadod_Wall();
    void State_Vadod_Roll();
    void State_Vadod_JumpDiscThrow();
    void State_Vadod_JumpDiscWarp();
    void Action_PlaySoundVadodAttack();
    void Action_Vadod_BikeThrow();
    bool Action_Vadod_JumpDiscWarp(Ref<VadodJumpDisc> disc);
    void Action_Vadod_AddBike();
    void Action_Vadod_RemoveBike(bool keepBike);
    /// Bike Vadod gets off for a ride that seats her: her bike hangs above her as a disc for `hangTime` ticks
    /// and she rides on foot. Empty for anyone not on the bike.
    Ref<VadodJumpDisc> StepOffTheBike(float hangTime);

    // moves/dadaz
    void Action_Dadaz_GroundMoves();
    void Action_Dadaz_AirMoves();
    void State_Dadaz_Attack();
    void State_Dadaz_Float();
    void State_Dadaz_Dig();
    void State_Dadaz_Shield();
    void State_Dadaz_ShieldRelease();
    void State_Dadaz_SuperShield();
    void State_Dadaz_SuperShieldRelease();
    void Action_DadazCubeSpawn(bool spawnWeakerCube);
    void Action_DadazMultiCube();
    void Action_DadazShieldSpawn();
    void Action_DadazSuperShieldSpawn(bool burstImmediately, bool spawnEvenWithNoCubes = false);
    void SetAnimationDadazShield();
    void RequestDadazShieldBurst();

    // moves/rerir
    void Action_Rerir_GroundMoves();
    void Action_Rerir_AirMoves();
    void State_Rerir_AttackNeutral();
    void State_Rerir_AttackNeutralPt2();
    void State_Rerir_AttackForward();
    void State_Rerir_Freeze();
    void Action_RerirProjectile(Asset<AnimatorController> projectileAnimator);
    void Action_RerirFreezeRay(Asset<AnimatorController> projectileAnimator);
    void Action_RerirSlam(Asset<AnimatorController> projectileAnimator);
    void Action_RerirFreeze(Asset<AudioClip> sound);
    void Action_RerirEnergyReset(bool zero);
    void Action_RerirRune();
    /// Her own blows give Rerir energy back.
    void ReceiveHitEnemyFeedback(const HXBaseEnemy& hitEnemy);
    bool IsFocused() const { return powerupTimer > 0 || energyRecoverRateCurrent < 0; }

private:
    using State = void (HXPlayer::*)();

    struct SafeGround {
        Vec2 position;
        std::uint32_t layer;
    };

    /// A move that may follow one of Dadaz's bursts.
    struct FollowUp {
        float bufferTimer = 0;  ///< Its press is remembered while this runs.
        float cancelTimer = 0;  ///< It must wait for this.

        void CountDown();
        bool IsDue(bool isAskedFor) const { return cancelTimer <= 0 && (isAskedFor || bufferTimer > 0); }
    };

    struct WallJumpAssist {
        float additionalAngle = 0;
        float additionalGroundVel = 0;
    };

    bool IsCoasting() const override { return state == &HXPlayer::State_Vadod_Roll; }
    bool GripsWalls() const override { return state == &HXPlayer::State_Zeriv_Cyclone; }

    // hx_player.cpp
    Ref<HXChildSprite> MakeChildSprite(Ref<HXChildSprite> model, bool isShown);
    void ApplyPotionsAndItems();
    void ApplyItem(HXPowerup item);
    void ChangeLifeCost(int change);

    // player_tick.cpp
    void RecoverEnergy();
    void ShowLanding();
    void RefillLifts();
    void TrailSparkles();
    void GuideCamera();
    /// Null when the camera follows something else.
    HXCamera* OwnCamera() const;
    void LookUpWithCamera();

    // player_late_tick.cpp
    void RecordSafeGround();
    void CountDownTimers();
    void RunPowerup();
    void Regenerate();
    void AlternateLife();
    void BufferPresses();
    void SpeedGateBonus();
    void Flash();
    void RunHeroExtras();
    void Breathe();
    void HeatUp();
    void LoseHalfPetal();
    void EndRailSound();
    bool StandsOnRail() const;

    // player_ground_air.cpp
    void MoveAboutOnGround();
    void ShowGroundAnimation();
    void ShowMoving();
    void ShowStanding();
    void ShowFightStance();
    void ShowIdle();
    void StartIdlePose();
    void ShowAirAnimation();
    void LeanWithSlope();
    void StartFalling(const AnimationOptions& from = kFromMiddle);
    Vec2 TakeOff();
    void LeaveGround();
    void TakeUpPlatformVelocity();

    // player_damage.cpp
    bool WardOffHit();
    void TakeKnockback();
    void Stagger();
    void EndGuard();

    // player_knock_out.cpp
    void BeginKnockOut(HXPlayerKOStatus status, State koState, float timer);
    void KnockOutByHit();
    void KnockOutByFall();
    bool IsBelowStage() const;
    /// Below the view's floor in a stage that knocks out there, or below the stage's lowest ground.
    bool HasFallenOut() const;
    void SlowTime();
    void EndSlowTime();
    void StopClockIfLastLife();
    void LoseHelpers();
    void WreckBike();
    void TumbleKnockedOut();
    void OfferRevival();
    void DriftAway();
    void FallIntoPose();

    // player_held.cpp
    void RefillFloat();
    void LetGo();
    void Shimmy();
    void StrikeAsBall();
    void RideRail();

    // moves/move_helpers.cpp and attack_values.cpp
    void SetAttack(const AttackValues& values);
    /// Forward by this much of its last speed, but at least `least`, and with half its last rise.
    void SetAttack(AttackMove move);
    bool HasPlayed(float normalizedTime) const;
    float RunningPace() const;
    bool WantsGuard() const;
    bool RepeatsAttack() const;
    void ShowGuard(bool isGroundPose);
    void StartGuard();
    void ShowNextComboStep(std::string_view first, std::string_view second, std::string_view third);
    void TakeFightStance() { idleTimer = -fightStanceTime; }
    void StartAttack(State attack);
    void MoveWhileAttacking(Steering onTheGround = Steering::Obeyed);
    void FallWhileAttacking();
    void SinkWhileBusy(float buoyancy = 0.3f);
    bool MayCrouch() const;
    void EndAttack();
    void StandIn(std::string_view aniName, bool childToo = true);
    Vec2 PointAhead(float ahead, float across) const;
    void ShootAhead(Asset<AnimatorController> look, float speed, bool isCrouching);

    // moves/zeriv
    bool TryBlink();
    bool TryAirCyclone();
    bool WantsBoost() const;
    void StartCharge(float speed);
    void StartUppercut();
    void StartCyclone();
    void ShowNextWhip(bool isStanding);
    void WindCycloneDown();
    void Charge();
    void Launch();
    void BurnBoost();
    void KeepBoostSpeed();
    void Rebound(float speed);
    void BurstOutOfBoost();

    // moves/vadod
    bool TryBikeWarp(bool needsRange);
    bool TryDiscMove();
    bool TryVadodGroundAttack();
    void StartVadodAirAttack();
    void StartVadodAirJump();
    void ShowHeavyBlow(std::string_view aniName);
    void Pounce();
    void SpendUpAttackLift();
    void BoostBike(float& speed, float guardTicks);
    void GrabWalls();
    void ClingToWall();
    void RideOntoWall();
    std::optional<float> AngleOfPushedWall() const;
    void StartThrow();
    Ref<VadodJumpDisc> SpawnDisc();
    Ref<VadodJumpDisc> SendBikeOff(float hangTime);
    void ArriveAtDisc();
    void SwapMode();
    void SwapChildSprites();
    void RunEngine();
    void PuffExhaust();
    void StopEngine();
    WallJumpAssist CalculateBikeVadodWallJumpAssist() const;

    // moves/dadaz
    bool TryFollowUp(bool isGroundTable);
    void GuardWithCube(bool isGroundPose, bool isWeak);
    void ShowNextDadazBlow(bool isFlying);
    bool WantsFloat() const;
    void StartFloat();
    void RaiseShields(std::optional<float> charge);
    void HoldShield();
    void ReleaseShield(State release);
    void RecoverFromBurst();

    // moves/rerir
    bool TryRerirGuard(bool isGroundTable);
    void TryRerirSpecial(bool isGroundTable);
    void StartRerirMove(std::string_view aniName, State move);
    void StartHammer(std::string_view aniName);
    void StartSpear();
    void ContinueSwipe();
    void EndRerirMove(std::string_view airClip);
    void MoveWhileSwinging(Steering onTheGround);
    void StartSwipe(std::string_view aniName);
    void DoubleJump();
    void BrakeFall();
    void LayIce();
    void GlintWhileFocused();

    float lastGroundTimer = 0;
    Array<SafeGround> lastGroundQueue;
    float regenSparkleTimer = 0;
    SpeedRequest gscrSlowdownOnKO;
    bool wasGrinding = false;
    bool altGrindAnimation = false;

    bool blinkDashFlag = false;  ///< This guard has not yet been turned into a blink.

    float wallClingTimer = 0;
    float vadodUpAttack_VelocityYBoost_Current = 0;
    float vadodUpAttack_VelocityYBoost_DecayCurrent = 0;
    float storedVelocity = 0;  ///< Before a warp.
    float rpm = 0;
    float bikeExhaustTimer = 0;

    FollowUp dadazShieldRelease_InputAttackPress;
    FollowUp dadazShieldRelease_InputAttackHold;  ///< Its buffer counts up while the button is held.
    FollowUp dadazShieldRelease_InputSpecialHold;
    FollowUp dadazShieldRelease_InputGuardPress;
    FollowUp dadazSuperShieldRelease_InputAttackPress;
    FollowUp dadazSuperShieldRelease_InputGuardPress;

    float rerirAirUpAttack_VelocityYBoost_Current = 0;
    float iceFloorTimer = 0;
};

/// Calls `touch` for each player, of whatever faction, who is not invincible and whose body the box overlaps.
template <std::invocable<HXPlayer&> Touch>
void ForEachVulnerableTouching(const HXBaseObject& attacker, const HXHitBox& box, Touch touch) {
    for (HXPlayer& player : HXPlayer::Active()) {
        if (player.invincibilityTime <= 0 && HXCollision::CheckOOBB(attacker, box, player, player.hbTouch))
            touch(player);
    }
}

/// Calls `touch` for each player of another faction whose body the box overlaps.
template <std::invocable<HXPlayer&> Touch>
void ForEachFoeTouching(const HXBaseObject& attacker, const HXHitBox& box, std::string_view faction,
                        Touch touch) {
    for (HXPlayer& player : HXPlayer::Active()) {
        if (player.faction != faction && HXCollision::CheckOOBB(attacker, box, player, player.hbTouch))
            touch(player);
    }
}

}  // namespace headlong
