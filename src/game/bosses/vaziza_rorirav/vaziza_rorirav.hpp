#pragma once

#include <cstdint>

#include "engine/base/array.hpp"
#include "engine/base/asset.hpp"
#include "engine/math/color.hpp"
#include "game/bosses/base/boss.hpp"
#include "game/kit/enemy_kit.hpp"

namespace headlong {

class Animator;
class BossIcicle;
class HXCollapsingPlatform;
struct CastHit;
class HXMovingPlatform;
class HXPlayer;
class SpriteRenderer;
class VazizaRoriravPilot;

/// The golmech of the peak: a floating crystal machine of fourteen parts, with Vezar seated on its body and
/// Avu at the controls below. It takes no blows itself; the pilots are its weak points, each with a bar of
/// its own. At first it floats in the middle of a walled room, turning a quarter turn at a time to hammer
/// the wall below it while Vezar leaps out to pound the ground by the hero. Once the pilots are worn down
/// the walls part and it stomps about the floor, hopping, punching the ground and spending a crystal,
/// charged by spikes from the corners, in rings of boulders. Avu down blows its arms off and it bounces like
/// a ball; Vezar down scatters the boulders that ring it; both down, it breaks apart.
class VazizaRorirav final : public Boss<VazizaRorirav> {
public:
    static constexpr BossOptions kBoss{
        .name = "VazizaRorirav",
        .barAtActivation = false,
        .facing = BossFacing::None,
        .blinks = false,
        .flinchesItself = true,
        .levelsAtKnockOut = false,
    };

    // Its parts, in `parts`. L parts lie on its left, R parts on its right.
    static constexpr int PART_BODY = 0;
    static constexpr int PART_RINGL = 1;
    static constexpr int PART_RINGR = 2;
    static constexpr int PART_SHOULDERL = 3;
    static constexpr int PART_SHOULDERR = 4;
    static constexpr int PART_ARML = 5;
    static constexpr int PART_ARMR = 6;
    static constexpr int PART_HANDL = 7;
    static constexpr int PART_HANDR = 8;
    static constexpr int PART_INTERIOR = 9;
    static constexpr int PART_EYEL = 10;
    static constexpr int PART_EYER = 11;
    static constexpr int PART_MOUTH = 12;
    static constexpr int PART_JAW = 13;
    static constexpr int kParts = 14;
    static constexpr int kWalls = 4;

    static constexpr float kFlinchStep = 25;       ///< Of a pilot's health between its flinches.
    static constexpr float kWakeAcross = 800;      ///< Pixels to either side, strictly within which,
    static constexpr float kWakeAbove = 400;       ///< and below this much above it, the hero wakes it.
    static constexpr float kFistReach = 160;       ///< Pixels, of a fist's full thrust.
    static constexpr float kFistThrust = 32;       ///< Pixels a tick, out,
    static constexpr float kFistWithdraw = 20;     ///< and back.
    static constexpr float kFistRadius = 32;       ///< Of the circle at a fist that meets the terrain.
    static constexpr float kFistDamage = 0.5f;     ///< Petals a tick of touching a thrusting fist.
    static constexpr float kFistKnockback = 8;     ///< Along its downward direction.
    static constexpr float kFistCycle = 16;        ///< Ticks of one left and one right thrust.
    static constexpr float kPunchTicks = 200;      ///< Of a turn and punch, or a ground punch,
    static constexpr float kPunchingTicks = 180;   ///< of which the fists hammer this long.
    static constexpr float kHopGravity = 0.375f;   ///< Pixels a tick per tick, on the machine and Vezar.
    static constexpr float kBounceGravity = 0.1f;  ///< Without its arms.
    static constexpr float kKnockedOutGravity = 0.5f;
    static constexpr float kSpikeParked = 999;  ///< The spikes not in flight wait this far off, up and left.
    static constexpr float kCrystalCharged = 0.7f;  ///< Of the crystal's scale, at which it is spent.
    /// Ticks after a blow tells on a pilot in which the band of its head lets the hero who struck pass: a
    /// jump at Avu from the floor carries her on up into the band just above the cockpit.
    static constexpr float kStrikerPasses = 20;
    /// Ticks of a pilot's invincibility beyond which it is stunned (a flinch, a guard), not held by a blow:
    /// no blow tells on it until the stun has run out, so its glow stays out until then.
    static constexpr float kStunnedAbove = 30;

