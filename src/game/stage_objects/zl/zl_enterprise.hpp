#pragma once

#include "engine/base/asset.hpp"
#include "engine/base/enum.hpp"
#include "engine/math/vector.hpp"
#include "game/gimmicks/riders.hpp"
#include "game/player/bot_hints.hpp"
#include "game/runtime/collision/hx_hit_box.hpp"
#include "game/runtime/hx_object_state.hpp"
#include "game/runtime/stage_object.hpp"

namespace headlong {

class AudioClip;

enum class ZLEnterpriseType { CIRCULAR, PENDULUM };
DESCRIBE_ENUM(ZLEnterpriseType, CIRCULAR, PENDULUM)

/// The wheel arm: an arm that turns round its hub, or swings to and fro, with a seat at its end. A hero
/// who touches the seat is carried curled up until jump or attack fires them outward along the arm, with
/// a bang and a trail of smoke.
class ZLEnterprise final : public StageObject<ZLEnterprise>, public BotHints {
public:
    static constexpr int kTickOrder = TickOrder::kGimmicks;
    static constexpr float kArmLength = 200;    ///< From the hub to the seat.
    static constexpr float kSwing = 15;         ///< Degrees either way of a swinging arm.
    static constexpr float kRecatchTicks = 10;  ///< After a launch, before the seat catches again.
    static constexpr int kPuffs = 5;

    HXObjectState state = &ZLEnterprise::State_Default;
    ZLEnterpriseType type = ZLEnterpriseType::CIRCULAR;
    float rotationSpeed = 1;  ///< Degrees per tick, of the arm or of the swing's phase.
    HXHitBox hbTouch;         ///< The seat, at the arm's end.
    float launchSpeed = 16;   ///< Pixels per tick.
    Asset<AudioClip> sfxCannon;
    float cooldown = 0;  ///< Ticks.
    Vec2 smokeSpawnpoint;
    Vec2 smokeOffset;  ///< Between two puffs.
    float smokeTimer = 0;
    int smokeCount = 0;     ///< Puffs still to come.
    float startAngle = 0;   ///< The middle of the swing, as placed.
    float angleOffset = 0;  ///< Phase of the swing, degrees.

    static void Describe(Description<ZLEnterprise>& type);
    void CheckContent(const Node& where) const override;

    void Begin() override;
    void Tick() override;

    void State_Default();
    void State_Occupied();

    HXPlayer* TargetPlayer() { return hold.Rider(); }

    RideHint RideFor(const HXPlayer& hero, int heldTicks) override;

private:
    void TurnArm();
    void Launch(HXPlayer& rider);
    void TrailSmoke();

    RideHold hold;
};

}  // namespace headlong
