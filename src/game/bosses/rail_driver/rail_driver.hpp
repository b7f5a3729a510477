#pragma once

#include "engine/base/array.hpp"
#include "game/bosses/base/boss.hpp"
#include "game/runtime/collision/hx_hit_box.hpp"

namespace headlong {

class AnimatorController;
class HXCameraHotspot;
class SpriteRenderer;
class SpriteScroller;
class TextMesh;

/// The four wheel offsets of one of the Rail Driver's laser formations, in the order of its wheels.
struct RailDriverPattern {
    Array<Vec2> pattern;

    static void Describe(Description<RailDriverPattern>& type);
};

/// A square fighting machine of the warship's refinery, a wheel at each corner, a laser cannon under its
/// belly and its pilot in a cockpit behind a hatch. It waits below the floor, builds itself when a hero comes
/// near, and then runs along an unseen grid of rails, a step across and a step up or down, throwing its
/// wheels out into a formation after every second step and firing curtains of light between them and a burst
/// from its cannon. Every third volley it stops and opens its hatch to shoot the hero down, baring its pilot.
/// Its armour turns every blow; a big blast or a bouncing hamster ball knocks the hatch wide open. Worn down,
/// it rises out of sight, the walls of its arena slide apart, and it comes down again further on.
class RailDriver final : public Boss<RailDriver> {
public:
    static constexpr BossOptions kBoss{
        .name = "RailDriver",
        .activationRange = 800,
        .musicAtActivation = false,
        .flinchStep = 50,
        .leavesShade = false,
        .hurtsByTouch = false,
        .blinks = false,
    };
    /// Its hatch first opens after its third volley, some 720 ticks into the fight.
    static constexpr FoeTraits kFoe{.opensWithin = 900};
    static constexpr int PART_WHEEL_TR = 0, PART_WHEEL_TL = 1, PART_WHEEL_BL = 2, PART_WHEEL_BR = 3,
                         PART_CANNON = 4;
    static constexpr int kWheels = 4;
    static constexpr float kHiddenBelow = 400;  ///< Pixels under its place, where it waits.
    static constexpr float kWakesBelow = 800;   ///< Pixels above where it waits, below which a hero wakes it.
    static constexpr float kCorner = 72;        ///< Pixels from its middle to a wheel's, each way.
    static constexpr float kStep = 100;         ///< Pixels of a step along the rails.
    static constexpr float kRailsAcross = 200;  ///< Pixels to either side of its start that the rails run.
    static constexpr float kRailsUp = 200;      ///< Pixels above its start.
    static constexpr float kTerrainRise = 1000;
    static constexpr float kLongDrop =
        1000;                               ///< Of height, above which a step is the slow drop after a rise.
    static constexpr float kEaseEnd = 180;  ///< Degrees of a step's ease.
    static constexpr float kRecoilTicks = 120;
    static constexpr float kBareTicks = 4;  ///< Of a recoil, in which the whole machine is its weak point.
    static constexpr float kHamsterDamage = 10;
    static constexpr float kShotSpeed = 24;  ///< Pixels per tick.
    static constexpr float kShotGap = 5;     ///< Ticks between cannon shots, less the one that fires.
    static constexpr int kVolleysPerHatch = 3;
    static constexpr int kHatchBursts = 5;  ///< Aimed bursts after the first, less one.

