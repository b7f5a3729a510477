#pragma once

#include <array>
#include <optional>
#include <vector>

#include "engine/base/array.hpp"
#include "engine/base/asset.hpp"
#include "engine/physics/cast_hit.hpp"
#include "game/bosses/base/boss.hpp"

namespace headlong {

struct AnimatorController;
class ProjectileBasic;
struct Shot;
class SpriteRenderer;
class Warning;

/// A stretch of the lawn under a sign, from `left` to `right`, at the height of `floor`.
struct LawnLane {
    float left = 0;
    float right = 0;
    float floor = 0;
};

/// A serpent of the palace gardens with a head at each end, one breathing fire and one water. It bores out of
/// the ground and weaves across its zone; the lead point that it follows is unseen, and each body segment
/// treads the path the segment ahead of it left. It dives and clamps its leading head onto the ground while
/// the trailing one raises an arched neck and spits, and pillars of the other element burst from the ground
/// around the clamp; then the two heads swap roles. After every second clamp it rolls into a bouncing wheel
/// that slams fire and water in turn. Its armoured plates are its weak points; its body never hurts by touch.
class Duality final : public Boss<Duality> {
public:
    static constexpr BossOptions kBoss{
        .name = "Duality",
        .facing = BossFacing::None,
        .touchDamage = 0,
        .marks = {.start = 35, .bigBlasts = 70, .climax = 170, .reward = 220},
        .hurtsByTouch = false,
        .blinks = false,
        .levelsAtKnockOut = false,
    };
    static constexpr int kFire = 3;  ///< Elements of its shots.
    static constexpr int kWater = 2;
    static constexpr float kClampTicks = 120;
    static constexpr float kSpinTicks = 120;
    static constexpr float kSegmentBreakSpacing = 8;  ///< Ticks between segments breaking as it dies.
    static constexpr float kParked = 99999;           ///< Above, where its parts wait out of view.

    float moveSpeed = 6;  ///< Of the lead point, px per tick.
    float turnSpeed = 2;  ///< Degrees per tick; with `moveSpeed` it also sizes the wheel.
    float dirChangeTimeClockwise = 50;
    float dirChangeTimeCounterClockwise = 30;
    float startAngle = 90;  ///< Heading in which it bores out.
    float spriteAngleOffset = 0;
    Vec2 noTurnZoneRange{400, 200};  ///< Half size of the zone whose side edges end a crossing; its top
                                     ///< is as high as the serpent goes on the move.
    Vec2 noTurnZoneOffset;
    Vec2 starCardSpawnOffset;
    HXHitBox engageRange;         ///< Around it, where the hero wakes it.
    bool skipIntro = false;       ///< A stage's copy: no card, no slow knock-out, its own activation.
    Array<Ref<Object>> segments;  ///< From the leading head to the trailing one.
    Array<bool> segmentRotation;
    Array<bool> segmentWeakpoint;
    float segmentSpacing = 40;  ///< Along the path, px; in the wheel, degrees.
    float neckAngle = 35;       ///< Bend per segment of the raised neck.
    float wheelBounce = 12;     ///< Upward speed that each landing of the wheel gives it, px per tick.
    Ref<BossWeakpoint> pfWeakpoint;
    Asset<Sprite> weakpointSprite;  ///< On a plate that has been broken.
    Array<Asset<Sprite>> spinSprite;
    Asset<AnimatorController> fireAnimator;
    Asset<AnimatorController> waterAnimator;
    Asset<AnimatorController> groundFireAnimator;
    Asset<AnimatorController> groundWaterAnimator;
    Asset<AnimatorController> bounceFireAnimator;
    Asset<AnimatorController> bounceWaterAnimator;
    float waveVelocity = 5;
    float sineWaveLength = 128;
    float sineWaveSpeed = 4;
    Asset<AudioClip> sfxClamp;
    Asset<AudioClip> sfxUnclamp;
    Asset<AudioClip> sfxFireShoot;
    Asset<AudioClip> sfxWaterShoot;
    Asset<AudioClip> sfxFireHit;
    Asset<AudioClip> sfxWaterHit;
    Asset<AudioClip> sfxSpin;
    Asset<AudioClip> sfxFireSlam;
    Asset<AudioClip> sfxWaterSlam;

    int nextAction = 0;     ///< Clamps of this cycle; in the wheel, its bounces.
    int turnDirection = 1;  ///< 1 counter-clockwise.
    bool reversed = false;  ///< Its heads have swapped roles.
    int segmentToDestroy = 0;
    float shootTimer = 0;
    float groundTimer = 0;
    float movementTimer = 0;  ///< Of each segment from its start to its end point.
    float turnTimer = 0;
    float moveAngle = 0;
    float edgeLeft = 0;
    float edgeRight = 0;
    bool playSpinSound = false;
    bool performGroundCollisionClampCheck = false;
    bool clampGroundCollisionPresent = false;
    bool weakpointsCreated = false;
    bool weakpointsValidatedInObjectList = false;
    Ref<SpriteRenderer> spriteRenderer;
    Array<Ref<Object>> s;  ///< The segments in their present order, the leading one first.
    Array<Vec2> segmentStartPoint;
    Array<Vec2> segmentEndPoint;
    Array<float> segmentAngle;
    Array<float> segmentTargetAngle;
    Array<Ref<BossWeakpoint>> w;  ///< Each segment's weak point, or none.

