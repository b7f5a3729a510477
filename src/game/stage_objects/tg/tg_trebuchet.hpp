#pragma once

#include "engine/base/asset.hpp"
#include "engine/math/vector.hpp"
#include "game/gimmicks/riders.hpp"
#include "game/player/bot_hints.hpp"
#include "game/runtime/collision/hx_hit_box.hpp"
#include "game/runtime/stage_object.hpp"

namespace headlong {

class AudioClip;

/// A throwing arm on a pivot, a bar at its low end and a counterweight at the other. A hero who touches the
/// bar while the arm rests hangs from it; the arm dips, swings up over the pivot and flings the hero forward
/// at the top, then swings back down to rest.
class TGTrebuchet final : public StageObject<TGTrebuchet>, public BotHints {
public:
    static constexpr int kTickOrder = TickOrder::kGimmicks;
    static constexpr float kHangLength = 72;  ///< Pixels from the bar's pivot to the rider.
    static constexpr float kReturnSpeed = 1;  ///< Degrees per tick, the most, swinging back to rest.
    static constexpr float kWaitTicks = 2;    ///< At the top, before it swings back.

    HXObjectState state;
    Ref<Object> pfArm;      ///< A template: one segment of the arm.
    Ref<Object> pfHangbar;  ///< A template: the bar.
    Ref<Object> pfBlock;    ///< A template: the counterweight.
    HXHitBox hbBar;         ///< Made at start-up round where the bar rests.
    Vec2 hbOffset;          ///< From the bar's end at rest to the middle of the catch box.
    Vec2 hbMinBounds;       ///< The catch box's lower left, about that middle.
    Vec2 hbMaxBounds;       ///< Its upper right.
    Vec2 armPos;            ///< The pivot, from the object.
    int armLength = 4;      ///< Segments.
    float segmentHeight = 48;
    float armOffset = 0;    ///< Pixels by which the arm's middle lies towards the bar from the pivot.
    float minAngle = -45;   ///< Degrees, at rest.
    float maxAngle = 45;    ///< Degrees, where it throws.
    float LaunchVel = 180;  ///< Degrees per tick per tick, of the swing up.
    float dipSpeed = 2;     ///< Degrees per tick, down, as it catches.
    float waitTime = 0;
    Vec2 flingVelocity;  ///< Its x goes the way that it throws.
    Asset<AudioClip> sfxGrab, sfxFling;

    Ref<Object> arm, block, bar;
    float barAngle = 0;  ///< Degrees.
    float aVel = 15;     ///< Degrees per tick.
    int dirX = 1;        ///< -1 when it throws to the right.

    static void Describe(Description<TGTrebuchet>& type);
    void CheckContent(const Node& where) const override;

    void ResetStaticVars() override { classID = -1; }
    void Begin() override;
    void Tick() override;

    void State_Default();
    void State_YEET();
    void State_Wait();
    void UpdateAngles(bool firing);

    HXPlayer* TargetPlayer() { return hold.Rider(); }
    RideHint RideFor(const HXPlayer& hero, int heldTicks) override;

    /// Ticks from a catch to the throw, as the swing's values stand.
    int TicksToThrow() const;

private:
    bool Reached(float angle) const { return angle + 90 >= maxAngle + 90; }
    void CatchTouching();
    void Throw(HXPlayer& rider);

    RideHold hold;
};

}  // namespace headlong
