#pragma once

#include "engine/base/enum.hpp"
#include "game/player/player_seams.hpp"
#include "game/runtime/collision/hx_hit_box.hpp"
#include "game/runtime/stage_object.hpp"

namespace headlong {

class AudioClip;
class Collider;
class HXBarTrigger;

enum class HXPlatformTypes {
    LINEAR,       ///< Back and forth along a line, slowing at the ends.
    CIRCULAR,     ///< Round an ellipse.
    PENDULUM,     ///< Swinging under its pivot.
    LINEAR_HARD,  ///< Back and forth at one speed, turning sharply.
    BOUNCE,       ///< Up and down under its own gravity, while somebody stands on it.
};
DESCRIBE_ENUM(HXPlatformTypes, LINEAR, CIRCULAR, PENDULUM, LINEAR_HARD, BOUNCE)

/// A platform that moves round a fixed pivot and carries whoever rides it or hangs from its bar. Tagged
/// "Terrain Solid", it also pushes players out of its box from every side.
class HXMovingPlatform final : public StageObject<HXMovingPlatform>, public UnsafeGround {
public:
    static constexpr int kTickOrder = TickOrder::kGimmicks;

    HXPlatformTypes platformType = HXPlatformTypes::LINEAR;
    float amplitudeX = 0;  ///< Pixels from the pivot.
    float amplitudeY = 0;
    float platformSpeed = 1;  ///< Degrees of phase per tick; negative runs the path backwards.
    float angleOffset = 0;
    bool weightActivated = false;  ///< The phase moves only while somebody is on it.
    float weightDelay = 2;         ///< Ticks that a weight stays taken, at least.
    float bounceSpeed = 0;         ///< Pixels per tick upwards, from a limit while weighted.
    float bounceGravity = 0;       ///< Pixels per tick per tick.
    Asset<AudioClip> sfxWeight;
    bool globalSync = true;  ///< In step with every other platform of the stage.
    float maxYOffset = 9999, minYOffset = -9999, maxXOffset = 9999, minXOffset = -9999;
    Ref<Object> waterFloat;  ///< A water line that lifts the pivot.

    bool pivotReceived = false;
    Vec2 pivotPos;
    float platformAngle = 0;  ///< The phase, in degrees.
    float weightTimer = 0;
    float genericTimer = 0;  ///< The phase of a weighted platform, from 180 at rest to 0.
    bool playerWeight = false;
    HXHitBox hbSolid;
    float localTimer = 0;
    bool paused = false;  ///< A holder moved it this frame: it keeps its phase and carries nobody.

    static void Describe(Description<HXMovingPlatform>& type);

    void Begin() override;
    void Tick() override;

    void SetPivot(Vec2 pos) { pivotPos = pos; }
    /// Whether a rider standing on `ground` rides with it.
    bool Carries(const Ref<Collider>& ground) const;

private:
    void AdvancePhase(Vec2 old);
    Vec2 PathPosition() const;
    void CarryRiders(Vec2 displacement);
    /// Whether it carries `rider` this frame.
    void Weigh(HXBaseObject& rider, bool rides, Vec2 displacement);

    Ref<Collider> colliderPlatform;
    Ref<HXBarTrigger> bar;  ///< Whoever hangs from it rides too.
};

}  // namespace headlong