    int rockCount = 0;                    ///< Boulders in each of its two rings.
    Color rockDistanceColor = kWhite;     ///< A boulder at the far side of its orbit.
    float chargeSpikeDistance = 0;        ///< Pixels, on each axis, from `start` to where the spikes set off.
    int chargeSpikeDensity = 30;          ///< Spikes from each corner.
    float chargeSpeed = 0.01f;            ///< Of the crystal's scale, for each spike that reaches it.
    Array<Ref<Object>> groundPoundSpots;  ///< Where Vezar may come down.
    float walkRange = 0;                  ///< Pixels to each side of `start`, of its ground punch's walk.
    float terrainRetractionLength = 160;  ///< Ticks of the walls' parting, and pixels on each axis.
    float platformRetractionLength = 300;  ///< Pixels, of the swing it brings the moving platforms to.
    bool stopTimerOnDeath = false;
    Ref<VazizaRoriravPilot> topWeakpoint;     ///< Vezar, seated on its body.
    Ref<VazizaRoriravPilot> bottomWeakpoint;  ///< Avu, below.
    Array<Ref<BossWeakpoint>> punch{2};       ///< Its fists, left and right; their block boxes strike.
    Ref<Animator> topAnimator;
    Ref<Animator> bottomAnimator;
    Ref<Object> pfBoulder;      ///< A template.
    Ref<Object> pfChargeSpike;  ///< A template.
    Ref<BossWeakpoint> chargeCrystal;
    Ref<Object> lightRays;
    Array<Ref<Object>> terrain{kWalls};  ///< The four walls round the room, which part.
    Array<Ref<HXMovingPlatform>> platforms;
    /// One for each moving platform, riding on it.
    Array<Ref<HXCollapsingPlatform>> collapsingPlatforms;
    /// Lifted out of the way until the fight begins; it shuts behind the hero once she has passed it
    /// toward the machine.
    Ref<Object> bossDoor;
    /// Where the door stands once the walls part and open the way in that it shut onto the hall; without
    /// it, the door stays where it shut.
    Ref<Object> bossDoorParted;
    Array<Asset<AudioClip>> sfxGroundPound;
    Asset<AudioClip> sfxWarp;   ///< Vezar comes back to the seat.
    Asset<AudioClip> sfxQuake;  ///< The walls part.
    float rockSpeed = 1;        ///< Of the boulders round their rings.
    float rockRadius = 120;     ///< Pixels, up and down, of each ring; it widens as the rings scatter.
    float vaBottomSmallHitInterval = 25;  ///< Ticks, at least, between Avu's small cries.

