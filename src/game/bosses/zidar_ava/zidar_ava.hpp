#pragma once

#include <vector>

#include "engine/base/array.hpp"
#include "engine/base/asset.hpp"
#include "game/bosses/base/boss.hpp"
#include "game/runtime/collision/hx_hit_box.hpp"
#include "game/runtime/stage_object.hpp"

namespace headlong {

struct AnimatorController;
class AudioClip;
class ProjectileRocket;
class Warning;

/// The first Beast machine, which lives in the cistern's water. It climbs straight out with its laser
/// burning upward, dives back at the pivot nearest the hero with the laser burning down, and makes three
/// arching leaps from pivot to pivot toward the hero, leaving big bubbles along each arc. Worn down, it
/// sweeps the cistern with two level laser dashes in place of the climb, and leaps faster. Each crossing of
/// the water line splashes, and the climbs, dives and surfacing throw fans of small bubbles. It has no weak
/// point of its own: all of it takes blows. Beaten, it opens up and sinks, and its card rises from the water.
class ZidarAva final : public Boss<ZidarAva> {
public:
    static constexpr BossOptions kBoss{
        .name = "ZidarAva",
        .activationRange = 300,
        .target = BossTarget::EveryTick,
        .flinchStep = 20,
        .marks = {.start = 35},
        .starCardOffset = Vec2(0, 120),  // Above the water line, where the hero can reach it.
        .leavesShade = false,
        .freezesWhileHeld = true,
        .ownDeath = true,
    };
    static constexpr float kWaterBand = 40;  ///< Pixels either side of the water line.

    HXHitBox hbLaser;  ///< On only while the beam burns.
    Asset<AnimatorController> smallBubbleAnimator;
    Asset<AnimatorController> bigBubbleAnimator;
    /// Centres of its leaps, left to right along the water, about two radii apart. They stay where they are
    /// placed when the fight begins.
    Array<Ref<Object>> pivotPoints;
    int startPivot = 0;                 ///< The pivot it leaps round; at first, the one it waits beside.
    float pivotRadius = 256;            ///< Pixels, of every leap.
    Array<float> bigBubbleSpawnAngles;  ///< Degrees round a leap, 0 to 360, each leaving a big bubble.
    float leftBoundary = -1280;         ///< Pixels from where it is placed, that a dash stops at.
    float rightBoundary = 1280;
    Ref<Object> topView;   ///< Its look as it climbs and dives.
    Ref<Object> sideView;  ///< Its look as it leaps, dashes and sinks.
    Ref<Object> laser;     ///< The beam; its local y scale is its thickness.
    Asset<AudioClip> sfxBigSplash;
    Asset<AudioClip> sfxSplashBomb;
    Asset<AudioClip> sfxProjectileHit;
    Asset<AudioClip> sfxBigBubbleHit;
    Asset<AudioClip> sfxFly;

    std::vector<bool> bigBubbleSpawned;  ///< Of the leap in progress, one per angle.
    int waterJumps = 0;                  ///< Of the series of three in progress.
    int waterJumpDirection = -1;         ///< +1 to the right.
    bool flySound = false;  ///< Of the climb or dash in progress; while sinking, that it has splashed.
    bool secondDash = false;

    static void Describe(Description<ZidarAva>& type);
    void CheckContent(const Node& where) const override;
    void Tick() override;

    void State_Rise();
    void State_Fall();
    void State_WaterJump();
    void State_DashStart();
    void State_Dash();

    /// Places it at the pivot nearest the hero, for a dive.
    void FallPivot();
    void NextPivot();
    float WaterLine() const { return start.y; }
    bool InWaterBand() const;

protected:
    void SetUp() override;
    void EnterFight() override { state = &ZidarAva::State_Rise; }
    void AfterFlinch() override { angleAtKnockOut = angle; }
    /// Over the top of a leap, where heroes leap from the piers at its eye, it glides by cold: its keel burns
    /// only near the water, where it breaks the surface under a sign, and in its climbs, dives and dashes.
    bool TouchHurts() const override;
    void OnKnockOut() override;
    void WhileDying() override;

private:
    void ShowTopView(bool fromAbove);
    void DimTheEyeWhileItBurns() const;
    void ChooseLeapDirection();
    void OpenAndSink(float t);
    void Fight(bool withLaser);
    void LaserOn();
    void LaserFading();
    void BurnWithLaser();
    void SplashOnce(bool bubbles);
    void Burst(bool bubbles);
    void ReleaseBigBubbles(float t);
    /// A sign where each big bubble that left along the water will burst, from its release until it has.
    void SignTheBubbles();
    void EndLeap();
    void StartDashes();
    void DashAlong();
    void DiveWarning();
    void DashWarning();
    /// A sign over the water where it climbs or dives, held a tick at a time.
    void HoldColumnSign();
    void HoldColumnSign(float x);
    void HoldColumnSign(Ref<Warning>& sign, float x);
    /// `sign` widened toward each hero who comes at it, as far as she runs on at her speed before she can
    /// turn back.
    Rect ReachingOut(Rect sign) const;
    /// A sign along the line of a dash at `height`, across the cistern from bound to bound.
    void HoldLaneSign(float height);
    /// Along its second dash's line, which runs at a standing hero's height: a sign over the stretch that its
    /// hull and beam will sweep soon, so that it says where and when they come. It sets off in `untilItSets`
    /// ticks, its beam burns for `burnsFor` and its hull runs on for `runsFor`.
    void SignTheSweep(float untilItSets, float burnsFor, float runsFor);
    Vec2 Pivot(int i) const;
    int LastPivot() const { return pivotPoints.Count() - 1; }

    /// A big bubble in flight along the water: it flies through the heroes and hurts only where it meets the
    /// ground and bursts.
    struct BubbleOut {
        SpawnRef<ProjectileRocket> bubble;
        Vec2 burstsAt;
        Ref<Warning> sign;
    };

    float angleAtKnockOut = 0;   ///< It stays turned as it was struck down.
    Ref<Warning> pathSign;       ///< Over where its climb, dive or dash will pass.
    Ref<Warning> surfacingSign;  ///< Over where it comes up for a dash.
    std::vector<BubbleOut> bubblesOut;
};

}  // namespace headlong
