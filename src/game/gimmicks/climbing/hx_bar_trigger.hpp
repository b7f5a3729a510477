#pragma once

#include "engine/base/asset.hpp"
#include "game/runtime/collision/hx_hit_box.hpp"
#include "game/runtime/stage_object.hpp"

namespace headlong {

class AudioClip;
class HXPlayer;

/// A bar that a falling player catches and hangs from; on a sliding one it can shimmy between the ends.
class HXBarTrigger final : public StageObject<HXBarTrigger> {
public:
    static constexpr int kTickOrder = TickOrder::kGimmicks;
    static constexpr float kHangDepth = 32;  ///< From the bar down to the hanging player's middle.
    static constexpr float kEdgeWidth = 20;

    HXHitBox barDimensions;  ///< Where a falling player catches it.
    HXHitBox barEdgeLeft;
    HXHitBox barEdgeRight;
    bool allowSliding = false;
    Asset<AudioClip> sfxBar;

    static void Describe(Description<HXBarTrigger>& type);

    void Begin() override;
    void Tick() override;

private:
    void Catch(HXPlayer& player);
    void KeepWithinEdges(HXPlayer& player) const;
};

/// A zone where a player who jumps up into the ceiling fast enough sticks to it and runs along it.
class HXCeilingRunZone final : public StageObject<HXCeilingRunZone> {
public:
    static constexpr int kTickOrder = TickOrder::kGimmicks;

    HXHitBox hbTouch;
    HXDirection cornerDirection = FACING_RIGHT;  ///< The way the run goes.
    Ref<HXPlayer> targetPlayer;                  ///< Whose ground speed is held for a moment.
    float grabTimer = 0;
    float grabVelocity = 0;

    static void Describe(Description<HXCeilingRunZone>& type);

    void Tick() override;

private:
    void StickToCeiling(HXPlayer& player);
};

}  // namespace headlong
