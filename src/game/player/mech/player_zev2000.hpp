#pragma once

#include <memory>
#include <string>

#include "engine/base/event.hpp"
#include "engine/math/color.hpp"
#include "game/player/mech/targeting_reticle.hpp"
#include "game/runtime/collision/hx_hit_box.hpp"

namespace headlong {

class AudioClip;
class AudioSource;
class BossWeakpoint;
class CustomDamageInstance;
class HXBaseEnemy;
class HXPlayer;
class Renderer;
class Sprite;
class SpriteRenderer;
class TargetingCircle;
class ZEV2000Dash;

/// One piece of the charge glow, and the part of the mech that it lies behind.
struct BFFOutlineObject {
    Ref<SpriteRenderer> currentSprite;
    Ref<SpriteRenderer> pairedSprite;
};

/// The giant robot that a hero climbs into. She stays inside, hidden, and supplies the input; what its weak
/// point loses comes off her health. Its first child is the root of its picture. See docs/mech.md.
class PlayerZEV2000 final : public StageObject<PlayerZEV2000> {
public:
    static inline Ref<PlayerZEV2000> currentBFF;

    // Parts.
    Ref<BossWeakpoint> weakPoint;   ///< Its faction is that of all that the mech fires.
    Ref<HXBaseObject> bottomProxy;  ///< The body that meets the terrain, and carries the mech.
    Array<Ref<Object>> jets;        ///< Flames, which point left at an angle of 0.
    Array<Ref<Object>> shoulderJets;
    Ref<ZEV2000Dash> dashShadow;   ///< Runs ahead of a dash.
    Ref<ZEV2000Dash> dashShadow2;  ///< Stays with the mech.
    Ref<Object> laser;
    Ref<Object> laserWarmup;
    Ref<Object> shootPoint;
    Ref<Object> missile1;  ///< Missiles leave from between these two.
    Ref<Object> missile2;
    HXHitBox hbDash;
    HXHitBox hbLaser;
    Array<Asset<Sprite>> deathSprites;  ///< No more than its picture has parts.
    Array<Asset<Sprite>> deathSpritesVadod;
    Ref<Object> deathExplosion;

    // Boarding.
    float proximity = 128;
    std::string initAnim = "CrouchRise";
    Vec2 playerOffset;
    bool doNotHealPlayer = false;
    bool mountAutomatically = false;
    Array<Ref<HXBaseObject>> deactivateOnStart;  ///< By an automatic boarding only.
    float CheckPointMinX = 0;                    ///< A restart beyond it begins on board.
    bool deactivateBeforeCheckpoint = false;     ///< Any other start is without the mech.
    float CheckPointRepositionX = 0;  ///< If above 0, a restart beyond it brings the mech to the checkpoint.
    Ref<Object> startCheckpoint;      ///< A restart at this one brings it to `startCheckpointDest` instead.
    Ref<Object> startCheckpointDest;

    // Driving.
    float moveSpeed = 0;
    float dashSpeed = 0;
    float jumpSpeed = 0;
    float gravityScale = 0.3f;
    float accelerationTimeAirborne = 0.1f;  ///< Seconds.
    float accelerationTimeGrounded = 0.01f;
    float maxSlopeAngle = 50;
    float slopeFallMod = 1;
    float slopeMinSpeed = 3.8f;  ///< Any slower, and it slides down a steep slope.

    // Camera.
    float zoom = 1;
    /// That the view draws back to once it has risen; more for a field that must show its leaps whole.
    float drivingZoom = 3;
    float cameraTimer = 120;  ///< Ticks of driving before the camera leaves the rider for the mech.
    float lookAheadDstX = 128;
    float lookSmoothTimeX = 0.2f;
    float shakeScreenAmount = 20;  ///< Of a landing, once the stage is won.

    // Health.
    float healthConversionFactor = 25;  ///< Of the weak point, for each of the rider's petals.
    float flinchHealth = 4;             ///< A hit that brings the rider down to this staggers the mech.
    float flinchHealthInterval = 1;
    float flinchInvulnTime = 90;

    // Weapons.
    float projectileDamage = 10;
    float missileDamage = 10;
    float missileRange = 1024;
    int missileCount = 10;
    float dashDamage = 50;
    float dashCooldown = 20;
    bool useFlyBy = true;  ///< A full dash charge fires the laser.
    float flyByTime = 60;
    Color outlineColShoot{1, 195 / 255.0f, 0};
    Color outlineColDash{24 / 255.0f, 245 / 255.0f, 1};
    float outlineGrowFactor = 0.2f;
    float outlineGrowSpeed = 40;  ///< Radians per second at full charge.

    Asset<AudioClip> sfxBigExplode, sfxBossExplode, sfxShoot, sfxShootSmall, sfxMissileTargeting, sfxMissile;
    Asset<AudioClip> sfxJump, sfxLand, sfxDash, sfxFly, sfxRegen, sfxLowHealth, sfxMove, sfxStop;
    Asset<AudioClip> sfxCharge, sfxChargeLoop;

    // Keyed by the shot's clip.
    bool shooting = false;
    bool canFire = false;  ///< A second press fires at once.

    HXObjectState state;
    Ref<HXPlayer> targetPlayer;  ///< The rider.
    HXHitBox collisionBox;       ///< What the things of a stage test against.
    bool invincible = false;
    bool ded = false;
    bool dashing = false;
    float chargeDashMod = 1;                         ///< Multiplies the damage of a dash; 2 at full charge.
    float chargeTime = 0;                            ///< Seconds for which the attack button has been held.
    Array<Ref<HXBaseEnemy>> missileTargetedEnemies;  ///< Nearest first.
    SpawnRef<TargetingCircle> currentTargetingCircle;