    static void Describe(Description<Duality>& type);
    void CheckContent(const Node& where) const override;

    void Tick() override;
    void OnActivation() override;

    /// Where the rolling wheel will next come down, by its own flight, while it still has a landing to come.
    std::optional<Vec2> NextLanding() const;
    void OnDeactivation() override;

    void State_Initialize();
    void State_Move();
    void State_Clamp();
    void State_Wheel();

    /// The lead point moves `moveAmount` along its heading and the body follows.
    void Move(float moveAmount);
    /// The trailing head becomes the leading one.
    void ReverseSegments();
    void SpawnWeakpoints();
    void ValidateWeakpointsInStageObjectList();
    void SetActivationForNonValidWeakpoints(bool active);

    // Kept for its clips, though the fight itself never calls them.
    void CreateWarning();
    void FloorCheck();

    Object& Head() const { return *s.back(); }
    Object& Tail() const { return *s[0]; }

protected:
    void SetUp() override;
    bool ReadyToFight() const override;
    void EnterFight() override;
    void ReactToDamage(DamageResult result) override;
    void AfterFlinch() override;
    bool SlowsOnKnockOut() const override { return !skipIntro; }
    void OnKnockOut() override;
    void WhileDying() override;
    void LeaveReward() override;

private:
    void FollowSegments();
    void KeepTheWeaveInTheZone();
    void HoldUnderTheZoneTop(float moveAmount);
    void HoldOverTheGround(float moveAmount);
    void KeepToTheLevel(float moveAmount, float step, float room);
    float ZoneTop() const;
    /// Over the ground, of the lead point: the width of its turn, and the bore's.
    float GroundClearance() const;
    void Flash();
    void TurnToward(float target);
    void StartTheWheel();
    void BeginClamp();
    void NeckMove();
    void ShootFromTheHead();
    Ref<ProjectileBasic> Throw(Shot shot);
    void RaisePillar();
    void EndClamp();
    void Roll();
    void Slam();
    void FireSlam();
    void WaterSlam();
    void EndTheWheel();
    void BreakNextSegment();
    void PlayOn(Object& segment, std::string_view clip) const;
    Vec2 SegmentAt(int i) const;
    void PlaceSegment(int i, Vec2 at) const;

    /// The signs of its pillars, of its head's spit and of its wheel's fire rings and water drops, held while
    /// they are coming or passing.
    void SignWhatIsComing();
    void SignThePillars();
    void SignTheSpit();
    void SignTheRing();
    void SignTheHedges(const std::optional<Vec2>& from);
    void SignTheDrops();
    std::optional<LawnLane> WithinALeap(Vec2 at, Vec2 flight, float floor) const;
    /// Of the head's spit: the lawn over which each fire wave will next dip through a hero's height, and
    /// where each water ball will come down.
    std::vector<LawnLane> SpitLanes() const;
    std::optional<LawnLane> NextDip(Vec2 at, float middle, float phase, float speed) const;
    LawnLane ComingDown(Vec2 from, Vec2 to) const;
    float WaveSpeed() const { return direction == FACING_RIGHT ? waveVelocity : -waveVelocity; }
    /// The lawn under the hero, where its next water ball is bound.
    std::optional<Vec2> UnderTheHero() const;
    std::optional<Vec2> LandingFrom(Vec2 at, Vec2 flight, float facing) const;
    /// The middle of its rings, where its wheel sets off.
    Vec2 WheelStart() const;

    HXActivationMode authoredActivation = XY_RANGE;
    static constexpr int kMostRingSigns = 8;
    static constexpr int kMostSpitSigns = 8;
    Ref<Warning> pillarSign;
    std::array<Ref<Warning>, kMostRingSigns> ringSigns;
    std::array<Ref<Warning>, kMostSpitSigns> spitSigns;
    std::array<Ref<Warning>, kMostRingSigns> dropSigns;
    static constexpr int kMostHedgeSigns = 2;  ///< One along each side's face.
    std::array<Ref<Warning>, kMostHedgeSigns> hedgeSigns;
    Vec2 pillarsAt;            ///< Where its dive will clamp, and the pillars burst round.
    float pillarsFalling = 0;  ///< Ticks, after a clamp, until its last pillars have passed a hero's height.
    Vec2 ringFrom;             ///< Where the last fire ring was thrown from.
    float ringPassing = 0;     ///< Ticks until its shots have passed a hero's height.
    float segmentBreakTimer = 0;
    CastHit clampCheckCollisionResults[1];
};

}  // namespace headlong
