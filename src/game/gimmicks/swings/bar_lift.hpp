#pragma once

#include <algorithm>

#include "engine/base/asset.hpp"
#include "game/gimmicks/riders.hpp"
#include "game/runtime/collision/hx_hit_box.hpp"
#include "game/runtime/stage_object.hpp"

namespace headlong {

class AudioClip;
class AudioSource;
class Collider;
class HXChildSprite;
class HXPlayer;

/// A carriage on a straight track with a bar beneath it. A player who catches the bar rides it to the end of
/// the track; let go, the carriage rolls back to its start.
///
/// The weight mode (`useOldPhysics`) runs while something weighs on it: a player hanging from the bar in its
/// own hanging state, or standing on the carriage. The swing mode holds its rider in the ball, tilts with its
/// speed and swings like a pendulum at the end, and a jump throws the rider off with the carriage's speed and
/// the swing's.
class BarLift final : public StageObject<BarLift> {
public:
    static constexpr int kTickOrder = TickOrder::kGimmicks;
    static constexpr float kHangDepth = 40;   ///< From the bar's top down to the rider's middle.
    static constexpr float kCatchDepth = 32;  ///< A falling player is caught this far below the bar's top.
    static constexpr float kEdgeWidth = 20;
    static constexpr float kDismountTicks = 20;

    bool useOldPhysics = false;
    Ref<HXChildSprite> wheel;
    Vec2 endPoint;  ///< From the start.
    float liftSpeed =
        0;  ///< Weight mode: of the track per tick. Swing mode: thousandths of a pixel per tick.
    float accelerationModifier = 1;
    float weightCheckDelay = 1;  ///< Ticks that a weight keeps acting after it went.
    HXHitBox barDimensions;
    HXHitBox barEdgeLeft;
    HXHitBox barEdgeRight;
    bool allowSliding = false;
    Asset<AudioClip> sfxBarOn;   ///< While weighed.
    Asset<AudioClip> sfxBarOff;  ///< While rolling back.
    Ref<AudioSource> audioChannel;

    Vec2 startPoint;
    HXActivationMode originalActivationMode = XY_RANGE;
    Ref<HXPlayer> targetPlayer;  ///< Weight mode: who hangs from the bar.
    RideHold ride;               ///< Swing mode: who rides in the ball.
    float accel = 0;
    float currentPos = 0;  ///< From 0 at the start to 1 at the end.
    Vec2 relativeSpeed;
    float weightTimer = 0;
    bool sound = false;
    float angleSpeed = 0;
    bool swinging = false;
    float dismountTimer = 0;
    float distance = 0;
    float distanceTravelled = 0;
    Ref<Collider> colliderPlatform;
    HXHitBox hbSolid;

    static void Describe(Description<BarLift>& type);

    void Begin() override;
    void Tick() override;

    void Action_Dismount(Vec2 vel);

private:
    void Mode_RG();
    void Mode_DV();
    void WeighBar(HXPlayer& player);
    void KeepWithinEdges(HXPlayer& player) const;
    void CarryStander(HXPlayer& player);
    void BlockSolid(HXPlayer& player);
    void TakeRider(HXPlayer& player);
    void HoldRider(HXPlayer& rider, Vec2 displacement);
    bool Catchable(const HXPlayer& player) const;
    void SetSound(bool weighed);
    void BarWeight() { weightTimer = std::max(weightCheckDelay, 1.0f); }
    void TurnWheel();
};

}  // namespace headlong
