#pragma once

#include "engine/math/color.hpp"
#include "game/runtime/stage_object.hpp"

namespace headlong {

class LineRenderer;

/// An arc of light that widens from where it was sent out until it is too big.
class ArcPulse final : public StageObject<ArcPulse> {
public:
    static constexpr int kPoolSize = 16;
    static inline int INT32_SegmentsNumberDefault = 12;

    float arcStart = -20;  ///< Degrees from straight up, clockwise.
    float arcEnd = 20;
    int segments = 12;
    float xRadius = 0;
    float yRadius = 0;
    float maxRadius = 120;
    float moveSpeed = 0;
    Color colour1 = kWhite;
    Color colour2 = kWhite;
    bool fade = false;
    bool pulsate = false;
    bool wiggle = false;
    float pulsateSpeed = 1;  ///< Radians per tick.

    static void Describe(Description<ArcPulse>& type);

    void Begin() override;
    void ObjectCreated() override;
    void Tick() override;

    void Action_DrawCircle();
    LineRenderer& Line() const { return *line; }

private:
    Ref<LineRenderer> line;
    Array<Vec3> lineRendererVertices;
    float pulseTime = 0;
};

/// Sends out an arc pulse at a steady interval.
class ArcPulseSpawner final : public StageObject<ArcPulseSpawner> {
public:
    float spawnTime = 60;  ///< Ticks between pulses.
    float lineWidth = 8;
    float arcStart = -20;
    float arcEnd = 20;
    float moveSpeed = 2;
    float maxRadius = 120;
    Color colour1 = kWhite;
    Color colour2 = kWhite;
    bool fade = false;
    bool pulsate = false;
    float pulsateSpeed = 1;
    bool wiggle = false;

    static void Describe(Description<ArcPulseSpawner>& type);

    void Tick() override;

private:
    float timer = 0;
};

}  // namespace headlong
