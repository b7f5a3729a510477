#pragma once

#include "engine/base/asset.hpp"
#include "engine/math/vector.hpp"
#include "game/gimmicks/riders.hpp"
#include "game/runtime/collision/hx_hit_box.hpp"
#include "game/runtime/stage_object.hpp"

namespace headlong {

class AudioClip;

/// The mouth of a harbour pipe between two quays. A hero who touches it is rolled up and shot through the
/// pipe, level, to its far end `travelDistance` away, and popped out of the top there in a trail of smoke.
class SGEscapeHatch final : public StageObject<SGEscapeHatch> {
public:
    static constexpr int kTickOrder = TickOrder::kGimmicks;
    static constexpr float kExitDrop = -18;   ///< Pixels per tick, straight down out of the far end.
    static constexpr float kTrailTicks = 10;  ///< Of smoke after an exit, in which it takes nobody.
    static constexpr float kPuffsApart = 3;   ///< Ticks between the trail's puffs.

    HXObjectState state;
    HXHitBox hbPipeEntry;
    float travelDistance = 0;  ///< Pixels from the hatch to the far end; below 0 for a pipe to the left.
    float travelSpeed = 30;    ///< Pixels per tick through the pipe, either way.
    Asset<AudioClip> sfxEntry;
    Asset<AudioClip> sfxExit;  ///< A tick after the exit.
    Vec2 particleSpawn;
    Vec2 particleVelocity{0, 15};  ///< The trail's way, and its spacing, in pixels per tick.
    float particleTimer = 99;      ///< Ticks since the exit.

    static void Describe(Description<SGEscapeHatch>& type);
    void CheckContent(const Node& where) const override;

    void ResetStaticVars() override { classID = -1; }
    void Begin() override;
    void Tick() override;

    void State_Default();
    void State_TravelStraight();
    void State_ExitStraight();

    /// Where the pipe lets its rider out.
    float ExitX() const { return position.x + travelDistance; }

private:
    void BlowTrail();
    bool Arrived(float x) const;

    RideHold hold;
};

}  // namespace headlong
