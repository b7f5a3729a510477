#pragma once

#include "game/rivals/base/player_boss.hpp"

namespace headlong {

class Warning;

/// Zizadir, the sky pirates' quartermaster, met at the gate of the Sky Bridge. He runs along any surface,
/// jumps into air dashes, fires his three-shot blaster, and warps rolling between the jump points of his
/// arena, clinging an instant to each floor, wall or ceiling, until from the last he strikes at the hero.
/// Each warp is signed where it ends, and the strike on the hero from the last warp until it leaves. He does
/// not fight Vadod unless the scene asks him to, and, knocked out, may leap away.
class PlayerBossZizadir final : public Rival<PlayerBossZizadir> {
public:
    static constexpr RivalOptions kRival{.opening = nullptr, .tauntsFallenHero = true};

    static constexpr float kEntranceHeight = 500;  ///< Above where he is placed, he waits unseen.
    static constexpr float kWarpSpeed = 15;        ///< Pixels a tick, however far the point.
    static constexpr float kHomingSpeed = 15;
    static constexpr float kDashSpeed = 14;  ///< At least, while the dash lasts.
    static constexpr float kRunBeforeMove = 30;
    static constexpr int kWarpsBeforeStrike = 2;  ///< Warps after the first of a chain.

    bool retreatAnimation = false;  ///< Knocked out, he leaps away; kept down on a first win in the story.
    bool willFightVadod = false;    ///< Without, he is not there for Vadod, and leaves her his card.
    Array<Ref<HXBaseObject>> jumpPoints;  ///< Where he warps; each `angle` is that of the surface there.
    Asset<AudioClip> sfxShoot, sfxWarp, sfxCling, sfxRoll, sfxHomingStrike, sfxDashCharge, sfxDash;

    Vec2 warpStartPoint;
    int targetJumpPoint = 0;
    int nextJumpPoint = 99;  ///< Warps of this chain; two or more and the next cling ends in the strike.

    static void Describe(Description<PlayerBossZizadir>& type);
    void CheckContent(const Node& where) const override;

    void Begin() override;
    void Tick() override;

    void State_Hidden();
    void State_WarpStart();
    void State_Warp();
    void State_WarpCling();
    void State_Homing();
    void State_Landing();
    void State_Shooting();
    void State_Dash();
    void State_Running();
    void State_Jumping();
    void State_Retreat();

    void Action_FireBlaster(Asset<AnimatorController> projectileAnimator);
    void Action_Dash();
    void Action_Warp();

    /// His retreat counts as down, as his knock-out does.
    bool IsDown() const override;

protected:
    HXObjectState NextMove() override;
    HXObjectState Waiting() override { return &PlayerBossZizadir::State_Hidden; }
    /// Frozen in his volley, he fires the rest of it.
    HXObjectState AfterThaw() override;
    void ShowOpening() override;
    void FinishFrame() override;
    void OnActivation(bool byTheHero) override;
    void OnKnockOut() override;
    bool FightsOnThroughFlinch() const override;

private:
    bool StaysAwayFromVadod();
    void StartHomingStrike();
    /// The ground's forces on the ground, turning with it; the air's and gravity in the air.
    void MoveAlongSurface(bool gravity = true);
    void BounceOffWalls();
    void HoldDashSpeed();
    int NearestJumpPoint() const;
    void ShowIn(bool shown);
    /// The cling he is making for, or on, ends in the homing strike.
    bool StrikeFollows() const { return nextJumpPoint >= kWarpsBeforeStrike; }
    /// While he warps and clings towards his strike, the sign on the hero; gone otherwise.
    void SignTheStrike();

    bool entered = false;  ///< His first warp, in from above, has begun.
    Ref<Warning> strikeSign;
};

}  // namespace headlong
