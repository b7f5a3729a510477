#pragma once

#include "engine/base/array.hpp"
#include "engine/base/asset.hpp"
#include "game/bosses/base/boss.hpp"
#include "game/enemies/crawlers/burro_swarm.hpp"

namespace headlong {

class AnimatorController;
class BurroSwarmer;
class DescendingPlatform;
class HXCameraHotspot;
class SpriteRenderer;

/// A giant drill worm that lives in the walls and floor of a crater. It rises out of the ground spraying
/// lava, leaps, flies across the crater and bores into the rock, and while it is underground it steers a
/// swarm of up to a hundred small drills along arcs, lanes and falling columns. Only the glowing core behind
/// its big drill can be hurt. It may wait for a lava floor to carry the hero down before it wakes.
class HundredDrillion final : public Boss<HundredDrillion> {
public:
    static constexpr BossOptions kBoss{
        .name = "HundredDrillion",
        .activationRange = 700,
        .musicAtActivation = false,
        .facing = BossFacing::None,
        .flinchInvincibility = 180,
        .flinchFlash = std::nullopt,
        .weakpointTakesFlinch = true,
        .fallsWhileDying = true,
        .starCardOffset = {0, 120},
        .hurtsByTouch = false,
    };
    static constexpr int PARTS_BIGDRILL = 5;
    static constexpr int PARTS_TAIL_LEFT1 = 6;
    static constexpr int PARTS_TAIL_RIGHT5 = 15;
    static constexpr int kPartsNeeded = PARTS_TAIL_RIGHT5 + 1;
    static constexpr int kCircles = 4;
    static constexpr int kRainColumns = 10;

    static constexpr float kHiddenDepth = 200;      ///< Pixels below its start, where it waits.
    static constexpr float kSurfaceHeight = 32;     ///< Pixels above its start, where its rise ends.
    static constexpr float kWindUpEnd = 50;         ///< Ticks of its stretch before the leap.
    static constexpr float kLeapSpeed = 12;         ///< Pixels per tick.
    static constexpr float kLeapEnd = 100;          ///< Ticks.
    static constexpr float kFlightHeight = 224;     ///< Pixels above its start, where it waits in a wall.
    static constexpr float kTopSpeed = 15;          ///< Pixels per tick.
    static constexpr float kAcceleration = 0.375f;  ///< Pixels per tick per tick, and of its leap's fall.
    static constexpr float kTurnRate = 3;           ///< Degrees per tick, in flight.
    static constexpr float kDeathTurnRate = 10;
    static constexpr float kBurrowSpeed = 1.75f;
    static constexpr float kBurrowRest = 150;  ///< Of `burrowTimer`, from which it stops.
    static constexpr float kBurrowEnd = 160;
    static constexpr float kBurrowRate = 0.8f;  ///< Of `burrowTimer` per tick.
    static constexpr float kIntroEnd = 270;     ///< Ticks of the swarm's fountains before it shows.
    static constexpr float kWaveAfter = 90;     ///< Ticks of a flight before its swarm goes.
    static constexpr float kWaveEnd = 260;
    static constexpr float kRainEnd = 400;
    static constexpr float kLoopsEnd = 330;
    static constexpr float kBoreSpeed = 3;  ///< Pixels per tick, out of a wall.
    static constexpr float kTouchDamage = 0.5f;
    static constexpr float kShake = 8;

    bool skipDrillIntro = false;  ///< It starts with the surfacing rather than the swarm's fountain.
    int drillCount = 100;
    float radialSpacing = 20;                ///< Pixels between the swarm's lanes.
    Array<Vec2> drillPivot;                  ///< From `start`, the centres of its four circles.
    Array<float> drillRadius;                ///< Their radii.
    Asset<AnimatorController> fireAnimator;  ///< The lava shots' looks.
    bool spawnStarCard = false;
    Array<Ref<HXBaseObject>> deactivateOnKO;  ///< Switched off for good as the big blasts begin.
    bool releasePetalsOnDestroy = false;
    Ref<BurroSwarmer> drill;
    Array<Asset<Sprite>> bigDrillFrames;
    Ref<HXCameraHotspot> cameraHotspot;  ///< The crater's view, which follows it.
    Ref<DescendingPlatform> lava;        ///< A lava floor that gates the fight, and moves on after it.
    float lavaDescendDistance = 0;
    Ref<HXBaseObject> lavaActivateAtEnd;
    Array<Asset<AudioClip>> sfxBurrow;
    Asset<AudioClip> sfxBigDrill;  ///< Looped while it rises and bores.
    Asset<AudioClip> sfxBigDrillStop;
    Asset<AudioClip> sfxLavaEmerge;
    Asset<AudioClip> sfxSwarm;

