#pragma once

#include "game/enemies/base/regular_enemy.hpp"
#include "game/runtime/collision/hx_hit_box.hpp"

namespace headlong {

class HXLadderTrigger;
class HXPlayer;
struct AnimatorController;

/// A skeletal lizard that walks along floors and up the walls it meets, stops now and then to spit fire
/// along the ground, and climbs ladders after a player above or below it. It may start by clawing its way
/// out of the terrain. Beaten, it falls apart and its spirit rises; it can come back where it started once
/// that place is out of sight.
class Bonecrawler final : public RegularEnemy<Bonecrawler> {
public:
    static constexpr EnemyOptions kEnemy{
        .resetsSensors = true,
        .killAnimation = "KO",
        .deathLandsOnlyFalling = true,
        .reward = Reward::Shade,
    };
    /// It breathes its flames only ahead and turns after a random number of them, so a hero it has walked
    /// past may never be faced again before it leaves the view: met from farther off, it breathes at the
    /// hero.
    static constexpr EnemyTraits kTraits{.ahead = 400};
    static constexpr float kGravity = 0.375f;
    static constexpr float kWallStep = 4;  ///< Pixels of the step back and the step up onto a wall.
    static constexpr float kFlameMuzzle = 32;
    static constexpr float kFlameSpeed = 6;
    static constexpr int kFlameSortingOrder = 8;
    static constexpr float kSeenLater =
        20;  ///< Ticks fewer than its interval that it waits on coming into view.
    static constexpr float kReturnMargin = 100;  ///< Beyond its activation range from the view.

    Asset<AnimatorController> projectileAnimator;
    bool climbFromWall = false;  ///< It starts, and comes back, by climbing out of the terrain.
    float shootInterval = 0;     ///< Ticks in view between shots.
    int shootingsToTurnWithin = 0;
    float topSpeed = 0;
    float acceleration = 0;  ///< Also the speed below which it stands.
    float climbSpeed = 0;
    bool respawnEnabled = false;
    bool scriptedRespawnOnly = false;  ///< It comes back at once, but switched off until a script wakes it.
    bool hordeBehavior = false;        ///< Uneven shots, with the other way of spitting.
    bool stayPut = false;
    Asset<AudioClip> sfxFlameSpit;
    Array<Asset<AudioClip>> sfxExplodeVariety;  ///< One of them as it bursts.

    int phase = 0;  ///< Of a shot: braking, then spitting.
    int shootCounter = 0;
    int shootingsToTurnAt = 0;
    HXHitBox hbTouch;
    Ref<HXPlayer> targetPlayer;
    Ref<HXLadderTrigger> targetLadder;
    Vec2 start;
    float startHealth = 0;

    static void Describe(Description<Bonecrawler>& type);

    void Begin() override;
    void Tick() override;

    void State_Default();
    void State_Shoot();
    void State_Climbing();
    void State_IntroClimbing();
    /// Hidden at its start, waiting to come back.
    void State_Inactive();

    void Action_FacePlayer();
    void Action_Fire();

private:
    void Walk();
    void TurnOntoWall();
    void FallingRule();
    void CountToNextShot();
    bool IsOnFloor() const;
    void LookForLadder();
    void GetOnLadder(HXLadderTrigger& ladder, bool up);
    void FitToLadder(bool& atLeft, bool& atRight);
    bool WantsOffLadder(bool atLeft, bool atRight) const;
    void FollowUpLadder();
    void StepOffLadder();
    void ShowWhite();
    bool StartIsInSight() const;
    void ComeBack();

    void OnHit(DamageResult result) override;
    void EndDeath() override;
    void ShapeDebris(Debris& piece, int sprite) override;
};

}  // namespace headlong
