#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "game/bosses/shell_growth/shell_base.hpp"

namespace headlong {

class BGScrollTrigger;
class HXCameraHotspot;
class HXConveyor;
class HXWaterSurface;
class Warning;

/// A shell machine that lurks in the water of a chase arena. It leaps out over the hero, dives and drifts to
/// rest left of the arena's middle, then takes turns: it opens its shell and bites with its teeth, or, while
/// the arena scrolls a reef at it, jumps over the reef and dives again. Only its weak point, inside the open
/// shell, can be hurt. Beaten, it leaves its star card and stops the chase.
class ShellGrowth final : public Boss<ShellGrowth, ShellBase> {
public:
    static constexpr BossOptions kBoss{
        .name = "ShellGrowth",
        .musicAtActivation = false,
        .target = BossTarget::EveryTick,
        .flinchStep = 50,
        .flinchInvincibility = 100,
        .flinchFlash = std::nullopt,
        .weakpointTakesFlinch = true,
        .leavesShade = true,
    };

    static constexpr float kWakeNear = 80;  ///< Pixels to its right that the player must be beyond.
    static constexpr float kWakeFar = 800;
    static constexpr Vec2 kLeap{18, 15};
    static constexpr float kFloating = -30;  ///< A vertical speed at or below this marks it floating.
    static constexpr float kScrollSpeed = 16;
    static constexpr float kRestLeftOfCentre = 180;
    static constexpr float kArenaHalf = 400;  ///< The player must be this near the middle for a bite.
    static constexpr float kCardRightOfCentre = 600;

    Ref<HXWaterSurface> waterSurface;
    Ref<HXCameraHotspot> arenaCenter;
    Ref<Object> scrollingTerrain;
    Ref<BGScrollTrigger> bgScroller;
    Ref<HXConveyor> conveyor;

    bool firstJump = true;
    bool scrollTerrainEnabled = false;
    float scrollingTerrainStartX = 0;

    static void Describe(Description<ShellGrowth>& type);

    void Tick() override;
    void LateTick() override;

    void State_Intro();
    void State_SelectAttack();
    void State_OpenShell();
    void State_TopShell();
    void State_BottomShell();
    void State_RapidShell();
    void State_CloseShell();
    void State_DeathPause();

    void InteractWithObjects();
    /// One tick of the arena's scroll: the terrain slides left, and the players with it until the late step.
    void ScrollTerrain();

protected:
    void SetUp() override;
    bool ReadyToFight() const override;
    void EnterFight() override;
    void AfterFlinch() override;
    void OnClimax() override;
    void WhileDying() override { ScrollTerrain(); }
    void LeaveReward() override;
    void OnToothFired(ProjectileBasic& tooth) override;

private:
    float WaterLevel() const;
    float ArenaX() const;
    void Splash(float displacement, float sideDisplacement);
    void ResetTheScroll();
    bool TerrainAhead() const;
    void JumpPhase();
    void StartAttack();
    /// In a bite, a sign stands still where each tooth will leave, from a while before it leaves, and another
    /// where each tooth that flies crosses the planks; in the rapid bite one over each half's way to where it
    /// is bound; and a sign over the stretch of its leap, from the moment the reef sets off.
    void SignTheTeeth();
    /// Where a tooth of a bite from above or below will leave, once it is due soon enough to be signed.
    std::optional<float> ToothLeavesAt(bool top, int tooth) const;
    /// In the rapid bite, a sign over where a half's teeth can leave for where it is bound, and another over
    /// where they can leave for where it will be bound at its next turn, once the hero's place is taken.
    void SignTheRapidHalf(Ref<Warning>& sign, Ref<Warning>& nextSign, bool top);
    /// Where a half of the rapid bite, at `x` and bound for `bound`, will be after `ticks`.
    static float RapidEased(float x, float bound, float ticks);
    Vec2 ToothSignAt(float x) const;
    /// Open, its pearl keeps to the top of its mouth, where it floats, while the body sinks to bite from
    /// below: so a hero on the planks can strike it through every bite, between the signs of its teeth.
    void KeepThePearlUp();

    Ref<Warning> topTeethSign;  ///< Of each half in the rapid bite.
    Ref<Warning> bottomTeethSign;
    Ref<Warning> topNextSign;  ///< And where it will be bound at its next turn.
    Ref<Warning> bottomNextSign;
    std::vector<Ref<Warning>> toothSigns;  ///< Of each tooth, the top half's first.
    float nextAim = 0;  ///< In the rapid bite, where the half whose turn comes next will be bound.
    bool aimTaken = false;
    int rapidTurns = 0;  ///< Of this rapid bite so far.
    /// Where a tooth last left, and in which frame.
    struct ToothLeft {
        float x = 0;
        std::int64_t frame = -2;
    };
    std::array<ToothLeft, 2> lastToothLeft;  ///< Of the top half, then the bottom one.
    Ref<Warning> leapSign;
    float leapFrom = 0;    ///< Where it was as the reef set off.
    float pearlRestY = 0;  ///< Of the pearl, over the body, as it was placed.
    float pearlRise = 0;   ///< Over its rest, as it swells out of the open shell.
};

}  // namespace headlong
