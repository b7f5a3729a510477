#pragma once

#include "engine/base/asset.hpp"
#include "game/runtime/collision/hx_hit_box.hpp"
#include "game/runtime/stage_object.hpp"

namespace headlong {

class HXPlayer;
class Sprite;
class SpriteRenderer;

/// A curving stream of boost bands across the sky. A hero who touches it is driven along it at its boost
/// speed and drawn onto its middle line; a pattern runs along the bands the way it drives.
class GBBoosterTrail final : public StageObject<GBBoosterTrail> {
public:
    static constexpr int kTickOrder = TickOrder::kGimmicks;
    static constexpr int kTestedEvery = 4;        ///< Only every fourth band has a touch box.
    static constexpr float kSegmentHeight = 160;  ///< Pixels across a band's picture at scale 1.

    Ref<Object> pfSegment;  ///< One band.
    Array<Asset<Sprite>> frames;
    float animSpeed = 4;  ///< Ticks per step of the pattern.
    int totalSegments = 0;
    float segmentDistance = 20;  ///< Pixels between bands.
    float segmentLength = 160;   ///< Pixels across the trail.
    float tilt = 0;              ///< Degrees of turn from one band to the next.
    float boostPower = 15;       ///< Pixels per tick that the trail drives toward.
    Array<Ref<SpriteRenderer>> segments;
    HXHitBox hbTouch;  ///< Rebuilt round each tested band.
    float animTimer = 0;
    int frameOffset = 0;

    static void Describe(Description<GBBoosterTrail>& type);
    void CheckContent(const Node& where) const override;

    void ResetStaticVars() override { classID = -1; }
    void Begin() override;
    void Tick() override;

    /// Lays the bands out from the trail's position, each step following the band it leaves.
    void BuildSegments();
    /// Degrees of band `i`'s direction.
    float SegmentAngle(int i) const { return angle + tilt * static_cast<float>(i); }

private:
    void StepPattern();
    void Boost(HXPlayer& player);
};

}  // namespace headlong