    float genericTimerB = 0;
    float healthToFlinchTop = 0;
    float healthToFlinchBottom = 0;
    int currentVoiceTop = 0;
    int currentVoiceBottom = 0;
    Vec3 topOffset;  ///< Vezar's seat on the body.
    bool bottomHitVoice = false;
    float animTimer = 0;         ///< Degrees of its bob, 2 a tick.
    float animTimerB = 0;        ///< Degrees of the light rays' turn, half a degree a tick.
    float currentAnimation = 0;  ///< From floating (0) to planted (1).
    float handOffsetL = 0;       ///< Pixels that each fist is thrust out, up to `kFistReach`.
    float handOffsetR = 0;
    bool handHitL = false;  ///< The fist has met the terrain in this thrust.
    bool handHitR = false;
    bool shockwaveL = false;  ///< Each fist's waves face either way in turn.
    bool shockwaveR = false;
    Array<Ref<Object>> rocksL;
    Array<Ref<Object>> rocksR;
    Array<Ref<SpriteRenderer>> rockColorL;
    Array<Ref<SpriteRenderer>> rockColorR;
    Array<Ref<Object>> spikes;
    Array<int> spikeState;  ///< 0 parked, 1 in flight.
    Array<float> spikeSpeed;
    Array<float> spikeTrail;  ///< Of each spike's way, 0 to 1.
    float targetAngle = 0;    ///< Degrees, of its next turn.
    bool hasTurned = false;   ///< Its first turn, away from the hero, is behind it.
    float comingAim = 0;      ///< Degrees: of the turn that it plants itself for.
    float sweepWay = 0;       ///< Of its turn and punch: 1 counterclockwise, -1 clockwise.
    Vec2 pathStart;           ///< Of Vezar's flights.
    Vec2 pathEnd;
    float currentSpike = 0;  ///< Which group of spikes sets off next.
    Vec3 chargeCrystalStart;
    Vec3 bossDoorStart;
    float vaBottomSmallHitTimer = 0;
    float pilotsHealth = 0;                   ///< Both pilots' together, as the last damage step left them.
    float sincePilotStruck = kStrikerPasses;  ///< Ticks.
    bool passingUp = false;  ///< A hero who came up into the band from under it is in it still.
    bool vezarStunned = false;
    bool avuStunned = false;
    float prevBottomInvincibility = 0;
    float wallsParted = 0;  ///< Pixels on each axis that the walls have slid apart.
    bool doorShut = false;
    /// Where each fist will land: while it plants itself for a punch and pounds, and while it pushes off the
    /// floor for a ground punch and pounds.
    Array<Ref<Warning>> fistSigns{2};
    Ref<Warning> landingSign;  ///< Flat on the floor under it while it hops or falls in the second phase.
    Ref<Warning> crystalSign;  ///< On the crystal from the start of its attack until the first burst.
    Ref<Warning> bandSign;  ///< On the band of its head, which hurts to the touch, while a hero is near it.
    /// Where the boulders of the crystal's bursts will strike the terrain, one for each of the six ways they
    /// fly, over the few bursts still in flight.
    static constexpr int kBurstWays = 6;
    Array<Ref<Warning>> burstSigns{kBurstWays};
    Array<Vec2> burstLandings;  ///< Of the last few bursts, six to a burst.
    /// Where each of the three boulders of Vezar's combo will strike the terrain.
    Array<Ref<Warning>> throwSigns{3};
    /// The two spikes of ice that a blow of the first phase raises, and the sign over them while they hurt.
    struct IceSign {
        SpawnRef<BossIcicle> spikes[2];
        Ref<Warning> sign;
    };
    std::vector<IceSign> iceSigns;

    static void Describe(Description<VazizaRorirav>& type);
    void CheckContent(const Node& where) const override;
    void Tick() override;
    void LateTick() override;

    // The first phase.
    void State_Rotate();
    void State_Punch();
    void State_WaitForVezar();
    // The second.
    void State_PhaseChange();
    void State_Hopping();
    void State_GroundPunch();
    void State_CrystalSpike();
    // A pilot down.
    void State_DestroyArms();
    void State_DestroyRocks();

    /// Hurts whoever touches fist `w` as it thrusts.
    void CollisionCheck(BossWeakpoint& w);
    void RotateTowards(float target, float maxTurn);
    void RetractPlatforms();
    /// Its step in the second phase: along the floor and hopping, or bouncing round the room without arms.
    void UpdateHopPhysics();
    void SpikeCharge();
    bool AllSpikesClear() const;
    /// Stops the moving platforms and sets their collapsing ones free.
    void DestroyPlatforms();
    bool PhaseChangeDue() const;
    /// Where Vezar sits, in the world.
    Vec2 Seat() const;
    /// A flat sign along the floor from a bomb at `bomb`, as far as its flames run before a wall, for as long
    /// as the last of them burns: either way, or only to the side `only` (1 right, -1 left).
    void SignFlames(Vec2 bomb, float only = 0);
    /// How far a bomb's flames run along the floor at `floor`, to the side `side`, before a wall stops them.
    float FlameRun(Vec2 floor, float side) const;
    BossWeakpoint& Top() const;
    BossWeakpoint& Bottom() const;

    /// Signs where each boulder of Vezar's combo will strike the terrain, thrown the way that he faces now:
    /// held while he squares up, and once `thrown` for as long as they fly.
    void SignThrow(bool thrown);

    // For the pilots' clips.
    void Action_AvuFacePlayer();
    void Action_VezarFacePlayer();

