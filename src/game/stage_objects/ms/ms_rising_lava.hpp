#pragma once

#include "engine/base/asset.hpp"
#include "game/runtime/collision/hx_hit_box.hpp"
#include "game/runtime/stage_object.hpp"

namespace headlong {

class AnimatorController;
class AudioClip;
class BossWeakpoint;
class BoxCollider;

/// A lava pool under a climb. When a hero comes near it rises with the ground trembling, erupts (its column
/// bubbles, shoots up spitting fireballs to both sides, and burns whoever touches it), falls back and sinks,
/// to wait for the next hero.
class MSRisingLava final : public StageObject<MSRisingLava> {
public:
    static constexpr int kTickOrder = TickOrder::kGimmicks;
    static constexpr float kBubbleTicks = 20;
    static constexpr float kBubbleHeight = 8;     ///< Pixels, at most, while it bubbles.
    static constexpr float kColumnRise = 16;      ///< Pixels per tick.
    static constexpr float kColumnFall = 4;       ///< Pixels per tick.
    static constexpr float kFireballEvery = 4;    ///< Ticks.
    static constexpr float kFewerFireballs = 30;  ///< Ticks before the end, with `fewerFireballs`.
    static constexpr float kFireballSpeed = 12;   ///< Pixels per tick.
    static constexpr float kFireballInset = 16;   ///< Pixels within the pool's edge.
    static constexpr float kRiseShake = 2;
    static constexpr float kFireballShake = 8;
    static constexpr float kBurn = 1;        ///< Petals.
    static constexpr float kTopMargin = 16;  ///< Pixels of `hbTouch` above the pool's box.

    HXObjectState state;
    Asset<AnimatorController> projectileAnimator;  ///< The fireballs' looks.
    Ref<BossWeakpoint> lavaColumn;                 ///< Its block box burns; its faction is the fireballs'.
    HXHitBox hbActivate;           ///< While enabled, it rises only once a hero has entered it.
    HXHitBox hbTouch;              ///< The pool, from its box collider; its top follows the column.
    bool rising = true;            ///< It starts at the bottom; else at the top, first sinking.
    bool deactivateAtEnd = false;  ///< After sinking it never wakes by range again.
    bool once = false;
    bool fewerFireballs = false;
    float riseSpeed = 4;       ///< Pixels per tick.
    float fallSpeed = -3;      ///< Pixels per tick, downward.
    float riseDistance = 256;  ///< Pixels from the bottom to the top.
    float eruptDuration = 60;  ///< Ticks.
    float eruptHeight = 256;   ///< Pixels that the column shoots up.
    float eruptionProjectileOffsetY = 32;
    Asset<AudioClip> sfxErupt;

    float startY = 0;  ///< The top, where it was placed.
    float timer = 0;   ///< Ticks into the eruption.
    float lavaColumnOffset = 0;
    bool activated = false;
    bool done = false;  ///< Its one rise is over, with `once`.

    static void Describe(Description<MSRisingLava>& type);
    void CheckContent(const Node& where) const override;

    void ResetStaticVars() override { classID = -1; }
    void Begin() override;
    void Tick() override;

    void State_Rise();
    void State_Erupt();
    void State_Fall();

private:
    bool Activated();
    void MoveColumn();
    void SpitFireball();
    void Burn();

    Ref<BoxCollider> b;
};

}  // namespace headlong
