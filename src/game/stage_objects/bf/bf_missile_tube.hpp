#pragma once

#include "engine/base/array.hpp"
#include "engine/base/asset.hpp"
#include "game/runtime/collision/hx_hit_box.hpp"
#include "game/runtime/stage_object.hpp"

namespace headlong {

class AudioClip;
class HXPlayer;
class Material;
class SmokeTrail;
class SpriteRenderer;

/// A missile from a fortress's launch tube: it leaves on an arc, drops its nose cone as it turns to its
/// target, and flies on under power, steering only while the target stays within its gimbals. It blows up on
/// the hero it was fired at, or harmlessly on terrain or at the end of its life.
class VLSMissile final : public StageObject<VLSMissile> {
public:
    static constexpr int kPoolSize = 32;
    static constexpr float kOutOfTheTube = 72;  ///< Pixels from its start, past which terrain and age end it.
    static constexpr float kUnmasked = 59;      ///< Pixels, past which it is drawn whole.
    static constexpr float kTerrainRadius = 16;
    static constexpr float kBoostCone = 5;       ///< Degrees from its nose within which it boosts at once.
    static constexpr float kWingSwing = 6;       ///< Degrees a tick, as the wings fold out.
    static constexpr float kTrackDelay = -0.5f;  ///< Seconds before it turns.

    HXObjectState state;
    Vec2 vel;  ///< Pixels per tick, on the arc.
    Ref<Object> thrusterMain;
    Ref<Object> thrusterTurnLeft;
    Ref<Object> thrusterTurnRight;
    Ref<Object> thrusterDetachHead;
    Ref<Object> wingLeft;
    Ref<Object> wingRight;
    Ref<Object> head;
    float lifeTimeMax = 0;  ///< Ticks, once out of the tube.
    Vec3 headInit;
    float initialLaunchSpeed = 5;    ///< Pixels per tick.
    float gravity = -2.5f;           ///< Pixels per tick per second on the arc; per tick of the falling head.
    float verticalTargetTime = 1;    ///< Seconds of turning, after which it boosts anyway.
    float trackSpeedVertical = 90;   ///< Degrees per second, on the arc.
    float trackTimer = kTrackDelay;  ///< Seconds.
    float lifeTimer = 0;             ///< Ticks.
    float maxSpeed = 25;             ///< Pixels per second, as its speed is.
    float acceleration = 25;
    float headGimbalLimit = 30;    ///< Degrees from its nose within which it steers under power.
    float trackSpeedBooster = 30;  ///< Degrees per second.
    float speed = 0;
    Ref<HXBaseObject> target;
    float launchedDistance = 0;  ///< The farthest it has been from `initPos`.
    Vec2 initPos;
    Ref<SmokeTrail> t;
    HXHitBox hbTouch;
    Asset<AudioClip> sfxBigExplode;
    Asset<AudioClip> sfxSmallExplode;
    Array<Ref<SpriteRenderer>> sprites;
    Asset<Material> matMask;  ///< Shows only out of the tube's mouth.
    Asset<Material> matNormal;

    static void Describe(Description<VLSMissile>& type);
    void CheckContent(const Node& where) const override;

    void ResetStaticVars() override { classID = -1; }
    void Begin() override;
    void ObjectCreated() override { Setup(); }
    void OnDeactivation() override;
    void Tick() override;

    void State_Launch();
    void State_Boost();

    /// Readies a missile from the pool for launch.
    void Setup();
    /// A big blast where it is, which hurts unless `nodamage`, and back to the pool.
    void Explode(bool nodamage);
    /// Whether `target` lies strictly within `degrees` of its nose.
    bool CheckViewCone(const HXBaseObject& aim, float degrees) const;

    Vec2 Up() const;

private:
    void TurnToward(float degreesPerSecond);
    void Boost();
    void SetMaterial(const Asset<Material>& material);
};

/// A launcher set into a fortress's floor or walls: a hero who lingers near it for a second in all makes it
/// vent smoke, swing its lid open and fire a missile at them, announced on the screen's edge.
class BFMissileTube final : public StageObject<BFMissileTube> {
public:
    static constexpr float kLingerSeconds = 1;
    static constexpr float kOpenSeconds = 0.5f;
    static constexpr float kClosingSpeed = 3;  ///< Degrees a tick.
    static constexpr float kOpeningSpeed = 6;
    static constexpr float kOpen = -135;       ///< Degrees of the lid.
    static constexpr float kLaunchFrom = 200;  ///< Of the lid's angle between which the missile leaves.
    static constexpr float kLaunchTo = 275;
    static constexpr float kMissileClear = 64;  ///< Pixels out, at which the tube is done with its missile.
    static constexpr float kTargetRange = 1000;
    static constexpr float kSmokeSpeed = 5;
    static constexpr float kScreenMargin = 64;

    bool smoking = false;
    HXObjectState state;
    Ref<Object> launchPos;
    Array<Ref<Object>> exhaust;
    Array<Ref<SmokeTrail>> trails;
    Ref<Object> lid;
    float timer = 0;  ///< Seconds.
    Ref<VLSMissile> currentMissile;
    Ref<HXPlayer> targetPlayer;
    float targetPlayerRadius = 256;
    Asset<AudioClip> sfxLaunch;

    static void Describe(Description<BFMissileTube>& type);
    void CheckContent(const Node& where) const override;

    void ResetStaticVars() override { classID = -1; }
    void Begin() override;
    void Tick() override;

    void State_Idle();
    void State_Smoking();
    void State_Open();

private:
    void Vent();
    void Launch();
    void TurnLid(float toward, float speed);
};

}  // namespace headlong