    float drillTimer = 0;          ///< Ticks of the swarm's wave, and of the surfacing.
    float burrowTimer = 0;         ///< Underground in a flight; it wags the tail too.
    std::uint8_t attackPhase = 0;  ///< Which of its three flights; 3 after the third.
    std::uint8_t pinchPhase = 0;   ///< 0: the drill rain comes next; 1: the loops.
    bool phaseSkip = false;        ///< A flinch ends the flight in the underground attack.
    float lavaTimer = 0;
    float targetAngle = 0;          ///< Degrees, 0 up and counter-clockwise.
    Array<float> drillRainTargetX;  ///< Of each falling column; 0 until chosen.
    int currentFrame = 0;
    float frameTimer = 0;
    BurroSwarm swarm;

    static void Describe(Description<HundredDrillion>& type);
    void CheckContent(const Node& where) const override;

    void Create() override;
    void Tick() override;
    void ResetStaticVars() override { classID = -1; }
    /// In a stage it holds no card: the stage's waits on the rim.
    const FoeTraits& Traits() const override;

    void State_Intro();
    void State_Intro2();
    void State_Fly();
    void State_SelectAttack();
    void State_DrillRain();
    void State_DrillSwarmOnly();

    /// Throws `amount` life petals in a fan over it.
    void Action_ReleasePetals(int amount);

    // What its swarm does, for its states.
    void StartBurrow();
    void StopBurrow();
    void MoveDrillSwarm(int id, int first, int end, float speed, float startAngle, float stopAngle,
                        Vec2 squash, float delay);
    void MoveDrillSwarmLinear(int first, int end, float speed, Vec2 from, Vec2 to, bool spaced, float delay);
    void UpdateDrillAudio_First();
    void UpdateDrillAudio_Last() { swarm.EaseVolume(); }

    struct SwarmArc;
    /// Where its swarm's arcs and flight lanes begin and end about a worm at `at`: in the ground, each of
    /// them.
    Array<Vec2> SwarmPathEnds(Vec2 at) const;

protected:
    void SetUp() override;
    bool ReadyToFight() const override;
    void EnterFight() override;
    void OnFlinch() override { phaseSkip = true; }
    void OnKnockOut() override;
    void WhileDying() override;
    void LeaveReward() override;

private:
    void Tail();
    void GoDownOnceBeaten();
    void ShowBigDrill();
    void UpdateBigDrill();
    void LavaShoot();
    void PlayerCollision();
    void SpawnWarning(Vec2 at, Vec2 size);
    void Move();
    void TurnToward(float target, float rate);
    bool TerrainAhead(float distance) const;
    void EnterSelectAttack();
    void EndFlight();
    void EndUndergroundAttack();
    void WaitInTheWall();
    void FlightWave();
    void PlayBigDrill();
    void StopChannel();
    void FaceTheCrater();
    Vec2 Circle(int id) const;
    void FlyArc(const SwarmArc& arc, int quarter, float delay);
    void SignWhereArcComesDown(const SwarmArc& arc, float ticks);
    /// The two fountains of the intro and of the loops' end, each signed where it comes down.
    void SignTheFountains(float ticks);
    void SignTheWideLoops();
    /// A sign over the hollow for as long as it rises out of it spraying lava.
    void SignTheRise();
    void CheckSwarmGround(const Node& where) const;

    bool deactivated = false;  ///< `deactivateOnKO` is done.
};

}  // namespace headlong
