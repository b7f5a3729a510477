#pragma once

#include <optional>
#include <string>

#include "engine/base/array.hpp"
#include "engine/base/asset.hpp"
#include "game/runtime/collision/hx_hit_box.hpp"
#include "game/runtime/damage/foe.hpp"
#include "game/runtime/damage/hit_flash.hpp"
#include "game/runtime/damage/hx_base_enemy.hpp"
#include "game/runtime/stage/knock_out_slow_motion.hpp"

namespace headlong {

class Animator;
class AnimatorController;
class AudioClip;
class AudioSource;
class BossWeakpoint;
class Collider;
class HXEventSequence;
class HXPlayer;
class HXPusher;
class Renderer;
class VadodSpin;

/// Zizadir, fought in the tower's lift and the shaft beneath it. He blasts in through the lift's ceiling and
/// fights from the floor: dashes along it and through the air with blaster volleys after each, then a warp
/// onto his hovering jump pad, a ride back over where he came in and a homing strike into the floor. Worn
/// down, he drills through the lift floor on the pad, and in the shaft below the pad flies a figure of eight
/// while he launches himself at the walls, runs along them and comes back, or aims and fires from it.
/// Beaten, he falls, and the pad crashes and leaves the star card. The pad and his body both take blows.
class BossZizadirLT final : public StageObject<BossZizadirLT, HXBaseEnemy>, public Foe {
public:
    static constexpr FoeTraits kFoe{};
    static constexpr float kFlinchStep = 25;           ///< Of health between flinches.
    static constexpr float kFlinchInvincibility = 60;  ///< Ticks.
    static constexpr float kFlinchStun = 20;           ///< Ticks.
    static constexpr float kFreezeStun = 30;           ///< Ticks.
    static constexpr float kActivationRange = 400;     ///< Pixels to either side.
    static constexpr float kActivationBelow = 1200;    ///< Pixels under him that the hero may be.
    static constexpr float kOnThePad = 48;             ///< Pixels from the pad's middle to his.
    static constexpr float kPadBob = 16;               ///< Pixels either way, while he fights on the floor.
    static constexpr Vec2 kPadLoop{80, 100};           ///< Half the figure of eight in the shaft.
    static constexpr float kPadOverFloor = 200;        ///< Where the pad hovers over the lift floor.
    static constexpr float kDashTicks = 60;
    static constexpr float kDashSpeed = 14;  ///< Pixels a tick, at least.
    static constexpr float kWallRunTicks = 60;
    static constexpr float kLaunchSpeed = 12;

    Array<Ref<HXEventSequence>> waitForEvent;
    Ref<BossWeakpoint> jumpPad;
    HXHitBox hbAttack;  ///< Whoever touches it is hurt.
    float desperationAttackHealth = 0;
    Ref<Object> phaseBCenter;  ///< The height at which the pad flies in the shaft.
    Ref<Object> deathExplosion;
    Ref<Collider> topLift;     ///< The ceiling that he blasts through.
    Ref<Collider> bottomLift;  ///< The floor that he drills through.
    Array<Ref<Object>> otherObjectsToDestroyInPhaseTransition;
    Array<Ref<Object>> otherObjectsToDeactivateInPhaseTransition;
    Array<Ref<HXBaseObject>> phaseBActivation;
    Array<Ref<Object>> phaseBDeactivation;
    Ref<HXPusher> pusher;  ///< Switched off once he is beaten.
    Array<Asset<AudioClip>> vaHit;
    Asset<AudioClip> vaKO;
    Array<Asset<AudioClip>> vaHardAttack;
    Asset<AudioClip> bgmBoss;
    Asset<AudioClip> sfxRolling, sfxDashCharge, sfxDash, sfxShoot, sfxWarp, sfxHomingStrike, sfxCling,
        sfxExplode, sfxBigExplode, sfxKO;

