#pragma once

#include "engine/base/asset.hpp"
#include "game/gimmicks/riders.hpp"
#include "game/runtime/collision/hx_hit_box.hpp"
#include "game/runtime/stage_object.hpp"
#include "game/runtime/terrain/plane_layer_ids.hpp"

namespace headlong {

class AudioClip;

/// A barrel on the airship that swallows a player who touches it, swings round to its aim and fires the
/// player out as a boosting ball, trailing smoke, onto another plane of the stage. Then it swings back.
class ASPlayerCannon final : public StageObject<ASPlayerCannon> {
public:
    static constexpr int kTickOrder = TickOrder::kGimmicks;

    HXHitBox hbTouch;
    float targetAngle = 90;  ///< Degrees of the shot.
    PlaneLayerIDs targetLayer = PlaneLayerIDs::FG_PLANE_A;
    float turnSpeed = 2;     ///< Degrees per tick.
    float launchSpeed = 16;  ///< Pixels per tick.
    float duration = 40;     ///< Ticks of the boost.
    Asset<AudioClip> sfxRotate;
    Asset<AudioClip> sfxCannonFire;

    Ref<HXPlayer> targetPlayer;  ///< Being turned, or boosted.
    float boostTimer = 0;        ///< Ticks.
    float startAngle = 0;        ///< Degrees at rest.
    float smokeTimer = 0;
    Vec2 targetVelocity;
    HXObjectState state = &ASPlayerCannon::State_Default;

    static void Describe(Description<ASPlayerCannon>& type);
    void CheckContent(const Node& where) const override;

    void Begin() override;
    void ResetStaticVars() override { classID = -1; }
    void Tick() override;

    void State_Default();
    void State_Fire();

private:
    void Catch(HXPlayer& player);
    void Push(HXPlayer& player);
    void Fire();
    void TurnBack();

    RideHold hold;  ///< The player inside while it turns.
};

}  // namespace headlong
