#pragma once

#include "engine/math/vector.hpp"
#include "game/runtime/stage_object.hpp"

namespace headlong {

class BoxCollider;
class HXPlayer;

/// A raft afloat on the river, which tips under a hero who stands off its middle and drifts towards its
/// low side, along a stretch of the river; with nobody on it, it levels out and comes to rest.
class TGTiltRaft final : public StageObject<TGTiltRaft> {
public:
    static constexpr int kTickOrder = TickOrder::kGimmicks;

    float maxAngle = 15;       ///< Degrees, either way.
    float tiltRate = 5;        ///< Per second.
    float moveDistance = 512;  ///< Pixels from where it is placed, negative to the left.
    float startOffset = 0;     ///< Pixels along the stretch, where it starts.
    float moveSpeed = 5;       ///< Pixels per tick, at full tilt.
    float deadZone = 0.1f;  ///< Of half its width, either way of the middle, where a rider does not tip it.

    Ref<BoxCollider> col;
    float platWidth = 0;  ///< Half the deck's width.
    Ref<HXPlayer> targetPlayer;
    Ref<Object> playerProxy;
    float moveSpeedPercentage = 0;
    float startX = 0;

    static void Describe(Description<TGTiltRaft>& type);
    void CheckContent(const Node& where) const override;

    void ResetStaticVars() override { classID = -1; }
    void Begin() override;
    void Tick() override;

    /// The last hero, in the order of the list, who stands on its deck.
    HXPlayer* GetPlayerTouchingThis();
    /// Degrees, counter-clockwise: its left side down.
    float Tilt() const;

private:
    float EasedToLevel(float tilt) const;
};

}  // namespace headlong
