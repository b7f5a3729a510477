#pragma once

#include <string>

#include "game/runtime/collision/hx_hit_box.hpp"
#include "game/runtime/stage_object.hpp"

namespace headlong {

class Animator;
class AudioClip;
class HXPlayer;
class Renderer;

/// A ball of light that shrinks on its shooter for half a second, then leaves as a beam that nothing stops.
/// It hurts every player, and enemies of other factions.
class ChargeBeam final : public StageObject<ChargeBeam> {
public:
    static constexpr int kPoolSize = 32;
    static constexpr float kLifeTicks = 200;

    HXObjectState state = &ChargeBeam::State_Default;
    std::string faction;
    float speed = 0;  ///< Pixels per tick.
    HXHitBox hbTouch;
    float chargeTime = 1;  ///< Runs down to 0 while it charges, and back up to 1 while it extends.
    float explodeTimer = kLifeTicks;

    Ref<Object> parentObject;  ///< What it sits on while it charges.
    Vec2 parentOffset;
    bool showLaser = false;
    Ref<Object> chargeLaser;
    bool noWarning = false;
    bool alwaysActiveOnTrigger = false;
    /// The large beam, which outlives its shooter but not its time in view. Kept from use to use.
    bool ruvedEzuraveMode = false;

    Asset<AudioClip> sfxBeam;
    Ref<Animator> animator;

    static void Describe(Description<ChargeBeam>& type);

    void Create() override;
    void ObjectCreated() override;
    void Tick() override;

    void State_Default();
    void State_Fire();

private:
    bool HasLostShooter() const;
    void Fire();
    void Warn() const;
    void Hurt(HXPlayer& player) const;

    Ref<Renderer> render;
    float offScreenTimer = 0;
};

}  // namespace headlong
