#pragma once

#include "engine/base/asset.hpp"
#include "engine/math/vector.hpp"
#include "game/runtime/collision/hx_hit_box.hpp"
#include "game/runtime/stage_object.hpp"

namespace headlong {

class AudioClip;
class BoxCollider;

/// A rock spike under a cave roof. A hero passing beneath sets it off (and it may set off its neighbours):
/// it shakes, drops point first, and lands in the lava or on the ground as a bobbing raft to stand on, which
/// may slide along. After a while afloat it sinks, and a new spike grows back down into its place.
class MSStalactite final : public StageObject<MSStalactite> {
public:
    static constexpr int kTickOrder = TickOrder::kGimmicks;
    static constexpr float kChainDelay = 10;       ///< Ticks into a fall before the neighbours go.
    static constexpr float kShakeTicks = 30;       ///< Before it drops.
    static constexpr float kShakeWidth = 4;        ///< Pixels either way.
    static constexpr float kFallGravity = 0.375f;  ///< Pixels per tick per tick.
    static constexpr float kFastestFall = -30;     ///< Pixels per tick.
    static constexpr float kSpikeDamage = 0.5f;    ///< Petals.
    static constexpr float kSlideAcceleration = 0.1f;
    static constexpr float kFastestSlide = 20;     ///< Pixels per tick, along a slope.
    static constexpr float kFastestAirFall = -24;  ///< Pixels per tick, as a raft off a ledge.
    static constexpr float kBobSpeed = 2;          ///< Degrees per tick: a bob every 180 ticks.
    static constexpr float kBobHeight = 8;         ///< Pixels.
    static constexpr float kSinkSpeed = 1;         ///< Pixels per tick.
    static constexpr float kSinkTicks = 100;
    static constexpr float kRegrowHeight = 160;  ///< Pixels above its place, where the new spike starts.
    static constexpr float kRegrowSpeed = 2;     ///< Pixels per tick, down into its place.
    static constexpr float kRegrowTicks = 80;
    static constexpr float kDeepestDrop =
        4000;  ///< Pixels below it, within which it must find somewhere to land.

    HXObjectState state;
    HXHitBox hbActivate;  ///< Heroes in it set it off; neighbours whose boxes meet it go with it.
    HXHitBox hbSpike;     ///< The point, which hurts while it falls.
    bool playerActivation = true;
    bool activateNearbyStalactites = false;
    float floatDuration = 0;  ///< Ticks afloat before it sinks; 0 or less, it floats for good.
    float moveSpeed = 0;      ///< Pixels per tick that it slides at once afloat, signed; 0 stays put.
    float gravity = -0.2f;    ///< Pixels per tick per tick, off a ledge as a raft.
    float slopeGravity = -0.2f;
    Asset<AudioClip> sfxFall;
    Asset<AudioClip> sfxHitGround;

    Vec2 start;                    ///< Where it hangs.
    Vec3 platformOffset;           ///< Of the raft's child, as authored.
    float genericTimer = 0;        ///< Ticks in the current phase.
    float animTimer = 0;           ///< Degrees into the bob.
    Vec2 platformDelta;            ///< The raft's move of this tick, reversed, for its riders.
    bool canMove = false;          ///< No spike still falling lies over it: it may slide.
    bool chainActivation = false;  ///< This fall sets off its neighbours.

    static void Describe(Description<MSStalactite>& type);
    void CheckContent(const Node& where) const override;

    void ResetStaticVars() override { classID = -1; }
    void Begin() override;
    void Tick() override;

    void StartFall();
    void SpikeCheck();
    void PlatformCheck();

    void State_Default();
    void State_Fall();
    void State_Ground();
    void State_Sink();
    void State_Emerge();

    /// The raft's solid box, in a child; off until the first landing.
    const Ref<BoxCollider>& Raft() const { return b; }

private:
    void SetOffNeighbours();
    bool OverlapsAFallingOne() const;
    void Slide();
    Vec2 RaftAt() const;
    void PlaceRaft(Vec2 offset);

    Ref<BoxCollider> b;
};

}  // namespace headlong
