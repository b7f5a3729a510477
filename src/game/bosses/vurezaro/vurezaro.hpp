#pragma once

#include "engine/base/array.hpp"
#include "engine/base/asset.hpp"
#include "game/bosses/base/boss.hpp"

namespace headlong {

class ChaseEnd;
class SpikeTerrain;
class VurezaroLegAnimator;
class WeakpointChain;

/// The crab machine at the end of the flight, fought from the ship: it hovers and bobs ahead of it on
/// stepping legs, with two clawed arms and two armour plates that the ship shoots apart segment by segment.
/// A limb shot off at its root strikes the glowing heart hard; the heart's health is the crab's. Its clips
/// start its attacks, cannon lasers after warning rings, mines thrown from its claws, shots from the arm tips
/// and from the stumps of lost limbs, and branch on which limbs it has left. Its death sets off the escape.
class Vurezaro final : public Boss<Vurezaro> {
public:
    static constexpr BossOptions kBoss{
        .name = "Vurezaro",
        .marks = {.start = 30, .bigBlasts = 65, .climax = 220, .reward = 270},
        .flinchesItself = true,
    };
    /// Its attacks are its clips, all in one fight state.
    static constexpr FoeTraits kFoe{.statesLeftAlone = 2, .leavesStarCard = false, .flown = true};
    static constexpr float kWakeReach = 200;  ///< Pixels: the view and the ship must come this near.
    static constexpr float kBob = 32;         ///< Pixels of its hover, each way.
    static constexpr float kStumpTicks = 100;
    static constexpr float kSecondPairLag = 30;  ///< Ticks by which the second pair of stumps fires later.
    static constexpr float kStumpSpread = 35;    ///< Degrees either way of straight back at the ship.
    static constexpr float kShotSpeed = 2;       ///< Pixels per tick.
    static constexpr float kTipShotTicks = 10;
    static constexpr float kLaserSpeed = 15;  ///< Pixels per tick.
    static constexpr float kLaserHalfThickness = 8;
    static constexpr float kPulseRadius = 200;
    static constexpr float kPulseStep = 64;  ///< Pixels between the warning rings.
    /// With its rings, a cannon signs its lane at the front edge of the view, as a hull ahead is signed: a
    /// band over the rows that its beam and a ship's wings would share, until the beam has swept past the
    /// ship.
    static constexpr float kLaneSignHeight = 40;
    static constexpr float kLaneSignTicks = 64;
    static constexpr float kLegsApart = 0.25f;
    static constexpr float kExplosionAbove = -180;  ///< Of its last blast, from the middle of the view.

    Ref<WeakpointChain> topArm;
    Ref<WeakpointChain> bottomArm;
    Ref<WeakpointChain> topArmour;  ///< While it stands, the upper cannon fires; then the middle one.
    Ref<WeakpointChain> bottomArmour;
    Ref<Object> mineTop;  ///< The mines held in the claws, shown by the clips.
    Ref<Object> mineBottom;
    Ref<Object> shootMid;
    Ref<Object> shootTop;
    Ref<Object> shootBottom;
    Array<Ref<VurezaroLegAnimator>> legs;  ///< In stepping order.
    Ref<SpikeTerrain> damageBox;           ///< Its outline, which the ship crashes into.
    Ref<ChaseEnd> endSequence;
    Asset<AudioClip> sfxBossFlash;
    Asset<AudioClip> sfxClaws;
    Asset<AudioClip> sfxCannon;

    bool moving = true;
    float moveTimer = 0;    ///< Seconds of its hover.
    bool shooting = false;  ///< Keyed by its clips: the arm tips fire.
    float shootTimer = 0;   ///< Ticks.
    float damageTimer = 0;  ///< Ticks, of each pair of stumps.
    float damageTimer2 = 0;

    static void Describe(Description<Vurezaro>& type);
    void CheckContent(const Node& where) const override;

    void ResetStaticVars() override;
    void Tick() override;

    void State_Intro();
    void State_Active();

    // For its clips.
    void ActivateBoss();
    void PauseMovement() { SetMoving(false); }
    void ResumeMovement() { SetMoving(true); }
    void SnapClaws();
    void SnapTopClaw();
    void SnapBottomClaw();
    void CheckCanMine();
    void CheckCanGuard();
    void CheckCanFlail();
    void TopMine(int deploy) { Mine(topArm, mineTop, deploy); }
    void BottomMine(int deploy) { Mine(bottomArm, mineBottom, deploy); }
    void ShootMid();
    void ShootTop();
    void ShootBottom();
    void ShootWarn(int id);

    void SpawnMineAtPosition(Vec2 at);
    void SpawnLinePulse(Vec2 at);
    void ShootLaser(Vec2 at);

protected:
    void SetUp() override;
    bool ReadyToFight() const override;
    void EnterFight() override;
    void AfterFlinch() override;
    void OnKnockOut() override;
    void LeaveReward() override;
    Vec2 ClimaxAt() const override;

private:
    void CheckClips(const Node& where) const;
    void SetMoving(bool on);
    void Mine(const Ref<WeakpointChain>& arm, const Ref<Object>& mine, int deploy);
    /// The muzzle of cannon `id` (0 middle, 1 top, 2 bottom), the middle one for a plate that has gone.
    Ref<Object> Muzzle(int id) const;
    void Bob();
    void FireFromStumps();
    void FireFromTips();
    void StumpShot(const Ref<WeakpointChain>& limb);
    /// The sign at the front edge of the view over the rows of a beam that leaves at height `y`.
    void SignLane(float y);
};

}  // namespace headlong
