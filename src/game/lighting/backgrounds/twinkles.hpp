#pragma once

#include "engine/base/asset.hpp"
#include "engine/math/vector.hpp"
#include "engine/scene/component.hpp"

namespace headlong {

class Sprite;
class SpriteRenderer;

/// A flattened spiral of twinkling sparkles that turns with the stage's platforms.
class KingdomSpiral final : public Component {
public:
    static constexpr int kMostSparkles = 2000;  ///< Each is an object of its own.
    int numberOfSparkles = 200;
    Ref<Object> pfSparkle;
    Array<Asset<Sprite>> sparkleSprites;

    static void Describe(Description<KingdomSpiral>& type);
    void CheckContent(const Node& where) const override;

    void Begin() override;
    void Tick() override;

    const Array<Ref<SpriteRenderer>>& Sparkles() const { return sparkles; }

private:
    Array<Ref<SpriteRenderer>> sparkles;
    Array<float> sparkleAlpha;
    Array<float> sparkleAnimTimer;
    float spawnTimer = 0;
    int sparklesSpawned = 0;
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

}  // namespace headlong
