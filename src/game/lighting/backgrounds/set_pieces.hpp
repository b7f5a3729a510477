#pragma once

#include "engine/base/asset.hpp"
#include "engine/math/color.hpp"
#include "engine/math/vector.hpp"
#include "game/runtime/stage_object.hpp"

namespace headlong {

class Animator;
class HXCamera;
class LineRenderer;
class Sprite;
class SpriteRenderer;

/// A drum that repeats its tooth round its axis and spins. A boss may drive `speed`.
class RotatingCylinder final : public Component {
public:
    float speed = 0;  ///< Degrees per tick.
    Color colFore = kWhite;
    Color colRear = kWhite;
    float radius = 64;
    Vec3 worldUp{0, 1, 0};
    Ref<Object> tooth;
    int toothCount = 12;
    Vec3 rearSize{1, 1, 1};  ///< The scale of a tooth at the back.

    static void Describe(Description<RotatingCylinder>& type);

    void Begin() override;
    void Tick() override;

    /// The whole degrees between teeth.
    int ToothStep() const { return toothCount >= 2 ? 360 / toothCount : 0; }
};

/// One tooth of a drum: its sprites take the colour of their depth, and its column faces the screen.
class CylinderTooth final : public Component {
public:
    Array<Ref<SpriteRenderer>> sprites;
    Ref<SpriteRenderer> column;
    Ref<RotatingCylinder> cylinder;

    static void Describe(Description<CylinderTooth>& type);

    void Tick() override;
};

/// A flattened spiral of twinkling sparkles that turns with the stage's platforms.
class KingdomSpiral final : public Component {
public:
    int numberOfSparkles = 200;
    Ref<Object> pfSparkle;
    Array<Asset<Sprite>> sparkleSprites;

    static void Describe(Description<KingdomSpiral>& type);

    void Begin() override;
    void Tick() override;

    int SparklesSpawned() const { return sparklesSpawned; }
    const Array<Ref<SpriteRenderer>>& Sparkles() const { return sparkles; }

private:
    Array<Ref<SpriteRenderer>> sparkles;
    Array<float> sparkleAlpha;
    Array<float> sparkleAnimTimer;
    float spawnTimer = 0;
    int sparklesSpawned = 0;
};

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

/// Ice that glints now and then, while it is near the view.
class IceBlock final : public Component {
public:
    Vec2 activationRange{160, 320};

    static void Describe(Description<IceBlock>& type);

    void Tick() override;

private:
    float sparkleTimer = 0;
    bool smallSparkle = false;
};

/// A star that twinkles, and hops to a nearby spot each time it goes dark.
class BGStar final : public Component {
public:
    void Begin() override;
    void Tick() override;

private:
    Ref<SpriteRenderer> spriteRenderer;
    float step = 0;  ///< Degrees.
    Vec3 start;
    float baseAlpha = 1;
};

/// A glint that falls through the background on a wave, and starts again at the top.
class BackgroundSparkle final : public Component {
public:
    float speed = 64;  ///< Pixels per second.
    float amplitude = 64;
    int direction = 1;
    Vec2 startPos;

    static void Describe(Description<BackgroundSparkle>& type);

    void Begin() override;
    void Tick() override;

    void Action_AnimationFinished() {}

private:
    void Roll();
};

/// A ship that crosses the background once, when the player passes a point.
class BackgroundShip final : public StageObject<BackgroundShip> {
public:
    Ref<HXCamera> targetCamera;
    float flightSpeed = 4;  ///< Pixels per tick.
    float activationX = 0;
    float originYPosition = 0;
    float scrollFactor = 1;

    static void Describe(Description<BackgroundShip>& type);

    void ObjectCreated() override;
    void Tick() override;

    bool IsFlying() const { return isFlying; }

private:
    bool isFlying = false;
};

}  // namespace headlong
