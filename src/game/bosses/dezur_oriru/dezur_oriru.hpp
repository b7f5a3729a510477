#pragma once

#include <string>

#include "game/bosses/base/boss.hpp"
#include "game/items/effects/hx_explode_type.hpp"
#include "game/player/mech/missile_targets.hpp"
#include "game/runtime/collision/hx_hit_box.hpp"

namespace headlong {

struct AnimatorController;
class Collider;
class MissileRain;
class ProjectileBasic;
class PlayerDialogZone;
class Warning;

/// The Titan Armor: a giant walking armour with its pilot in the head. It walks at the hero, punches and
/// uppercuts at close range, and from afar fires sparks from its hand or calls down the stage's barrage
/// (from the mech, its own stream of homing missiles). Only the core on its chest can be hurt, and only
/// while it attacks; once its head is blown off, the pilot fights from the open cockpit and is the target.
/// It is fought on foot (`playerIsSmall`) or from the mech, which it shoves and which pushes back.
class DezurOriru final : public Boss<DezurOriru>, public LockOnRedirect {
public:
    static constexpr BossOptions kBoss{
        .name = "DezurOriru",
        .activationRange = 1000,
        .target = BossTarget::EveryTick,
        .facing = BossFacing::DrawnRight,
        .flinchFlash = std::nullopt,
        .weakpointTakesFlinch = true,
        .marks = {.smallScatter = 120, .bigScatter = 160},
        .hurtsByTouch = false,
    };
    /// Unhurt, it walks and plays each attack in one state; its head and pilot come with its wounds.
    static constexpr FoeTraits kFoe{.statesLeftAlone = 2};

    /// What differs between the fight from the mech and the one on foot.
    struct Mode {
        float flinchStep;  ///< Of health between flinches.
        float meleeRange;  ///< Across, to the hero.
        float approach;    ///< Of the distance to its place, taken at a ranged attack.
    };
    static constexpr Mode kMechFight{.flinchStep = 100, .meleeRange = 1000, .approach = 0.05f};
    static constexpr Mode kOnFoot{.flinchStep = 75, .meleeRange = 500, .approach = 0.03f};

    bool playerIsSmall = false;
    float punchSpeed = 1;          ///< Of its clips, while it punches.
    float rangedAttackDelay = 90;  ///< Ticks between ranged attacks.
    float maxX = 0;                ///< Above 0, it goes no farther right, and its card lands 200 short of it.
    float cardMinX = 0;            ///< Its card's leftmost place, from the mech.
    Array<Ref<Object>> laserSpawnLocation;
    Array<Ref<Object>> missileSpawnLocation;
    Ref<Object> terrainPunchLocation;  ///< Its fist, which cracks the ground.
    Ref<Animator> pilot;               ///< Hidden in its head until the head is blown off.
    Asset<AnimatorController> projectileAnimator;
    Asset<AnimatorController> projectilePilot;
    Ref<Object> dropship;  ///< A template, left where it falls in the mech fight.
    Ref<PlayerDialogZone> targetDialogZone;
    HXHitBox hbAttack;  ///< Of its crash as the pilot's rain begins.
    Asset<AudioClip> sfxStep, sfxShootStart, sfxShoot, sfxBulletHit, sfxPunchStart, sfxPunch, sfxMissileRain,
        sfxTargetBlip, sfxHitTerrain, sfxHeadExplode, sfxPilotCharge, sfxPilotShoot, sfxPilotRapidShoot,
        sfxPilotBulletHit;
    Array<Asset<AudioClip>> vaAttack, vaHardAttack, vaHit, vaClear;
    int bulletsToFire = 30;
    float bulletSpacing = 80;  ///< Pixels between the sky bullets.

