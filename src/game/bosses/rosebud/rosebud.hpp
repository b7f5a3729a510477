#pragma once

#include "engine/base/array.hpp"
#include "engine/base/asset.hpp"
#include "game/bosses/base/boss.hpp"
#include "game/runtime/collision/hx_hit_box.hpp"

namespace headlong {

struct AnimatorController;
class SpriteRenderer;

/// The clockwork flower serpent of the glass dome: a brass bud of a head that swims freely through the air,
/// trailed by a chain of stem segments along the path it took. Some segments carry a glowing seed pod, and
/// while any pod stands the bud is shut under its armour plate; once every pod is broken the bud opens and
/// can be struck. Every 25 health it loses it flinches, grows its pods back and shuts. It fires a downward
/// fan from a cannon in its mouth and, while open, alternates the cannon with a chase in which a blade of
/// petals spins on every pod. One variant steers at the hero (`followTarget`), the other circles outside its
/// zone and crosses it straight; one waits for the hero, slows the game at its fall and leaves a star card
/// (`spawnStarCard`), the other starts at once and leaves none.
class Rosebud final : public Boss<Rosebud> {
public:
    static constexpr BossOptions kBoss{
        .name = "Rosebud",
        .activationRange = 300,
        .target = BossTarget::EveryTick,
        .facing = BossFacing::None,
        .flinchStep = 25,
        .flinchInvincibility = 0,
        .flinchFlash = 60,
        .touchDamage = 0,
        .marks = {.start = 35, .bigBlasts = 70, .climax = 290, .reward = 340},
        .hurtsByTouch = false,
        .blinks = false,
        .levelsAtKnockOut = false,
        .ownDeath = true,
    };
    /// Left alone, its pods stand and its bud stays shut, so that it only swims and fires its cannon: the
    /// blades come once the pods are broken.
    static constexpr FoeTraits kFoe{.statesLeftAlone = 2};
    static constexpr float kAttackAfter = 120;            ///< Ticks of swimming before an attack.
    static constexpr float kCannonFiresAt = 30;           ///< Ticks into the cannon state, or
    static constexpr float kCannonFiresAtFollowing = 35;  ///< for the variant that steers at the hero.
    static constexpr float kCannonTicks = 60;
    static constexpr float kChaseTicks = 420;
    static constexpr float kBladeOpenStagger = 4;  ///< Ticks between one pod's blade and the next's.
    static constexpr float kBladeCloseStagger = 2;
    static constexpr float kBladeSettle = 10;      ///< Ticks after the last blade has opened or shut.
    static constexpr float kBladeGrowth = 0.1f;    ///< Of its full size, a tick.
    static constexpr float kBladeSpin = 30;        ///< Degrees a tick while chasing,
    static constexpr float kBladeSpinClosing = 2;  ///< and while shutting.
    static constexpr float kBladeReach = 32;       ///< Half the side of the square round a pod that cuts.
    static constexpr float kBladeDamage = 0.5f;    ///< Petals, to a hero.
    static constexpr float kAimAbove = 100;        ///< Above the hero, where it swims and shoots from.
    static constexpr int kFanShots = 5;

    float moveSpeed = 6;                ///< Px per tick.
    float moveSpeedCharging = 3;        ///< While it fires, and while its blades open or shut.
    float moveSpeedBlade = 9;           ///< While its blades chase.
    float turnSpeed = 2;                ///< Degrees per tick, of its heading and of its segments' turning.
    float dirChangeTimeClockwise = 50;  ///< Ticks of circling one way before it turns the other.
    float dirChangeTimeCounterClockwise = 30;
    float startAngle = 0;  ///< Degrees, of its first heading.
    bool followTarget = false;
    float spriteAngleOffset = 0;  ///< Degrees, added to a turning segment's heading.
    Vec2 noTurnZoneRange;         ///< Half size of its zone, which it crosses straight.
    Vec2 noTurnZoneOffset;        ///< Of the zone's middle, from where it was placed.
    bool spawnStarCard = true;
    Vec2 starCardSpawnOffset;
    Array<Ref<Object>> segments;  ///< Templates, the one nearest the head first.
    /// The pod of each segment, or none: one entry a segment at least. A pod has its own health and no
    /// parent, so that a blow on it breaks the pod alone.
    Array<Ref<BossWeakpoint>> weakpoints;
    Array<bool> segmentRotation;  ///< Whether each segment turns along its path.
    Ref<Object> pfBlade;          ///< Given to every segment with a pod.
    Ref<Object> mouth;
    Ref<Object> mouthCannon;
    Ref<SpriteRenderer> headTop;  ///< The armour plate over the bud, shown while it is shut.
    float segmentSpacing = 40;    ///< Px along the path between two segments.
    Asset<AnimatorController> bulletAnimator;
    float shotVelocity = 7;
    float shotSpread = 30;  ///< Degrees either side of straight down, of the fan.
    Asset<AudioClip> sfxBladeOpen;
    Asset<AudioClip> sfxBladeLoop;
    Asset<AudioClip> sfxShoot;
    Asset<AudioClip> sfxProjectileHit;
    Asset<AudioClip> sfxBlock;

