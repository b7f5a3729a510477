#pragma once

#include <optional>
#include <string>

#include "engine/math/color.hpp"
#include "game/runtime/collision/hx_hit_box.hpp"
#include "game/runtime/hx_object_state.hpp"
#include "game/runtime/stage_object.hpp"

namespace headlong {

class Warning;

class Animator;
class AudioClip;
class DizuzSupermoon;
class SpriteRenderer;

/// The afterimages of the Supermoon's armour and weapons: bright yellow, fading as they swell.
inline constexpr Color kSupermoonYellow{1, 235.0f / 255, 4.0f / 255, 1};
inline constexpr Color kSupermoonFade{1, 0, 1, 0};

/// The beam cannon that the Supermoon's armour folds into. It fades in where she holds it, tells her when it
/// is ready, turns slowly toward the player as it charges, holds still for half a second, then fires a beam
/// along that aim for three seconds that hurts whoever is in it, again each time their grace after a blow
/// runs out. From its charge on, a sign stands on the floor where the beam comes down to a leaping player.
class SupermoonCannon final : public StageObject<SupermoonCannon> {
public:
    static constexpr int kPoolSize = 8;
    static constexpr float kMuzzle = 64;  ///< Pixels along the barrel, where its motes gather.
    static constexpr float kSparkRadius = 200;
    static constexpr float kChargeFor = 1;  ///< Seconds.
    static constexpr float kFireFor = 3;
    static constexpr float kBeamPush = 10;  ///< Pixels a tick, given to a player in the beam.

    HXObjectState state = &SupermoonCannon::State_Idle;
    Ref<DizuzSupermoon> parent;
    float rotationSpeed = 0;
    std::string faction = "LASER";
    Ref<Animator> anim;
    bool activated = false;
    float timer = 0;
    float sparkTimer = 0;
    HXHitBox hbAttack;
    bool damage = false;
    Asset<AudioClip> sfxOpen;
    Asset<AudioClip> sfxCharge;
    Asset<AudioClip> sfxFire;

    static void Describe(Description<SupermoonCannon>& type);
    void CheckContent(const Node& where) const override;

    void Begin() override;
    void Tick() override;

    void Activate();
    void CannonActivated();
    void OpenClip();
    void StartCharging();
    void KillCannon();
    /// A mote drawn in to `at` from `radius` away, at a whole degree chosen at random.
    static void SpawnChargeParticle(Vec2 at, float radius);
    /// Handed out again, it stands still until it fires.
    void PrepareForUse();

    void State_Idle() {}
    void State_Charging();
    void State_FirePaused();
    void State_Firing();
    void State_End() {}

private:
    void TurnToTarget(float maxStep);
    void MuzzleSpark();
    void BeamHit();
    void SignTheBeam();

    Ref<Warning> beamSign;  ///< On the floor under its beam.
};

/// One knife of the ring that the Supermoon throws. It rises out of her, fans out to its place on the ring,
/// circles her, then swings round to the player's side, shows its aim line, and flies for five seconds. Its
/// aim follows the player until the flash half-way through it, then holds on the place where the player
/// stood, under a sign on the stretch of floor where it comes down through a standing player's height: a
/// player who steps out of the sign is not hit.
class SupermoonKnife final : public StageObject<SupermoonKnife> {
public:
    static constexpr int kPoolSize = 12;
    static constexpr float kFlightSpeed = 1000;  ///< Pixels a second.

    HXObjectState state = &SupermoonKnife::State_Idle;
    Ref<HXBaseObject> parent;
    int orbitId = 0;
    float timer = 0;
    float orbitSpeed = 180;  ///< Degrees a second.
    float radius = 32;
    float orbitAngle = 0;
    float targetAngle = 0;
    Ref<HXBaseObject> target;
    int knivesCountInTheLink = 1;
    bool inPosition = false;
    Ref<SpriteRenderer> sprite;
    Ref<SpriteRenderer> warning;
    std::string faction = "Earth";
    float timeToLive = 300;  ///< Ticks of flight.
    float timeRemainingToLive = 300;
    HXHitBox hbTouch;
    bool warned = false;
    /// Of the floor under her, where its sign lies on the stretch that its flight comes down through.
    std::optional<float> floorY;
    Asset<AudioClip> sfxPlace;
    Asset<AudioClip> sfxAim;
    Asset<AudioClip> sfxThrow;

    static void Describe(Description<SupermoonKnife>& type);
    void CheckContent(const Node& where) const override;

    void Begin() override;
    void ObjectCreated() override;
    void Tick() override;

    void Activate();
    void StartAiming();
    /// Its place on a ring of `knivesCountInTheLink`.
    void SetAngle();
    void Ghost();
    Vec2 GetPositionAtAngle(float degrees) const;

    void State_Idle() {}
    void State_Intro();
    void State_Intro2();
    void State_Orbit();
    void State_Aim();
    void State_Yeet();

private:
    void UpdateAngle();
    void Face(float degrees);
    void HitPlayers();
    void MeetShields();
    void SignTheAim();
    bool placedOnce = false;
    bool fixed = false;    ///< From its flash until it has flown past the place aimed at.
    Vec2 aimedAt;          ///< Where the player stood at its flash.
    Ref<Warning> aimSign;  ///< Under that place.
};

/// The giant sword that the Supermoon summons over herself. It turns to the player, homes in for half a
/// second with its aim line, then its blade shoots out a thousand pixels, holds there a moment and draws
/// back, at once if it has struck a player who did not guard. From its aim on until it draws back, a sign
/// lies on the stretch of floor where the blade will come down through a standing player's height. So no
/// blade is left lying across the floor, unsigned, while she rings herself with knives over its hilt.
class SupermoonSword final : public StageObject<SupermoonSword> {
public:
    static constexpr int kPoolSize = 4;
    static constexpr float kBladeWidth = 210;  ///< Drawn beyond its length.
    static constexpr float kBladeHeight = 56;
    static constexpr float kGrowth = 20;   ///< Pixels a tick.
    static constexpr float kHeldOut = 30;  ///< Ticks that the full blade holds before it draws back.
    /// Ticks of guard left, at most which a player struck counts as unguarded and sends the blade back.
    static constexpr float kGuardHeld = 15;

    HXObjectState state = &SupermoonSword::State_Idle;
    Vec2 targetPosition;
    Ref<SpriteRenderer> sprite;
    Ref<SpriteRenderer> warning;
    HXHitBox hbAttack;
    float initTop = 0;
    bool moved = false;
    bool aimed = false;
    bool fired = false;
    Ref<HXBaseObject> target;
    float timer = 0;
    float ghostTimer = 0;
    std::string faction = "Earth";
    float maxTime = 1000;
    /// Of the floor under her, where its sign lies on the stretch that its blade comes down through.
    std::optional<float> floorY;
    Asset<AudioClip> sfxSword;

    static void Describe(Description<SupermoonSword>& type);
    void CheckContent(const Node& where) const override;

    void Begin() override;
    void ObjectCreated() override;
    void Tick() override;

    void SetSwordLength(float length);
    void Move();
    void Aim();
    void Finish();
    void Ghost();
    void Ghost2();

    void State_Idle() {}
    void State_Moving();
    void State_StartAiming();
    void State_Aiming();
    void State_Swording();
    void State_HeldOut();
    void State_Unswording();

private:
    void MakeGhost(float grow);
    void HitPlayers();
    void SignTheAim();

    Ref<Warning> aimSign;  ///< Where the blade will come through.
    float heldFor = 0;     ///< Ticks, of the full blade.
};

}  // namespace headlong
