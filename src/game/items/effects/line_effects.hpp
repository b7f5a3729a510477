#pragma once

#include "game/runtime/stage_object.hpp"

namespace headlong {

class LineRenderer;

/// An effect that is a line, drawn round its own position.
class LineEffect : public HXBaseObject {
public:
    Ref<LineRenderer> line;

    void Create() override;

    /// At every other point of the line.
    void Action_SpawnCrystals();
};

/// A sight line, drawn at once along its velocity, that may bounce off terrain.
class LineTracer final : public StageObject<LineTracer, LineEffect> {
public:
    static constexpr int kPoolSize = 18;

    float thickness = 0;
    float length = 0;
    bool reboundOffWalls = false;
    float duration = 0;

    static void Describe(Description<LineTracer>& type);

    void Begin() override;
    void ObjectCreated() override;
    void Tick() override;

private:
    void Trace();
    bool Rebounds(Vec2 offset);

    float timer = 0;
};

/// A ring that widens, and may leave crystals where it ends.
class LinePulse final : public StageObject<LinePulse, LineEffect> {
public:
    static constexpr int kPoolSize = 16;

    int segments = 0;
    float moveSpeed = 0;
    float xRadius = 0;
    float yRadius = 0;
    float maxRadius = 0;
    bool spawnCrystals = false;

    static void Describe(Description<LinePulse>& type);

    void ObjectCreated() override;
    void Tick() override;

    void Action_DrawCircle();
};

}  // namespace headlong