    std::vector<Ref<BossWeakpoint>> Weakpoints() const override;
    /// Its crystal grows high over its box as the spikes charge it.
    float TopInSight() const override;

protected:
    void SetUp() override;
    bool ReadyToFight() const override;
    bool TouchHurts() const override;
    void EnterFight() override;
    void AfterFlinch() override;
    void WhileDying() override;
    void LeaveReward() override;

private:
    void Pose();
    /// Where a fist stands drawn back, in the world: as it is posed now, or once it is planted.
    Vec2 DrawnBackFist(bool left) const;
    Vec2 PlantedFist(bool left) const;
    void PlaceRings();
    void FlySpikes();
    void FlinchPilots();
    /// A hero's blow meets a pilot, whether or not it tells.
    bool APilotIsStruck() const;
    /// Keeps `passingUp` while a hero who came up against the band from the cockpit's side, its underside,
    /// is still in it.
    void LetThroughFromUnderTheBand();
    /// Keeps a stunned pilot's glow out, once its weak point has shown it for the frame.
    void ShutWhileStunned(BossWeakpoint& pilot, bool& stunned) const;
    void AvuReacts();
    void LoseTheArms();
    void LoseTheBoulders();
    void KnockOutBoth();
    void HideCrystal();
    void EnterPhaseChange();
    void ShutTheDoorBehindTheHero();
    /// Sets each wall `g` pixels out on each axis, and any hero it has caught against the terrain clear of
    /// it.
    void PartWalls(float g);
    bool CaughtByAWall(const HXPlayer& hero) const;
    bool IsAWall(const CastHit& hit) const;
    void SetClearOfTheWalls(HXPlayer& hero) const;
    /// Parts the walls briskly, once a pilot is down, unless they have parted already.
    void OpenTheRoom();
    void StartCrystalAttack();
    /// Both fists in turn; `icicles` with each impact in the first phase.
    void FistCycle(bool icicles);
    void Thrust(bool left, bool icicles);
    /// Takes the fists' signs down and their glow off: done pounding, or a pilot down.
    void EndFistSigns();
    /// Every sign of the second phase too.
    void EndSigns();
    /// Keeps `sign` standing at `at` while it is called each tick; left uncalled, it is gone two ticks later.
    void HoldSign(Ref<Warning>& sign, Vec2 at, Vec2 size);
    void DropSign(Ref<Warning>& sign);
    /// What a fist's sign spans: where it lands from where it stands now; the same, and all its way from
    /// where it stands drawn back while it is thrust across the room; or that from its planted pose.
    enum class FistSign : std::uint8_t { Landing, Thrust, Planted };
    /// A sign where each fist will meet the terrain, reaching on over where a turn of `sweep` degrees will
    /// carry it, and the fists glowing by `glow` (0 to 1), as they wind up.
    void SignFists(float glow, float sweep, FistSign from = FistSign::Landing);
    /// Where a fist thrust from `hand` along the machine's downward direction, turned to `turned`, meets the
    /// terrain.
    Vec2 FistLanding(Vec2 hand, float turned) const;
    /// In the second phase: where it will come down, and, pushing off the floor to attack, what comes.
    void WarnOfLanding();
    void WarnOfAttack();
    /// The way of its next turn and punch, chosen as it plants itself, and taken as it starts to turn.
    float NextAim() const;
    void AimTheTurn();
    float SweepAhead(float aim) const;
    /// A sign on Vezar before the boulders of its combo leave.
    void WarnOfBoulders();
    /// A sign on the band of its head while a hero comes within reach of it.
    void WarnOfTheBand();
    void WithdrawFists(float rate);
    void Strike(Vec2 fist, bool left, bool icicles);
    /// Which way, along the machine's breadth, the flame of a blow of the turn at `face` runs.
    float FlameWay(Vec2 face) const;
    /// Where the terrain's face lies along the machine's downward direction from a fist that has met it.
    Vec2 FaceBelow(Vec2 fist) const;
    /// Keeps each blow's sign over its ice as the spikes grow and sink, and lets go of those that have gone.
    void SignTheIce();
    void SignIce(IceSign& ice);
    void LeapOut();
    void FallStepOf(HXBaseObject& body, float gravity);
    void VezarFalls();
    Vec2 CrystalAim() const;
    void EaseCrystal(float k);
    /// Signs where each boulder of a burst from `source`, the first at `a` + 90 degrees, will strike.
    void SignBurst(float a, Vec2 source);
};

}  // namespace headlong
