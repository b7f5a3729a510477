#pragma once

#include "engine/base/asset.hpp"
#include "game/runtime/collision/hx_hit_box.hpp"
#include "game/runtime/stage_object.hpp"

namespace headlong {

class Animator;
class AudioClip;
class SpriteRenderer;

/// The diagonal beam that Zazivire fires from its eye: half a second of warning, a glint that swells and a
/// line that narrows, then the beam, which burns whoever stands in it until its "Fire" clip ends.
class BKEyeLaser final : public StageObject<BKEyeLaser> {
public:
    static constexpr int kPoolSize = 32;
    static constexpr float kParticleEvery = 0.01f;  ///< Seconds.
    static constexpr float kParticleRadius = 150;   ///< Pixels.
    static constexpr float kStarSpin = 720;         ///< Degrees per second.
    static constexpr float kShake = 30;

    Ref<SpriteRenderer> star;  ///< The glint at the eye.
    Ref<SpriteRenderer> warn1;
    Ref<SpriteRenderer> warn2;  ///< The line that narrows as the shot nears.
    Ref<SpriteRenderer> beam;
    Ref<SpriteRenderer> burst;
    float chargeTime = 0.5f;         ///< Seconds.
    bool animationFinished = false;  ///< Keyed by "Fire": cleared at its start, set at its end.
    HXHitBox hbAttack;      ///< Along the beam; "Fire" switches it on, its top and bottom follow `beamWidth`.
    float beamWidth = 166;  ///< Pixels.
    Asset<AudioClip> sfxFire;

    HXObjectState state = &BKEyeLaser::State_Idle;
    float timer = 0;          ///< Of the charge, 0 to 1.
    float particleTimer = 0;  ///< Seconds.

    static void Describe(Description<BKEyeLaser>& type);
    void CheckContent(const Node& where) const override;

    void Begin() override;
    void ObjectCreated() override;
    void ResetStaticVars() override { classID = -1; }
    void Tick() override;

    /// Starts the charge along `angle`, which the caller has set with `chargeTime`.
    void Activate();
    /// For "Fire".
    void ShakeScreen();

    void State_Idle() {}
    void State_Charging();
    void State_Fire();

private:
    void Reset();
    void ShowAll(bool shown);

    Ref<Animator> anim;
};

}  // namespace headlong
