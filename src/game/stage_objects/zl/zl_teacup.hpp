#pragma once

#include "engine/math/vector.hpp"
#include "game/runtime/stage_object.hpp"

namespace headlong {

class Collider;

/// A teacup of the teacup ride: it glides down onto the floor, slides along it to its end, vanishes and
/// starts again from above, carrying whoever stands in it. Several in a row make a steady stream.
class ZLTeacup final : public StageObject<ZLTeacup> {
public:
    static constexpr int kTickOrder = TickOrder::kGimmicks;
    static constexpr Vec2 kRespawnFrom{-160, 80};  ///< From the start, against the way it goes.
    static constexpr float kSpeed = 3;             ///< Pixels per tick across; it sinks half as fast.

    enum Phase { RESPAWN, DESCENDING, SLIDING };

    Vec2 startOffset;  ///< Moves it on at the start, part-way down its glide, when its x is not 0.
    Vec2 floorOffset;  ///< Where it lands, from the start; its x's sign is the way it goes.
    Vec2 endingPoint;  ///< From the start; its x is where the slide ends.
    Vec2 start;        ///< Where it was placed.
    int phase = RESPAWN;

    static void Describe(Description<ZLTeacup>& type);

    void Begin() override;
    void Tick() override;

private:
    float Way() const { return floorOffset.x < 0 ? -1.0f : 1.0f; }
    /// Returns where it was before the step, for its riders.
    Vec2 Step();

    Ref<Collider> colliderPlatform;
};

}  // namespace headlong
