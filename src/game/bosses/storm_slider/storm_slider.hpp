#pragma once

#include "game/bosses/base/boss.hpp"

namespace headlong {

class AnimatorController;
class HXCameraHotspot;
class LTSpinTower;

/// A long-legged machine that stalks the spin tower while the hero grinds round its rail. Its claws ride the
/// tower's waves, so that its legs bend as the tower turns; it bobs, leaps from one side of the tower to the
/// other, calls down bolts of lightning after each landing, and after every third leap walks to the middle
/// and sweeps a fan of metal shots from its jaw. Only its core, hung under its body, takes blows, and it
/// hurts nobody by touch. Beaten, it stops the tower.
class StormSlider final : public Boss<StormSlider> {
public:
    static constexpr BossOptions kBoss{
        .name = "StormSlider",
        .musicAtActivation = false,
        .barAtActivation = false,
        .target = BossTarget::EveryTick,
        .facing = BossFacing::None,
        .flinchFlash = std::nullopt,
        .weakpointTakesFlinch = true,
        .hurtsByTouch = false,
    };
    static constexpr int PART_LEFT_THIGH = 0, PART_RIGHT_THIGH = 1, PART_LEFT_KNEE = 2, PART_RIGHT_KNEE = 3,
                         PART_LEFT_LEG = 4, PART_RIGHT_LEG = 5, PART_LEFT_CALF = 6, PART_RIGHT_CALF = 7,
                         PART_LEFT_FOOT = 8, PART_RIGHT_FOOT = 9, PART_LEFT_CLAW = 10, PART_RIGHT_CLAW = 11,
                         PART_JAW = 23;
    static constexpr int kParts = 24;
    static constexpr float kActivationRange = 600;  ///< Pixels to either side.
    static constexpr float kBobHeight = 20;
    static constexpr float kBobPace = 2;        ///< Degrees of the bob a tick.
    static constexpr float kFirstJumpAt = 360;  ///< Of the bob's clock; it lands at 200.
    static constexpr float kWaitPerBolt = 40;
    static constexpr float kGravity = 0.375f;
    static constexpr float kJumpSpeed = 12;
    static constexpr float kSpreadJumpSpeed = 7;
    static constexpr float kAirSpeed = 8;   ///< Pixels a tick across, in a leap.
    static constexpr float kWalkSpeed = 4;  ///< To the middle, before the spread.
    static constexpr float kLegBend = 0.825f;
    static constexpr float kBoltsAt[] = {
        50, 100};                           ///< Health lost by which a volley holds two bolts, then three.
    static constexpr float kShotWait = 10;  ///< Ticks of a shot step before it may act.
    static constexpr float kSpreadShotSpeed = 8.5f;

    Asset<AnimatorController> projectileAnimator;
    float movementRange = 240;        ///< Pixels to either side of the tower's middle that it leaps to.
    Ref<HXCameraHotspot> camHotspot;  ///< Whose view leans towards its core from the intro on.
    Ref<LTSpinTower> tower;
    Asset<AudioClip> sfxJump, sfxLand, sfxShoot, sfxProjectileHit;
    float leftLegOffset = 0, rightLegOffset = 0;  ///< Pixels of height under each claw.

    float shootTimer = 0;
    float sparkTimer = 0;
    HXDirection moveDirection = FACING_RIGHT;  ///< The side of the tower it leaps to next.
    int boltsLaunched = 0;
    int boltSequence = 0;  ///< Which bolt of the run of five: the second and fourth rise.
    int boltsToLaunch = 0;
    float headTimer = 0;  ///< Its head's turn, from its clips: +5 to the right, -5 to the left, back to 0.
    int nextAttack = 0;   ///< Leaps since the spread; in its death, 1 while it still falls.
    bool airborne = false;

    static void Describe(Description<StormSlider>& type);
    void CheckContent(const Node& where) const override;

    void Tick() override;

    void State_Intro();
    void State_Grind();
    void State_Air();
    void State_ShootStart();
    void State_Shoot();
    void State_SpreadShot();
    void State_SpreadShot2();

    // For its clips.
    void SetHeadAngle_Right() { headTimer = 5; }
    void SetHeadAngle_Left() { headTimer = -5; }

    /// How many bolts a volley holds at this much health.
    int BoltsPerVolley() const;

protected:
    void SetUp() override;
    bool ReadyToFight() const override;
    void EnterFight() override;
    void OnKnockOut() override;
    void OnClimax() override;
    void WhileDying() override;
    void LeaveReward() override;

private:
    void Bob();
    bool Landed() const;
    void FaceTheTarget();
    void SetFootOffsets();
    void SpawnSparks();
    void ApplyAirForce();
    void PoseTheLegs();
    void FireBolt();
    void FireSpreadShot();
    void Jump(float speed);
    void Land();
    void SetSpeed(float speed);
    void EndEachStep();
    Vec2 Jaw() const;
    Vec2 Core() const;
    float NormalizedTime() const;
};

}  // namespace headlong
