#pragma once

#include "game/rivals/base/player_boss.hpp"

namespace headlong {

/// Captain Zuvuv as a racer: from the start signal he runs the course to the right, leaps at its marked
/// spots, dashes on from the top of some leaps leaving gusts behind him, leaps when a wall stops him, and
/// takes the plane of each switcher he passes, as the hero does. He neither strikes nor can be struck; only
/// his gusts hurt. The race counts his laps and calls his victory.
class RacerZuvuv final : public Rival<RacerZuvuv> {
public:
    static constexpr RivalOptions kRival{.energyRate = 0, .opening = nullptr, .tintsInMirrorMatch = false};

    Asset<AnimatorController> dashProjectileAnimator;
    Array<float> jumpLocations;      ///< At these x he leaps;
    Array<float> jumpDashLocations;  ///< at these he leaps and dashes from the top.
    float jumpDashLength = 0;        ///< Pixels that a dash covers.
    Asset<AudioClip> sfxDash;

    float lastJumpLocation = 0;  ///< The last marker used; only those past it fire.
    bool prepareToJump = false;  ///< A dash follows at the top of this leap.
    float wallJumpTimer = 0;     ///< Ticks pressed against a wall on the ground.
    bool go = false;             ///< The race has started: he runs on, whatever the clock does.
    int statePhase = 0;
    float genericTimer2 = 0;
    Vec2 dashTarget;  ///< Kept as far ahead of him when the looping track steps him back a lap.
    float dashOffset = 0;
    bool animationFlag = false;  ///< Raised by his clips at the end of "Dash" and "Dash_End".

    static void Describe(Description<RacerZuvuv>& type);
    void CheckContent(const Node& where) const override;

    void Begin() override;

    void State_Default();
    void State_Dash();

    void Action_AnimationFlag() { animationFlag = true; }
    void Action_AnimationFlag2() {}
    void Action_Slam() {}
    void Action_FaceCenter() {}
    void AddVelocityToKnockback() {}
    void Action_DashWind(float xOffset, float yOffset, float projectileAngle);

protected:
    HXObjectState NextMove() override { return &RacerZuvuv::State_Default; }
    HXObjectState Waiting() override;
    void FinishFrame() override;
    void FinishLateStep() override;

private:
    void Leap(bool dashesAfter);
    void BeginDash();
    void UseMarkers();

    Vec2 dashLeftAt;  ///< Where his own last step of the dash left him.
};

}  // namespace headlong
