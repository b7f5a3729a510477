#pragma once

#include "engine/render/renderer.hpp"

namespace headlong {

class Sprite;
class SpriteRenderer;

/// Leaves fading copies of a sprite behind as it moves. When `isEmitting` ends, those left fade out.
class SpriteTrail final : public Renderer {
public:
    static constexpr int kLateOrder = 1000;

    Ref<SpriteRenderer> source;  ///< Its own object's when empty.
    bool isEmitting = true;
    float interval = 0.04f;  ///< Seconds between two copies.
    float lifetime = 0.25f;  ///< Seconds in which a copy fades from `color` to `endColor`.
    Color endColor = kWhite.WithAlpha(0);

    static void Describe(Description<SpriteTrail>& type);

    void Create() override;
    void LateTick() override;
    void WhenDisabled() override;
    void Draw(DrawList& list) const override;

    int CopyCount() const { return static_cast<int>(copies.size()); }

private:
    struct Copy {
        Asset<Sprite> sprite;
        Rect area;
        Affine toWorld;
        float age = 0;
    };

    std::vector<Copy> copies;
    float untilNextCopy = 0;
};

}  // namespace headlong
