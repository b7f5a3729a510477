#pragma once

#include <cstdint>
#include <vector>

#include "game/boss_forms/base/dizuz_form.hpp"

namespace headlong {

class BoostFlame;
class HXWaterSquare;
class ProjectileRocket;
class HXWaterSurface;
class SpikeTerrain;
class Warning;
struct AnimatorController;

/// The blue form of Dizuz, who fights over water. She hovers while the arena's water moves to its other
/// level and waterfalls rise through the arena; after raising the water she glides beside the hero and dashes
/// once across it trailing bubbles; after lowering it she dashes across and back dropping big bubbles that
/// burst, lands, guards and leaps back to the middle. Worn down, two waterfall attacks in three sweep across
/// the arena instead of rising. She can be struck whenever she is not dashing or guarding.
class DizuzBlueMoon final : public Boss<DizuzBlueMoon, DizuzForm> {
public:
    static constexpr BossOptions kBoss = [] {
        BossOptions options = FormOptions("DizuzBlueMoon");
        options.hurtsByTouch = false;  // only its dashes hurt, through `PlayerCheck`
        return options;
    }();

    static constexpr int kWaterfalls = 40;
    static constexpr float kWaterfallParked = 800;  ///< Pixels under the floor.
    static constexpr float kRetireAbove = 512;      ///< World height above which a rising waterfall ends.
    static constexpr float kSideRetire = 512;       ///< Pixels beyond the arena's far bound.
    static constexpr float kDashSpeed = 18;         ///< Pixels a tick.
    static constexpr float kDashEdge = 200;         ///< From the arena's bound, where a single dash ends;
    static constexpr float kDoubleDashEdge = 300;   ///< and a double one.
    static constexpr float kWindUp = 0.5f;          ///< Seconds.
    static constexpr float kBackAway = 6;           ///< Pixels a tick, before the second pass.
    static constexpr float kBoxHalfWidth = 32;      ///< Of its block box while it dashes.

    Ref<SpikeTerrain> waterfall;  ///< The template of each waterfall.
    Ref<HXWaterSurface> waterFront;
    float waterHeightLow = 0;  ///< World heights of the water.
    float waterHeightHigh = 0;
    Ref<HXWaterSquare> waterBubble;
    Asset<AnimatorController> bigBubbleAnimator;
    Ref<Object> armorContainer;  ///< Hidden while it dashes.
    Asset<AudioClip> sfxWaterfall;
    Asset<AudioClip> sfxBlock;
    Asset<AudioClip> sfxBigBubbleHit;
    float animOffset = 0.45f;
    /// Pixels a tick that she rises as a waterfall attack begins, slowing by 0.75 each second to a hover;
    /// the terrace's pose sets how high over the hero she hangs while her waterfalls pour.
    float waterfallRise = 2;
    /// Ticks between the waterfalls of an attack, which are released through its first 2.2 seconds.
    float waterfallEvery = 15;
    /// Pixels either side of her in which no waterfall rises, since a hero strikes her glow there: one that
    /// would rises at that distance instead, and one on its side that would sweep across at the height of her
    /// glow sweeps under it. With none, the first of an attack rises right under her.
    float clearOfHer = 0;

    std::vector<Ref<SpikeTerrain>> waterfalls;
    std::vector<Ref<Warning>> sweepSigns;  ///< The lane each waterfall on its side is crossing.
    int currentWaterfall = 0;
    Ref<AudioSource> audioChannel;
    float startWaterHeight = 0;
    float targetWaterHeight = 0;
    int sideWaterfalls = 0;  ///< 0 rising; 1 and 2 sweeping across.
    Ref<BoostFlame> newBoostFlame;
    Vec2 targetPosition;
    bool dropBombs = false;
    int boostPass = 0;      ///< The double boost's pass: 0 the first, 1 the second.
    Ref<Warning> dashLane;  ///< The lane of the dash under way.
    std::uint32_t dashLaneSpawn = 0;

    static void Describe(Description<DizuzBlueMoon>& type);
    void CheckContent(const Node& where) const override;

    void State_Waterfall();
    void State_Float();
    void State_JumpToBoost();
    void State_BoostOnce();
    void State_Boost();
    void State_SpawnBubble();
    void State_Swim();

    void SetWaterfallPosition(float center);
    float AwayFromHer(float x, float center) const;
    /// The height at which a waterfall on its side at `y` sweeps across, clear of her glow.
    float SweepClearOfHer(float y, const HXHitBox& box) const;
    void FlipWaterfallHitbox();
    void PlayerCheck();

protected:
    void SetUpForm() override;
    void OnEntrance() override;
    void AtTopOfJump() override;
    bool GuardsLanding() const override;
    void AfterMotion() override;
    void ReactToDamage(DamageResult result) override;
    void CleanUpAtKnockOut() override;
    void WhileDying() override;

private:
    float Side() const { return Facing(); }
    /// The next waterfall attack, about where it is.
    void EnterWaterfall();
    float WaterY() const;
    void SetWaterY(float y);
    enum class WaterfallWay { Up, Leftward, Rightward };
    WaterfallWay WayOf(const Object& fall) const;
    /// Pixels a tick that a waterfall at `at` moves.
    Vec2 WaterfallStep(Vec2 at, WaterfallWay way) const;
    void MoveWaterfalls();
    void ReleaseWaterfall();
    void WarnOfWaterfall(const SpikeTerrain& fall);
    void SignSweep(SpikeTerrain& fall, Ref<Warning>& sign);
    /// Marks the lane of a dash towards the far bound, `inset` short of it.
    void WarnOfDash(float inset, bool backsAway);
    void DrawInDashLane(float inset);
    void DashBoxes();
    /// The wind-up of a dash, and its sparkles; true once it dashes.
    bool WindUp(bool backsAway);
    void PutOutFlame();
    bool AtEdge(float inset) const;
    void DropBigBubble();
    void WarnOfBigBubble(const ProjectileRocket& bubble);
    void TrailBubbles();
};

}  // namespace headlong
