#pragma once

#include "engine/base/array.hpp"
#include "engine/base/asset.hpp"
#include "game/bosses/base/boss.hpp"
#include "game/hud/notices/lock_on_crosshair.hpp"

namespace headlong {

struct AnimatorController;
class Warning;

/// A giant pitcher who drops into its arena and runs to and fro: it slides along the floor trailing
/// shockwaves, vaults the walls into an air dash, jumps and lands with a shockwave, and every so often
/// conjures a baseball and lays a crosshair on the hero, then throws the ball to burst where the crosshair
/// locked. Only the glowing patch on its chest takes blows. Beaten, it bursts into `splitCount` half-size
/// copies of itself, each with a bar of its own, and the fight is won when the last of them falls.
class Herald final : public Boss<Herald> {
public:
    static constexpr int kPoolSize = 8;  ///< Its copies.
    static constexpr BossOptions kBoss{
        .name = "Herald",
        .activationRange = 400,
        .musicAtActivation = false,  // It starts as it lands.
        .target = BossTarget::EveryTick,
        .facing = BossFacing::None,  // Its copies are drawn at half size.
        .weakpointTakesFlinch = true,
        // It stands still to fetch and throw its ball: a hero pushed off by only a share of its speed would
        // stay against its legs, hurt again each time her invincibility ran out.
        .touchThrowsOff = Vec2{4, 4},
        .fallsWhileDying = true,
    };

    HXHitBox walkRange;  ///< From where it was placed; only `left` and `right` count.
    float runSpeed = 0;  ///< Pixels per tick.
    float jumpPower = 0;
    Asset<AnimatorController> projectileAnimator;  ///< The look of its baseball.
    float baseballThrowSpeed = 0;                  ///< Pixels per tick.
    int splitCount = 0;                            ///< Copies that it bursts into; none below 1.
    float splitHealth = 0;                         ///< Of each copy.
    Asset<Sprite> splitBarSprite;                  ///< Of each copy's bar.
    /// It starts in the fight, fetching a ball, and falls without slowing the game or asking the camera to
    /// draw back: as one of a crowd.
    bool skipIntro = false;
    Ref<Object> childTorso;     ///< Flashes with the weak point.
    Ref<Object> childBaseball;  ///< The ball in its hand, shown while it is held.
    /// The crosshair, which leaves it at the start, and the crosshair's two turning rings.
    Array<Ref<Object>> crosshair;
    Ref<Object> directionArrow;  ///< On the crosshair's rim, pointing back at it.
    float directionArrowCenterOffset = 48;
    float directionArrowHalfLength = 96;
    Asset<AudioClip> sfxStep, sfxJump, sfxLand, sfxSlide, sfxAirDash, sfxCreateBaseball, sfxThrowBaseball,
        sfxSplit, sfxBaseballExplode;

    float crosshairTimer = 0;  ///< Ticks towards fetching a ball, or, holding it, towards throwing it.
    float slideAttackTimer = 0;
    float jumpAttackTimer = 0;
    Ref<Warning> fallWarning;
    bool warningTrigger = false;  ///< Its first fall was announced.
    bool slowdownOnLanding = false;
    bool hasBaseball = false;
    bool jumpFlag = false;      ///< It is in a jump or a fall that ends in a landing.
    bool chargeAttack = false;  ///< The jump turns into an air dash.
    float startScale = 1;       ///< Of its art; its copies are at half.
    HXActivationMode activationModePrev = ALWAYS_ACTIVE;
    float slideRestrictionTimer = 150;  ///< Ticks in which it starts no slide.
    SpeedRequest gscrSlowdownOnLanding;
    LockOnCrosshair lockOn;

    static void Describe(Description<Herald>& type);
    void CheckContent(const Node& where) const override;

    void Begin() override;
    void Tick() override;
    void ObjectCreated() override;
    void OnDeactivation() override;
    void ResetStaticVars() override { classID = -1; }

    void State_Falling();
    void State_Landing();
    void State_Running();
    void State_SlideStart();
    void State_Slide();
    void State_Jumping();
    void State_Charge();
    void State_GetBall();
    void State_ThrowBall();

    // For its clips.
    void PlayStepSound();
    void PlaySoundForward(Asset<AudioClip> clip);
    void Action_Jump();
    void CreateWarning();
    void Action_GetBall();
    void Action_ThrowBall();

    /// How many other Heralds are still standing, so that the fight goes on after its fall.
    int OthersStanding() const;

    /// Its fight goes on in its copies, and is won once no Herald is left.
    bool IsBeaten() const override;
    bool FightGoesOnWithoutIt() const override { return true; }

protected:
    void SetUp() override;
    bool ReadyToFight() const override;
    void EnterFight() override;
    void ReactToDamage(DamageResult) override {}
    void AfterFlinch() override;
    bool SlowsOnKnockOut() const override;
    void OnKnockOut() override;
    void OnClimax() override;
    void WhileDying() override;
    void LeaveReward() override;

private:
    void Fight();
    void LeaveTheGround();
    void Land(bool withSound);
    void LandingShockwaves();
    void SlideShockwave();
    bool StartAnAttack();
    void Run();
    void ProbeTheWall();
    void EaseToAStop();
    void FacePlayer();
    void FollowWithTheCrosshair();
    void StopTheClockOnlyAtTheEnd();
    void Split();
    void SetUpCopy(Herald& copy, float fan) const;
    float AnimationTime() const;
    void SetAnimationSpeed(float speed);
};

}  // namespace headlong
