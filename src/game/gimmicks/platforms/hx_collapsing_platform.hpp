#pragma once

#include "engine/base/array.hpp"
#include "engine/base/asset.hpp"
#include "game/runtime/collision/hx_hit_box.hpp"
#include "game/runtime/stage_object.hpp"

namespace headlong {

class AudioClip;
class Collider;

/// A platform of pieces that, once touched, drop away one after another in puffs of smoke, and that is built
/// again while out of view.
class HXCollapsingPlatform final : public StageObject<HXCollapsingPlatform> {
public:
    static constexpr int kTickOrder = TickOrder::kGimmicks;
    static constexpr float kFallAcceleration = 0.4f;  ///< Pixels per tick per tick.
    static constexpr float kMaxFallSpeed = 30;        ///< Pixels per tick.
    static constexpr float kRespawnViewInset = 40;    ///< Pixels taken off its activation range.

    HXObjectState state = &HXCollapsingPlatform::State_Default;
    HXHitBox hbTouch;
    bool collapseAtStart = false;
    Array<Ref<Object>> segments;      ///< In the order they fall.
    float segmentFallTime = 3;        ///< Ticks between two pieces.
    float segmentFallDistance = 600;  ///< Pixels below which a piece is gone.
    int collisionDisablePoint = 5;    ///< Pieces fallen when the platform's own collider goes.
    bool respawnEnabled = true;
    Asset<AudioClip> sfxCollapse;
    Array<float> segmentStartPosition;
    Array<float> segmentSpeed;
    Ref<Collider> colliderPlatform;
    Array<Ref<Collider>> colliderSegment;
    int currentSegment = 0;
    float collapseTimer = 0;

    static void Describe(Description<HXCollapsingPlatform>& type);

    void Begin() override;
    void Tick() override;
    void ResetStaticVars() override { classID = -1; }

    void State_Default();
    void State_Collapse();

private:
    void Collapse();
    void DropSegments();
    bool OutOfView() const;
    void Rebuild();
};

}  // namespace headlong
