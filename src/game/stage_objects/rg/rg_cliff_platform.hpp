#pragma once

#include "engine/base/array.hpp"
#include "engine/base/asset.hpp"
#include "engine/math/vector.hpp"
#include "game/runtime/collision/hx_hit_box.hpp"
#include "game/runtime/stage_object.hpp"

namespace headlong {

class AudioClip;
class Collider;
class HXChildSprite;

/// One of a chained pair of ledges that climb a cliff by leapfrogging: a hero on the higher one swings the
/// lower one up over it in a half circle, up to a height limit.
class RGCliffPlatform final : public StageObject<RGCliffPlatform> {
public:
    static constexpr int kTickOrder = TickOrder::kGimmicks;
    static constexpr float kRespawnMargin = 40;  ///< Pixels inside its activation area.

    HXObjectState state;
    Ref<RGCliffPlatform> partner;
    Array<Ref<HXChildSprite>> segments;  ///< The chain to the partner; copied at start-up.
    float maxHeight = 0;                 ///< Above its start, where it stops lifting its partner.
    float acceleration = 0;              ///< Degrees per tick per tick.
    bool respawnEnabled = false;         ///< Once out of view, the pair goes back to where it started.
    Asset<AudioClip> sfxMove;
    Asset<AudioClip> sfxCliff;
    float travelDistance = 0;  ///< From one of the pair to the other.
    bool readyToReset = false;
    HXHitBox hbSolid;
    float moveTimer = 0;     ///< Degrees, 0 .. 180.
    float currentSpeed = 0;  ///< Degrees per tick.
    Vec2 start;

    static void Describe(Description<RGCliffPlatform>& type);
    void CheckContent(const Node& where) const override;

    void ResetStaticVars() override { classID = -1; }
    void Begin() override;
    void Tick() override;

    void State_Default();
    void State_Moving();

    /// Carries riders by the opposite of `platformDelta` (old position less new), sets the partner going
    /// and pushes heroes out of its solid box.
    void PlatformCollision(Vec2 platformDelta);

    void ResetToStart();
    bool Swinging() const { return state == &RGCliffPlatform::State_Moving; }

private:
    void LayChain();
    void Respawn();
    void Land();

    Ref<Collider> colliderPlatform;
};

}  // namespace headlong
