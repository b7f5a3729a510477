#pragma once

#include "engine/base/array.hpp"
#include "engine/base/asset.hpp"
#include "game/gimmicks/riders.hpp"
#include "game/runtime/collision/hx_hit_box.hpp"
#include "game/runtime/hx_object_state.hpp"
#include "game/runtime/stage_object.hpp"

namespace headlong {

class AudioClip;

/// A band stretched between two points. A player who drops onto it sinks in, curled up, and is thrown back
/// out along the band's normal as fast as it came.
class AngledTrampoline final : public StageObject<AngledTrampoline> {
public:
    static constexpr int kTickOrder = TickOrder::kGimmicks;

    Ref<Object> objSegment;  ///< A template: one piece of the band.
    float segmentWidth = 32;
    float segmentHeight = 32;
    float maxPullDistance = 0;  ///< The deepest it stretches.
    float pullDistance = 0;
    float pullSpeed = 0;
    float elasticity = 5;      ///< Pixels per tick per tick that it pulls back by.
    bool hitFromAbove = true;  ///< It catches from above; else from below.
    Vec2 point1;               ///< The right end.
    Vec2 point2;               ///< The left end.
    float safeDistanceFromEdge = 32;
    HXHitBox hbBar;
    float dismountTimer = 0;
    float launchMagnitude = 0;
    float minLaunchSpeed = 5;
    Asset<AudioClip> sfxGrab;

    static void Describe(Description<AngledTrampoline>& type);

    void Begin() override;
    void Tick() override;

    void State_Default();

    float getNormalAngle() const;
    static Vec2 NearestPointOnLine(Vec2 linePnt, Vec2 lineDir, Vec2 pnt);
    void UpdatePositions();
    void SetPlayerPosition();
    void Action_Fire();

    HXPlayer* TargetPlayer() { return hold.Rider(); }

private:
    bool IsOnCatchingSide(const HXPlayer& player) const;
    void Catch(HXPlayer& player);
    Vec2 Stretch() const;

    HXObjectState state;
    RideHold hold;
    Array<Ref<Object>> segments;
    Array<Vec2> initialSegPos;
    Array<float> segOffset;
};

}  // namespace headlong
