#pragma once

#include "engine/base/asset.hpp"
#include "engine/math/vector.hpp"
#include "game/gimmicks/riders.hpp"
#include "game/runtime/collision/hx_hit_box.hpp"
#include "game/runtime/stage_object.hpp"

namespace headlong {

class AudioClip;
class Sprite;

/// A great bubble that bobs over the lake. It takes in a hero who touches it, rolled up, and floats them up
/// until it reaches its height, they jump or strike, or they touch ground or a ceiling; then it bursts and
/// lets them go upward, and grows back at its place. The mech bursts it by touching it.
class NLRisingBubble final : public StageObject<NLRisingBubble> {
public:
    static constexpr int kTickOrder = TickOrder::kGimmicks;
    static constexpr float kRegrowAfter = 30;  ///< Ticks after a burst.
    static constexpr float kMechPause = 300;   ///< More ticks, after a burst by the mech.

    HXObjectState state;
    HXHitBox hbTouch;              ///< What takes a hero in.
    float accel = 0;               ///< Pixels a tick, each tick, as it rises.
    float maxSpeed = 0;            ///< Pixels a tick.
    float maxHeight = 0;           ///< Over its place, where it bursts.
    Asset<Sprite> particleSprite;  ///< Of the little bubbles of its burst.
    Asset<AudioClip> sfxStart;
    Asset<AudioClip> sfxBurst;

    Vec2 start;
    float animTimer = 0;  ///< Ticks since it burst.
    Vec2 playerOffset;    ///< Of the rider from its middle.

    static void Describe(Description<NLRisingBubble>& type);
    void CheckContent(const Node& where) const override;

    void ResetStaticVars() override { classID = -1; }
    void Begin() override;
    void Tick() override;

    void State_Default();
    void State_Rise();
    void State_Burst();

    /// Pops it, in a ring of little bubbles, and frees whoever it holds.
    void Burst();
    /// The hero it carries, if any.
    HXPlayer* Rider() { return hold.Rider(); }

private:
    void TakeIn(HXPlayer& player);
    void Float();
    bool RideIsOver(HXPlayer& rider) const;

    RideHold hold;
};

}  // namespace headlong
