#pragma once

#include "engine/base/asset.hpp"
#include "game/runtime/collision/hx_hit_box.hpp"
#include "game/runtime/stage_object.hpp"

namespace headlong {

class AudioClip;
class Collider;
class HXBreakable;
class WireTree;

/// A standing trunk that topples over into a bridge: when a player walks into it, when the rolling ball
/// strikes it, or, held up by a breakable block, once that block is gone: it drops, then topples.
class FallingLog final : public StageObject<FallingLog> {
public:
    static constexpr int kTickOrder = TickOrder::kGimmicks;

    HXObjectState state;
    bool scriptedFallOnly = false;  ///< Only the rolling ball fells it.
    Ref<WireTree> parentTree;       ///< Knocked down with it.
    HXHitBox hbTouch;
    float fallSpeed = 0.0375f;  ///< Degrees per tick per tick.
    float endAngle = 0;
    Asset<AudioClip> sfxFall;
    Asset<AudioClip> sfxSlam;
    float rotationSpeed = 0;  ///< Degrees per tick; while it drops, pixels per tick.
    bool treeMode = false;
    Ref<HXBreakable> parentBreakable;
    float fallDistance = 0;  ///< Of the drop; negative is down.

    static void Describe(Description<FallingLog>& type);

    void Begin() override;
    void Tick() override;

    void State_Default();
    void State_TreeHit();
    void State_Fall();
    void State_Ground() {}

private:
    /// Whether a heavy thing that rolls, whose box is `box`, has just felled it.
    bool StruckBy(const HXBaseObject& striker, const HXHitBox& box);
    void ShrinkToWalkway(float offsetY);
    void StartFall();
    bool NearView() const;

    Ref<Collider> colliderSeesaw;
    float startY = 0;
};

}  // namespace headlong
