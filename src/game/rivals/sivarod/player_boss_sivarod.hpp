#pragma once

#include "game/rivals/base/player_boss.hpp"

namespace headlong {

class AudioSource;

/// Sivarod's rival: a gunner who dashes across the arena and, after each skid, fires the next attack of a
/// fixed cycle: blaster shots, a volley into the sky that rains back on marked spots, a leap into a hovering
/// barrage, and homing rockets once he is worn down. Beaten where another fight follows, he rises, clears the
/// arena and sinks with its floor into the pit of the next one.
class PlayerBossSivarod final : public Rival<PlayerBossSivarod> {
public:
    static constexpr RivalOptions kRival{
        .flinches = false, .opening = "Idle", .tintsInMirrorMatch = false, .tauntsFallenHero = true};

    HXHitBox hbTerrainCheck;  ///< Keeps the hovering rival off the terrain.
    Asset<AnimatorController> projectileAnimator;
    Asset<AnimatorController> rocketAnimator;
    int bulletsToFire = 30;             ///< Shots of one sky volley.
    float bulletSpacing = 80;           ///< Pixels between the rain's spots.
    float desperationAttackHealth = 0;  ///< At or below this, rockets take two of the cycle's shots.
    Ref<Object> eventSequence;          ///< Outside classic play, the sequence that calls him in.

    Asset<AudioClip> sfxDash, sfxCharge, sfxShoot, sfxRapidShoot, sfxBulletHit, sfxRocketLaunch, sfxRocketHit,
        sfxRocketWarning;

    // The hand-over to the next fight.
    Asset<AudioClip> sfxSurpriseAttack;
    Asset<AudioClip> sfxEarthquake;
    bool enablePhaseTransition = false;
    Ref<HXBaseObject> nextBoss;  ///< Switched off while he fights, on again as he sinks.
    Ref<Object> terrainToMove;   ///< The floor piece that sinks with him.
    Array<Ref<Object>> objectsToDelete;
    Ref<Object> chargeGlow;
    Ref<Object> phaseTransitionStartPosition;
    Ref<Object> playerTeleportPosition;
    float playerInputPauseDuration = 0;  ///< Ticks that the hero's input stays locked once put in place.

    bool animationFlag = false;  ///< Raised by the dash and jump clips as he sets off.
    bool genericFlag = false;
    int currentSkyBullet = 0;
    float skyBulletTimer = 0;
    Vec2 skyBulletSpawnLocation;
    bool missileVoicePlayed = false;
    bool rapidShoot = false;
    Ref<AudioSource> quakeChannel;
    float quakeChannelIntensity = 1;
    float playerInputPauseTimer = 0;
    bool playerInputPauseEnabled = false;
    Vec2 nextBossStart;

    static void Describe(Description<PlayerBossSivarod>& type);
    void CheckContent(const Node& where) const override;

    void Begin() override;

    void State_Dash();
    void State_Skid();
    void State_Shooting();
    void State_DualCrash();
    void State_Jumping();
    void State_DualCrashAir();
    void State_Missile();
    void State_Recover();
    void State_PhaseTransition1();
    void State_PhaseTransition2();

    void Action_Dash();
    void Action_DualCrash() {}
    void Action_FireBlaster(float angleOffset);
    void Action_FireSkyBullet(float xOffset);
    void Action_FireDownBullet(float xOffset);
    void Action_FireRocket();
    void Action_RocketWarning();
    void Action_AnimationFlag() { animationFlag = true; }

protected:
    /// Frozen in a move, he takes it up again as the ice breaks, without his rapid fire.
    HXObjectState AfterThaw() override;
    HXObjectState NextMove() override { return &PlayerBossSivarod::State_Dash; }
    /// His touch, the hero's input once its pause is over, and the hand-over after his knock-out.
    void FinishFrame() override;
    /// The rain that his dual crash marked, once he has left it.
    void FinishLateStep() override;
    void OnActivation(bool byTheHero) override;

private:
    /// The damage step of each of his states; true when a blow took him out of it.
    bool TakeHits();
    void MoveByForces();
    void Move();
    void StartAttack();
    void StartShot();
    void RainSkyBullets();
    void InterceptKnockOut();
    void ReleaseInputLock();
    void ChargeUp();
    void PutInPlace();
    void ShowerGlass(Vec2 at, float spreadX, Vec2 speedX, Vec2 speedY, float gravity);
    Vec2 RainSpot(int n) const;
    bool TouchesWall() const;
    void TurnAway();
};

}  // namespace headlong