    int nextPunch = 0;
    int nextAttack = 0;
    float wallTimer = 0;  ///< Ticks since the mech last walked into it.
    float attackTimer = 0;
    int missilesToSpawn = 0;
    float hitstun = 0;  ///< Ticks that its fist is held in the ground.
    std::string attackName;
    bool pilotExposed = false;
    Ref<Warning> blowSign;  ///< Where its fist will land, held there as it slides into the blow.
    Vec2 blowSignOffset;
    bool blowLanded = false;
    int currentSkyBullet = 0;
    float skyBulletTimer = 0;
    Vec2 skyBulletSpawnLocation;
    bool rapidShoot = false;
    float pilotFlinchImmunity = 0;
    HXDirection pilotDirection = FACING_LEFT;
    bool isTalking = false;
    float voiceTimer = 0;
    Ref<AudioSource> audioChannel;
    Ref<MissileRain> missileRain;  ///< The stage's barrage beside it, which its "Cannon" sets off on foot.

    static void Describe(Description<DezurOriru>& type);
    void CheckContent(const Node& where) const override;
    void Tick() override;

    Ref<HXBaseEnemy> LockOnTarget() const override;

    void State_Approach();
    void State_Punch();
    void State_DestroyHead();
    void State_DestroyHead2();
    /// After a blow from the mech's fight, bent over its fist with its core open.
    void State_Winded();
    void State_Pilot_DualCrash();

    // For its clips.
    void Action_PunchStart();
    void Action_Punch();
    void Action_Missile();
    void Action_MissileRain();
    void Action_Step();
    /// The stage's barrage hears the same event, on the same object, and fires.
    void FireMissiles() {}
    void Action_ShootSparks(int source);
    void Action_ShootLaser(int source);
    void Action_PlayVoiceArray(const std::string& name);
    /// Unheard while it is still saying a line that must be heard out.
    void Action_PlayVoice(Asset<AudioClip> clip);
    void Action_Debris(int sprite);

    void SpawnHomingMissile();
    /// One of its own or its pilot's shots, of its side, with the power of a plain shot and ending at the
    /// first thing it strikes: every shot sets all of these, whatever its pooled copy last carried.
    struct OwnShot {
        Vec2 at;
        Vec2 velocity;
        float angle = 0;
        Asset<AnimatorController> look;
        HXExplodeType ending = HXExplodeType::EXPLOSION;
        Asset<AudioClip> sfxExplode;
        bool ignoreTerrain = false;
    };
    Ref<ProjectileBasic> Fire(const OwnShot& shot);
    const Mode& Fight() const { return playerIsSmall ? kOnFoot : kMechFight; }

protected:
    void SetUp() override;
    void WhileWaiting() override;
    bool ReadyToFight() const override;
    void EnterFight() override;
    void OnFlinch() override;
    void OnKnockOut() override;
    void OnClimax() override;
    void WhileDying() override;
    void LeaveReward() override;

private:
    void CheckClipIndices(const Node& where) const;
    void OpenCore(bool open);
    void Interact();
    void TouchPlayers();
    void ShoveTheMech();
    void Move();
    void NoteBlowsOnTheCore();
    /// Struck on its open core from the mech, it guards and backs off.
    void RaiseGuard();
    void Guard();
    void StartMelee();
    void StartRanged();
    void SetUpFireHand();
    /// A sign where its fist will land, from the wind-up until the blow is over.
    void SignTheBlow(float windUp);
    void HoldTheBlowSign();
    void DrawBackFrom(float distance);
    void EndAttack();
    void BeWinded();
    void PunchTheGround();
    void KnockPlatforms(Vec2 fist);
    void StreamMissiles();
    void PoseThePilot();
    void PilotTakesAim();
    void FaceTheHero();
    void SayClearLine();
    void RainSkyBullets();
    void ClearShots();
    void AimTheBarrage();
    void ClearHomingMissiles();
    void LaunchHomingMissile(Vec2 from);
    float Facing() const { return direction == FACING_RIGHT ? 1.0f : -1.0f; }

    Array<Ref<Collider>> colliders;
    bool headBlownThisTick = false;
    float windedTimer = 0;
    float healthSeen = 0;     ///< As of last tick.
    bool coreStruck = false;  ///< A blow has landed on its open core since it last guarded.
    float guardTimer = 0;     ///< Ticks of its guard left.
};

}  // namespace headlong
