#pragma once

#include <array>

#include "engine/math/color.hpp"
#include "game/bosses/base/boss.hpp"
#include "game/runtime/collision/hx_hit_box.hpp"

namespace headlong {

class AudioSource;
class HXChildSprite;
class SpriteRenderer;
class ToyDecoy;
class Warning;

/// A circus performer who fights from a row of platforms. She enters in a show, under a spotlight that sweeps
/// the stage to a drum roll, and bursts out in confetti; then she hops from platform to platform, throwing
/// pies that catch the hero and toys that blow up, spins down in a bouncing tornado, and swings from the
/// hang bar on a rope. Only her weak point, the star on her chest, can be hurt.
class Vorovozov final : public Boss<Vorovozov> {
public:
    static constexpr BossOptions kBoss{
        .name = "Vorovozov",
        .activationRange = 400,
        .musicAtActivation = false,
        .barAtActivation = false,
        .target = BossTarget::EveryTick,
        .facing = BossFacing::DrawnRight,
        .weakpointTakesFlinch = true,
        .fallsWhileDying = true,
        .starCardOffset = {0, 100},  ///< She is placed on the floor.
    };
    static constexpr int OBJECT_PIE = 0, OBJECT_TOY = 1;
    static constexpr float kShowTicks = 180;        ///< Unhurtable, before her first hop.
    static constexpr float kHopTicks = 50;          ///< From platform to platform.
    static constexpr float kHopHeight = 200;        ///< Pixels, at the middle of a hop.
    static constexpr float kAboveThePlatform = 24;  ///< Pixels, besides her half height.
    static constexpr float kUnderTheBar = 120;      ///< Where a hop to the bar ends, and the climb too.
    static constexpr float kShowUnderTheBar = 300;
    static constexpr int kConfettiPieces = 64;
    static constexpr float kSwingTicks = 270;
    static constexpr float kSpinTicks = 200;  ///< From the start of the charge.
    static constexpr float kChargeTicks = 60;

    float hangingArmLength = 400;  ///< Pixels of rope from the bar to her as she swings.
    Array<Ref<Object>> platformTargets;
    Asset<Sprite> confettiSprite;
    Array<Color> confettiColor{3};
    Ref<Object> spotlight;  ///< A template, copied for the show.
    Ref<Object> targetHangbar;
    Array<Ref<HXChildSprite>> pfArmSegments;  ///< One template for each bead of a limb.
    Array<Ref<Object>> pfRopeSegments;        ///< One template for each knot of the rope.
    Ref<Object> frontShoulder, frontArm, backShoulder, backArm, frontPelvis, frontFoot, backPelvis, backFoot;
    Asset<AudioClip> sfxJump, sfxTornado, sfxBounce, sfxLaugh, sfxFuse, sfxDrumroll1, sfxDrumroll2;
    HXHitBox walkRange;  ///< Her stage, round where she stands; only a guide in the scene.

    Array<Ref<HXChildSprite>> frontArmSegments, backArmSegments, frontLegSegments, backLegSegments;
    Array<Ref<Object>> ropeSegments;
    Ref<AudioSource> audioChannel;  ///< The drum roll's.
    float walkDirection = -1;
    bool swingFlag = false;  ///< This hop goes to the hang bar.
    int nextAttack = 0;      ///< Chooses what each hop brings.
    int nextPlatform = 0;
    Vec2 jumpStart;
    Vec2 swingTarget;         ///< The rope's anchor.
    float movementTimer = 0;  ///< A hop's progress, 0 to 1; after the swing, how far she has climbed.
    Ref<Object> spotlightObject;
    Array<Ref<SpriteRenderer>> spotlightRender;
    int objectToThrow = OBJECT_PIE;
    Ref<Warning> throwSign;            ///< Up from the crouch of a hop that throws until the throw.
    static constexpr int kThrown = 3;  ///< Pies or toys in each throw.
    std::array<SpawnRef<ToyDecoy>, kThrown> thrownToys;  ///< Of her last throw of toys, while they run.
    std::array<Ref<Warning>, kThrown> blastSigns;        ///< Round each, as its fuse burns down.
    Ref<Warning> spinSign;  ///< Over the floor ahead of her bouncing spin, from its charge.
    float spinFloor = 0;    ///< Her height as she last bounced off the floor, in the spin.

    static void Describe(Description<Vorovozov>& type);
    void CheckContent(const Node& where) const override;

    void Tick() override;

    void State_Appear();
    void State_SelectAttack();
    void State_Jump();
    void State_InAir();
    void State_Throw();
    void State_Charge();
    void State_TornadoSpin();
    void State_Hanging();
    void State_Swinging();
    void State_Swinging_End();

    /// Takes off for another platform than the last.
    void Action_Jump();
    /// Three pies or three toys, in turn.
    void Action_Throw();
    void CreateWarning();
    void PlaySoundForward(Asset<AudioClip> clip);
    void FacePlayer();
    void SetRope(bool shown);
    void UpdateRope();

protected:
    void SetUp() override;
    void WhileWaiting() override;
    bool ReadyToFight() const override;
    void EnterFight() override;
    /// Only curled up in her spin, which is signed ahead of her: dancing and hopping, her head turns blows
    /// aside but does not hurt to touch.
    bool TouchHurts() const override;
    void OnKnockOut() override;
    void OnClimax() override;

private:
    float PlatformHeight() const;
    Vec2 HopTarget() const;
    /// Whether the hop that `nextAttack` now stands for throws halfway.
    bool HopThrows() const;
    void WarnOfTheThrow();
    /// Her toys run at the hero and go off: each is signed, the size of its blast, before it does.
    void SignTheBlasts();
    /// From her charge, a sign runs ahead of her along the floor over what her next bounce sweeps.
    void SignTheSpin();
    void EndTheShow();
    void ThrowConfetti();
    void PlaceLimbs();
    void SetSpeed(float speed);
    float Facing() const { return direction == FACING_RIGHT ? 1.0f : -1.0f; }
};

}  // namespace headlong
