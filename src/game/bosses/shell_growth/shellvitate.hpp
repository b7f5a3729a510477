#pragma once

#include "game/bosses/shell_growth/shell_base.hpp"

namespace headlong {

class Warning;

/// The shell machine's hovering twin. It fights from the start, bobbing over a height of its own, turns to
/// the hero and follows within a box round where it was placed, and when the hero comes near and level it
/// opens its shell for a rapid bite. Beaten, it leaves only a shade.
class Shellvitate final : public Boss<Shellvitate, ShellBase> {
public:
    static constexpr BossOptions kBoss{
        .name = "Shellvitate",
        .musicAtActivation = false,
        .target = BossTarget::EveryTick,
        .facing = BossFacing::DrawnRight,
        .flinchStep = 25,
        .flinchInvincibility = 100,
        .flinchFlash = std::nullopt,
        .weakpointTakesFlinch = true,
        .slowsOnKnockOut = false,
    };
    static constexpr FoeTraits kFoe{.leavesStarCard = false};  ///< Its stage holds its card.

    static constexpr float kNear = 400;      ///< Pixels to either side, for a bite.
    static constexpr float kTurnAfter = 20;  ///< Pixels past the hero before it turns.

    Vec2 moveSpeed;           ///< Pixels per tick, at most, of its following; 0 holds that axis.
    float glidingSpeed = 10;  ///< The divisor of its hover at sixty frames a second.
    Vec2 moveRange;           ///< Half the size of its box.

    float currentYHeight = 0;  ///< What it hovers round.

    static void Describe(Description<Shellvitate>& type);

    void Tick() override;

    void State_Intro();
    void State_SelectAttack();
    void State_OpenShell();
    void State_RapidShell();
    void State_CloseShell();
    void State_DeathPause();

    /// Towards the hero's x, within its box; 0 for `moveSpeed`'s.
    void HorizontalMovement(float maxSpeed);
    /// Its base height towards 80 under the hero's, within its box; 0 for `moveSpeed`'s.
    void VerticalMovement(float maxSpeed);

protected:
    void SetUp() override;
    void EnterFight() override {}
    void AfterFlinch() override { ShowFace(0); }
    void LeaveReward() override;

private:
    void Face();
    void ChoosePoses();
    bool InReach() const;
    void SignTheDrop();
    /// Enters the close of its bite.
    void CloseTheShell();
    /// Over the column that its block sweeps as it rises to `rest`.
    void SignTheRise(float rest);
    void WarnOfTheBite(Vec2 hero, bool body);
    /// Sends the half that was warned of at the hero, once its warning is over.
    void SetOffAfterTheWarning();
    /// The first time the hero comes near, its health bar slides in.
    void ShowTheBar();

    bool barShown = false;
    Ref<Warning> dropSign;    ///< Under its body as it opens.
    Vec2 biteAt;              ///< Where the hero stood when the sign went up.
    float footing = 0;        ///< In a bite, the height at which the hero last stood.
    bool biteByBody = false;  ///< The body bites next, else the top half.
    float biteWarning = 0;    ///< Ticks left before that half sets off.
    Ref<Warning> riseSign;
    float riseWait = 0;   ///< Ticks left before it rises.
    float biteDepth = 0;  ///< That its body kept in the bite, and keeps while it waits to rise.
};

}  // namespace headlong
