#pragma once

#include "engine/base/array.hpp"
#include "engine/base/asset.hpp"
#include "game/bosses/base/boss.hpp"

namespace headlong {

class AudioClip;
class AudioSource;
class BigExplosion;
class Collider;
class PHDrillRide;
class ProjectileEmitter;
class SpriteRenderer;
struct AnimatorController;

/// What the train machine and its door share: the eye that follows the hero, the jaw that opens to launch
/// the drill, the wheels, the recoiling laser cannon and the hatches of rockets, the flame jets behind it,
/// the hit that holds it still, and a body that carries whoever stands on it. Its drill is what hurts it
/// most: a drill hit and a big blast each take a fixed bite.
class DiravidBase : public BossBase {
public:
    static constexpr float kJawClosed = 40;  ///< Pixels the jaw slides, down and along, to open.
    static constexpr float kJawSpeed = 2;    ///< Pixels per tick.
    static constexpr float kRecoil = 32;
    static constexpr float kRecoilReturn = 4;  ///< Pixels per tick.
    static constexpr float kLaserShake = 10;
    static constexpr float kBlastDamage = 25;

    Asset<AnimatorController> projectileAnimator;  ///< The flame shots' look.
    Asset<AnimatorController> rocketAnimator;
    Ref<PHDrillRide> drill;
    Array<Ref<ProjectileEmitter>> emitters;
    Ref<Object> body;
    Ref<Object> eyePupil;
    Ref<Object> eyelid;
    Array<Ref<Object>> wheels;
    Array<Ref<Object>> missileHatch;  ///< Fired in turn.
    Ref<Object> laserCannon;
    Ref<SpriteRenderer> laserCannonGlow;  ///< The charge, and the muzzle.
    Ref<Object> jaw;
    Asset<AudioClip> sfxBlock;
    Asset<AudioClip> sfxMissileLaunch;
    Asset<AudioClip> sfxMissileHit;
    Asset<AudioClip> sfxCannon;

    float animTimer = 0;  ///< Degrees of the body's bob.
    Vec2 jawStart;
    float jawOffset = kJawClosed;  ///< 0 wide open.
    float laserCannonStartX = 0;
    float laserCannonOffset = 0;
    float wheelAngle = 0;
    float flameTimer = 0;
    float flameFiringTimer = 0;
    int missilesFired = 0;                  ///< And hatches closed again, in this volley.
    float missileFireSpacing = 10;          ///< Ticks.
    Array<Ref<SpriteRenderer>> hatchClose;  ///< The cover of each hatch.
    bool openJaw = false;
    float jawTimer = 0;
    float targetX = 0;  ///< Where it heads, from `start`.
    bool isDismantled = false;
    Ref<Collider> colliderPlatform;
    Ref<AudioSource> audioChannel;

    static void Describe(Description<DiravidBase>& type);
    void CheckContent(const Node& where) const override;

    void Tick() override;

    // For its clips.
    void CreateWarning();

protected:
    /// Of a drill ride's point on its weak point.
    virtual float DrillDamage() const = 0;
    /// Which way the cannon kicks back.
    virtual float RecoilSign() const = 0;
    /// Its own parts' motion each tick, after the shared ones.
    virtual void MoveParts() = 0;

    void SetUpMachinery();
    std::optional<DamageResult> ReplaceDamageCheck(DamageSlot slot, HXBaseObject& attacker) override;

    void OnKnockOut() override;
    void OnClimax() override;

    /// The glow closes in, two shots, then a pause that shortens as it weakens. Whether it is over.
    bool RunLaser();
    /// A rocket from each hatch in turn, the covers closing in the same rhythm, a pause. Whether it is over.
    bool RunMissiles(bool warnsOfRockets);
    void ShootLaser();
    void ShootRocket(const Object& hatch, bool warns);
    void RunFlameJets();
    void ShaderUpdateEyelid();
    /// Moves whoever stands on, clings to or bumps its body along with it.
    void CarryPlayers(Vec2 moved);
    /// Throws a hero who lands on its roof off it at `velocity`, pixels per tick, with a clink.
    void ThrowOffTheRoof(Vec2 velocity);
    void LookAtTarget(float xSign);
    void AnimateJaw();
    void TurnWheels(float degrees);
    void RecoverCannon();
    void Bob(float degrees);
    float PauseAfterAttack() const;

private:
    DamageResult BlastCheck(BigExplosion& blast);
    DamageResult DrillCheck(PHDrillRide& ride);
    void FlamePuffs(float height, bool shoots);
};

}  // namespace headlong