    HXHitBox hbAttack;             ///< Of the blade being tested, round its pod.
    int nextAction = 0;            ///< 0: the cannon comes next; 1: the blades.
    int turnDirection = 1;         ///< 1 counter-clockwise, -1 clockwise.
    bool resetWeakpoints = false;  ///< A flinch grows the broken pods back on the next tick.
    int segmentToDestroy = 0;
    float movementTimer = 0;  ///< From each segment's start point to its end point, 0 to 1.
    float turnTimer = 0;
    float moveAngle = 0;  ///< Degrees, of the head's heading.
    float bladeRotation = 0;
    float bladeAudioTimer = 0;
    float edgeLeft = 0;
    float edgeRight = 0;
    float edgeTop = 0;
    float edgeBottom = 0;
    Array<Ref<Object>> s;  ///< The segment copies, children of the boss.
    Array<Vec2> segmentStartPoint;
    Array<Vec2> segmentEndPoint;
    Array<Ref<BossWeakpoint>> w;  ///< A copy per `weakpoints` entry, or none.
    Array<bool> weakpointKO;
    Array<Ref<Object>> blades;
    Array<float> bladeScale;
    Ref<AudioSource> audioChannel;

    static void Describe(Description<Rosebud>& type);
    void CheckContent(const Node& where) const override;

    void Tick() override;

    void State_Initialize();
    void State_Move();
    void State_Cannon();
    void State_BladeOpen();
    void State_BladeChase();
    void State_BladeClose();

    /// The head swims `moveAmount` along its heading and the chain follows its path.
    void Move(float moveAmount);
    /// Turns the heading towards `targetAngle` by at most `s` degrees a tick, while it has a target.
    void RotateTowards(float targetAngle, float s);
    /// Whether its head is open to blows.
    bool HeadOpen() const { return hbWeakpoint.enabled; }
    /// Of the weak point slots, those that stand.
    int StandingPods() const;

    // Kept for its clips, though the fight itself never calls them.
    void CreateWarning();
    void FloorCheck();

protected:
    void SetUp() override;
    void WhileWaiting() override;
    bool ReadyToFight() const override;
    void EnterFight() override;
    void ReactToDamage(DamageResult result) override;
    void OnFlinch() override;
    bool SlowsOnKnockOut() const override { return spawnStarCard; }
    void OnKnockOut() override;
    void WhileDying() override;
    void LeaveReward() override;

private:
    void MakeSegments();
    void SteerOnTheMove();
    void SteerInAnAttack(bool aimAbove);
    void CountTowardsTheTurn();
    bool Stunned() const;
    bool TouchingTerrain() const;
    bool TargetInZone() const;
    float AngleToTarget(bool aimAbove) const;
    bool ReadyToAttack() const;
    void StartAttack();
    void SlideMouth(bool out);
    void FireFan();
    void GrowBlades(float stagger, float by, float toward);
    void TendThePods();
    void CutWithBlade(int slot);
    void CutHeroes(Vec2 pod);
    void CutMechs(Vec2 pod);
    void BurstNextSegment();
    void Climax();

    HXActivationMode authoredActivation = XY_RANGE;
    bool wokenNear = false;
};

}  // namespace headlong