    Event<PlayerZEV2000&> PlayerMountedBFF;

    static void Describe(Description<PlayerZEV2000>& type);

    void Create() override;
    void Begin() override;
    void FixedTick() override;
    void Tick() override;
    void ResetStaticVars() override { currentBFF = nullptr; }

    /// She boards with its next step.
    void MountPlayer(HXPlayer& player);
    void MoveToPositionAndMountPlayer(HXPlayer& player, Vec2 pos);

    bool CanRegisterCustomDamageInstances() const;
    bool CanRegisterCustomDamageInstances(const CustomDamageInstance& cdi) const;
    bool RegisterCustomDamageInstance(const CustomDamageInstance& cdi);

    /// Whether a pickup there is near enough to be drawn in.
    bool Attracts(Vec2 point) const;

    void State_Idle();
    void State_Rising();
    void State_Playable();
    void State_Flinch();
    void State_Death();
    void State_Victory();
    void State_Victory2();

    // For clips.
    void PlaySound(Asset<AudioClip> clip);
    void SetJumpAnim();
    void Action_Projectile();

    void Action_SpawnMissiles();
    void Action_Shockwave();
    void Action_TargetingWave();
    void Stop_Dashing();
    void UpdateMissileTargetedEnemies();

private:
    // Start-up and the rider.
    void ApplyRestartRules();
    void MoveTo(Vec2 place);
    void MakeAudioChannels();
    void Board(HXPlayer& player);
    void StartUp();
    void PaintRider(Color color, int sortingOrder);
    void HideRider();
    void KeepRiderInside();
    void EjectRider();
    void ShowMoveNames();
    void SparkleAtFullEnergy();

    // Health.
    void UpdateHitFlash();
    void SetMaterial(int materialID);
    void UpdateHealth();
    void LetShieldTakeHit();
    void PassDamageToRider(float damage);
    void Flinch();
    void Die();
    void BreakOffAttacks();
    void Smoulder();
    void BlowApart();

    // Driving.
    float SpriteFacing() const;
    void Move();
    void HandleSlopes();
    void SmoothRun();
    void UpdateCrouch();
    void UpdateShooting();
    void Land();
    void Fall();
    void UpdateLandingShake(float amount);
    void RequestZoom() const;
    void LookAhead();
    void KeepTheMechUnderTheGauges() const;
    void FollowWithCamera();

    // Controls.
    void ReadControls();
    void Steer();
    void Jump();
    void ControlDash();
    void ControlShot();

    // Jets, sounds and the charge glow.
    void ShowJets(bool show);
    void ShowShoulderJets(bool show);
    void UpdateJets();
    void BlowDust(const Array<Ref<Object>>& flames) const;
    void UpdateEngineSound();
    void UpdateChargeSound();
    void SetUpOutline();
    void ToggleOutline(bool on);
    void UpdateOutline();

    // Dash and fly-by.
    void BeginDashing();
    void LaunchDash();
    void LaunchFlyBy();
    void Dash();
    void FlyBy();
    void FireLaser();
    void FlyBy2();
    void PlaceAfterimages();
    void EndDashEffects();

    // Lock-on.
    Array<Ref<HXBaseEnemy>> GetEnemyListInMissileRange() const;
    void UpdateTargetingCircleEnemiesList();
    void AdoptReticles(const TargetingCircle& circle);
    void CancelTargeting();

    Ref<Animator> anim;
    Array<Ref<Renderer>> render;
    Vec2 proxyLocal;
    float genericTimer = 0;    ///< Shared by the states, the dash and the shot.
    bool genericFlag = false;  ///< Their one-time step has been taken.
    bool sparkled = true;      ///< For this filling of the rider's energy.

    float healthBuffer = 0;  ///< The weak point's health when it was last looked at.
    /// Ticks into the present phase of its blink. Not a `HitFlash`: it blinks in phases of its own for as
    /// long as its weak point is invincible.
    float flashTime = 0.1f;
    bool mat = false;  ///< The next phase of the flash is the bright one.
    float explodeTimer = 0;

    Vec2 lookVector;  ///< The direction held.
    float xSpeed = 0;
    float velocityXSmoothing = 0;
    bool jumping = false;
    bool crouching = false;
    bool shakingScreen = false;
    float screenShakeTimer = 0;
    bool onSteepSlope = false;
    bool slidingDownSlop = false;
    float slopeFallSpeed = 0;

    Ref<HXBaseObject> cameraProxy;
    bool setCamera = false;
    bool lookAheadStopped = false;
    Vec2 currentLookAhead;
    Vec2 targetLookAhead;
    Vec2 smoothLookVelocity;

    bool jetsOn = false;
    bool shoulderJetsOn = false;
    float dustTimer = 0;
    Ref<AudioSource> jetChannel;
    Ref<AudioSource> chargeChannel;
    bool playChargeSound = false;
    float chargeSoundTime = 0;  ///< Seconds until the loop takes over.
    Array<BFFOutlineObject> outlines;
    bool outlineActive = false;
    float outlinePulse = 0;

    bool dashReady = false;
    bool chargingDash = false;
    bool chargeDashing = false;
    bool flyBy2 = false;  ///< The warm-up is over.
    float dashCoolTimer = 0;
    bool chargingShot = false;
    bool swappedShot = false;      ///< This press has turned into a lock-on.
    float timeSinceLastFired = 0;  ///< Seconds.
    float shootAudio = 0;          ///< Ticks in which a further shot is a quiet one.
    /// Of volleys in flight. Its circles read it too.
    std::shared_ptr<ReticleList> reticles = std::make_shared<ReticleList>();
};

}  // namespace headlong