    float startHealth = 0;
    float healthToFlinch = 0;
    float hitStun = 0;         ///< Ticks in which neither his state nor his pad moves.
    float genericTimer = 0;    ///< Ticks, or a blend's share, as each state uses it.
    bool genericFlag = false;  ///< In the shaft: the hero has come down to him.
    int attackCount = 0;
    bool phaseB = false;
    bool bossActivated = false;
    float groundY = 0;  ///< The lift floor, where he first lands.
    Vec2 start;
    Vec2 jpos;                ///< The pad's middle, about which it bobs or loops.
    float jumpPadOffset = 0;  ///< Degrees of its bob or loop.
    Vec2 jtarget;             ///< Where the pad heads, or where he aims.
    Vec2 warpStartPoint;
    Ref<HXPlayer> targetPlayer;
    HitFlash flash;
    std::string currentAnimation;
    std::string prevAnim;   ///< The clip that a stun cut off, played again after it,
    float prevAnimPos = 0;  ///< from this share of it.
    Ref<VadodSpin> spinEffect;
    KnockOutSlowMotion slowMotion{.speed = 0.25f, .ticks = 20};
    Ref<Animator> animator;
    Ref<Renderer> render;
    Ref<AudioSource> audioChannel;  ///< His voice.

    static void Describe(Description<BossZizadirLT>& type);
    void CheckContent(const Node& where) const override;

    void Begin() override;
    void Tick() override;

    void State_Default();
    void State_Intro();
    void State_Intro2();
    void State_WaitForEvent();
    void State_Dash();
    void State_Dash2();
    void State_Shooting();
    void State_Warp();
    void State_Warp2();
    void State_Warp3();
    void State_Homing();
    void State_Landing();
    void State_PhaseBStart();
    void State_JumpPadRotate();
    void State_JumpPadWarp();
    void State_Wall();
    void State_WallJump();
    void State_JumpPadShoot();
    void State_KO();

    // For his clips.
    /// Three blaster shots, fanned 20 degrees apart about the way he faces.
    void Action_FireBlaster(Asset<AnimatorController> projectileAnimator);
    void Action_PlayVoice(Asset<AudioClip> clip);
    void Action_PlayVoiceUninterruptable(Asset<AudioClip> clip);
    void Action_FacePlayer();
    /// The wind-up of a dash, with a sign on the view's edge while he is out of sight.
    void Action_Dash();
    void ScreenShake(float ticks);

    /// Turns the pad towards `targetAngle` by at most `degreesPerTick`, the shorter way round.
    void RotateJumpPad(float targetAngle, float degreesPerTick);
    /// Where he rides the pad at its angle: under it at 0, over it at 180.
    Vec2 OnThePad() const;
    bool EventIsReady(int i) const;
    bool InSecondPhase() const;

    // As a foe: woken by the hero, down from his knock-out on, with the pad as the weak point.
    bool IsActivated() const override { return bossActivated; }
    bool IsDown() const override { return state == &BossZizadirLT::State_KO; }
    bool IsBeaten() const override { return HXBaseEnemy::IsBeaten(); }
    std::vector<Ref<BossWeakpoint>> Weakpoints() const override;
    const FoeTraits& Traits() const override { return kFoe; }

private:
    void SetPlayerAnimation(const std::string& name, std::optional<float> at = std::nullopt);
    void ShaderUpdate();
    void InteractWithObjects();
    void ApplyAirForces();
    void MovePad();
    void TouchPlayers();
    void EndTheStun();
    void Flinch();
    void KnockOut();
    void Freeze();
    void StartFight();
    void BlastAt(Vec2 at);
    void BreakThrough(Ref<Collider>& slab);
    void BreakTheFloor();
    void StartTheDashes();
    void Dash();
    void HomingStrikeLanding();
    void CrashThePad();
    void ReleaseThePusher();
    void HoldThePadOverHim(float speed);
    float NormalizedTime() const;
    bool ClipPlayedThrough() const { return NormalizedTime() >= 1; }
    bool ClipIs(std::string_view name) const;
    void SetSpeed(float speed);
    float Facing() const { return direction == FACING_RIGHT ? 1.0f : -1.0f; }
};

}  // namespace headlong