    HXHitBox hbTouch;   ///< The whole machine: what bombs and blasts meet, and bare in a recoil.
    HXHitBox hbAttack;  ///< A beam's, placed at each beam in turn.
    Array<RailDriverPattern> laserPatterns;
    float phaseBHealth = 0;  ///< At or below it, the cannon follows the hero.
    float phaseCHealth = 0;  ///< At or below it, it steps, charges and retracts faster.
    Asset<AnimatorController> projectileAnimator;
    Ref<SpriteScroller> scroller;
    Array<Ref<HXBaseObject>> disableOnDefeat;
    float terrainChangeHealth = 0;
    Vec2 terrainChangeOffset;
    Array<Ref<Object>> walls;
    float wallDistance = 0;  ///< Pixels that the two walls open between them.
    Ref<HXCameraHotspot> firstCamera;
    Array<Ref<SpriteRenderer>> lasers;  ///< The cannon's glow, then the beams.
    Array<Asset<Sprite>> laserSprites;
    Ref<Object> laserCannon;
    Ref<Animator> pilot;
    Ref<SpriteRenderer> top;          ///< The hatch.
    Array<Asset<Sprite>> topSprites;  ///< Open, then shut.
    Array<Ref<TextMesh>> marquee;
    Array<Asset<AudioClip>> vaAttack, vaHit, vaSmallHit;
    Asset<AudioClip> vaKO;
    Asset<AudioClip> sfxIntro, sfxIntroB, sfxLaserCharge, sfxLaserShoot, sfxOpenDoor, sfxShoot,
        sfxProjectileHit, sfxBlock, sfxMoveFloor;

    Array<Vec2> wheelOffset;  ///< Of each wheel from its corner.
    float shootTimer = 0;
    Vec2 nodeStart, nodeEnd;  ///< The ends of the step under way.
    int slides = 0;  ///< Steps since the last volley; in the intro its stage, in the hatch its bursts.
    float cannonAngle = 90;  ///< Degrees.
    int laserCycle = 0;      ///< The formation in use.
    float recoilTimer = 0;
    int stepsToBombThrow = kVolleysPerHatch;
    int currentVoice = 0;
    HXHitBox hbBackupWeakpoint;  ///< The hatch's box.
    bool terrainChange = false;  ///< It has risen and moved on.
    float wallsMoved = 0;        ///< Pixels each wall has slid.
    float vaSmallHitTimer = 0;
    float vaSmallHitInterval = 25;  ///< Ticks, at least, between its small cries.

    static void Describe(Description<RailDriver>& type);
    void CheckContent(const Node& where) const override;

    void Tick() override;

    void State_Intro();
    void State_Slide();
    void State_Expand();
    void State_Laser();
    void State_Retract();
    void State_Attack();
    void State_TerrainChange();

    void SetMoveDirection();
    /// Turns the cannon toward the hero by at most `speed` degrees a tick.
    void RotateCannon(float speed);
    void ShootProjectiles();
    /// Burns each hero that the beam `source` touches.
    void CollisionCheck(const Object& source);
    /// The recoils: a big blast against it, or a bouncing hamster ball.
    void WeakpointCheck();
    /// Knocks its hatch wide open.
    void Action_Recoil();
    /// Every blade bomb of the stage bursts.
    void Action_RemoveBombs();

    /// The hatch is open, by an attack or a recoil.
    bool HatchOpen() const { return hbWeakpoint.enabled; }
    /// Where its card waits for the hero.
    Vec2 CardPlace() const;
    /// The marquee's line for now.
    std::string MarqueeText() const;

protected:
    void SetUp() override;
    void WhileWaiting() override;
    bool ReadyToFight() const override;
    void EnterFight() override;
    void ReactToDamage(DamageResult result) override;
    void OnFlinch() override;
    void OnKnockOut() override;
    void OnClimax() override;
    void WhileDying() override;
    void LeaveReward() override;
    /// A hamster ball knocks it open and does its harm through the recoil alone.
    std::optional<DamageResult> ReplaceDamageCheck(DamageSlot slot, HXBaseObject& attacker) override;

private:
    void Interact();
    void CountDownRecoil();
    void StartTerrainChange();
    void MoveOnTheRails();
    void ChooseNextNode();
    void StretchWheels(Vec2 was);
    void SpreadWheels(float share);
    void PlaceWheels();
    void ShowLasers(bool shown);
    void MarkTheCurtains();
    void MarkTheAim(float ticks);
    void OpenHatch();
    void CloseHatch();
    void SayNextHit();
    void UpdateMarquee();
    float StepSpeedUp() const;
    bool PhaseB() const { return health <= phaseBHealth; }
    bool PhaseC() const { return health <= phaseCHealth; }

    bool koVoiced = false;
};

}  // namespace headlong
