#pragma once

#include <optional>

#include "game/runtime/stage_object.hpp"

namespace headlong {

class Sprite;
class SpriteRenderer;

/// A streak that flies straight for a moment.
class Spark final : public StageObject<Spark> {
public:
    static constexpr int kPoolSize = 32;
    static constexpr int kPlain = 0;
    static constexpr int kGrinding = 1;
    static constexpr int kExhaust = 2;

    float duration = 10;
    Array<Asset<Sprite>> sprites;
    Array<float> spriteAngle;  ///< For each sprite, added to the angle of flight.
    Ref<SpriteRenderer> spriteRenderer;

    static void Describe(Description<Spark>& type);

    static Ref<Spark> Launch(Vec2 at, Vec2 flight, int sprite = kPlain);
    /// Four, along the diagonals.
    static void Burst(Vec2 at, std::optional<int> sortingOrder = {});

    void Create() override;
    void ObjectCreated() override;
    void Tick() override;

    void SetSprite(int id);
    void SetAngle();

private:
    float genericTimer = 0;
    int currentSprite = 0;
};

}  // namespace headlong
