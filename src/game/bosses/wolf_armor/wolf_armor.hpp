#pragma once

#include "game/bosses/base/boss.hpp"
#include "game/runtime/collision/hx_hit_box.hpp"

namespace headlong {

struct AnimatorController;
class Warning;

/// An armoured wolf of a machine that waits in the pit below the gunner's arena. It rises, roars, and runs a
/// fixed cycle: a ground gun and a hop into a dash and a punch; a dash and a punch; a jump into an air gun
/// and a thrown charge ball; a ground gun, a jump gun and a dash. Only the hatch on its chest can be hurt,
/// and only while it attacks.
class WolfArmor final : public Boss<WolfArmor> {
public:
    static constexpr BossOptions kBoss{
        .name = "WolfArmor",
        .activationRange = 400,
        .musicAtActivation = false,
        .facing = BossFacing::DrawnLeft,
        .flinchParts = 6,
        .flinchFlash = std::nullopt,
        .weakpointTakesFlinch = true,
        .marks = {.climax = 300, .reward = 350},
        .fallsWhileDying = true,
    };
    static constexpr float kHiddenBelow = 200;  ///< Of its start, while it waits.

    HXHitBox walkRange;  ///< Its arena, around its start; only the sides count.
    HXHitBox hbAttack;   ///< Its punches' box, keyed by their clips, and the charge ball's.
    Ref<Object> chargeBall;
    Array<Ref<Object>> projectileSpawnPoints;
    Asset<AnimatorController> projectileAnimator;
    Asset<AnimatorController> rocketAnimator;
    Asset<AnimatorController> chargeBallAnimator;
    Asset<AudioClip> sfxRise, sfxDash, sfxGunCharge, sfxGunFire, sfxBulletHit, sfxWarheadCharge,
        sfxWarheadThrow, sfxWarhead;
    Array<Asset<AudioClip>> sfxPunch;
    Array<Asset<AudioClip>> vaChargeYell;
    Asset<AudioClip> vaKO;
    int nextAttack = 2;

    bool blocking = false;
    Vec2 accel;  ///< Per tick, what slows a lunge on each axis.
    int hoverDirection = 1;
    bool tracersDrawn = false;
    int currentPunchSfx = 0;
    bool saidItsLastLine = false;

    static void Describe(Description<WolfArmor>& type);
    void CheckContent(const Node& where) const override;
    void OnActivation() override;

    void State_Rise();
    void State_Intro();
    void State_Roar();
    void State_SelectAttack();
    void State_Dash();
    void State_Dashing();
    void State_Punch();
    void State_Landing();
    void State_Gun();
    void State_Jump();
    void State_GunHover();
    void State_Hover();
    void State_ChargeBall();

    void Action_Dash();
    void Action_Jump();
    void DrawTracers();
    void Action_FireLaser(int source);
    void Action_FireRocket(int source);
    void Action_ChargeBall();
    void Action_Punch();

protected:
    void WhileWaiting() override;
    bool ReadyToFight() const override;
    void EnterFight() override;
    bool TouchHurts() const override;
    void OnKnockOut() override;
    void WhileDying() override;
    void LeaveReward() override;

private:
    void CheckClipIndices() const;
    void OpenHatch(bool open);
    /// Along the terrain on the ground, and falling by `kGravity` a tick in the air.
    void Move();
    /// Holds the sign along the floor of its charge, from its back to where the run ends, or takes it down.
    void SignTheCharge(bool charging);
    /// Holds the sign over the floor where its gun's shots, and their rebounds, fly at a hero's height, or
    /// takes it down.
    void SignTheGun(bool firing);
    /// Holds the sign over where its fist will sweep as it lunges at the hero, or takes it down.
    void SignThePunch(bool punching);
    /// The velocity of each shot of a pair that its gun would fire now.
    Vec2 ShotVelocity(int i) const;
    void FacePlayer();
    bool Hovering() const;
    /// Each player that its punch or ball touches.
    void Strike();
    void SlowLunge(float by);
    float Facing() const { return direction == FACING_RIGHT ? 1.0f : -1.0f; }
    bool PastItsRange() const;

    Ref<Warning> chargeSign;
    Ref<Warning> gunSign;
    Ref<Warning> punchSign;
};

}  // namespace headlong
