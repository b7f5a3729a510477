#pragma once

#include "engine/math/color.hpp"
#include "game/runtime/stage_object.hpp"

namespace headlong {

class SpriteRenderer;

/// A mote that streams into a charging attack, brightening and shrinking on the way.
class ChargeParticle final : public StageObject<ChargeParticle> {
public:
    static constexpr int kPoolSize = 128;
    static constexpr float kDrawInSpeed = 640;  ///< Pixels per second, of the motes that a charge draws in.

    /// A mote from a random whole degree of the circle of `radius` round `at`, flying into `at`.
    static void DrawInto(Vec2 at, float radius, float speed = kDrawInSpeed);

    Vec2 fromPos;
    Vec2 toPos;        ///< It waits while this is zero.
    float speed = 64;  ///< Pixels per second.
    Color startCol;
    Color endCol = kWhite;

    static void Describe(Description<ChargeParticle>& type);

    void Create() override;
    void ObjectCreated() override;
    void Tick() override;

private:
    void Show();

    Ref<SpriteRenderer> sprite;
    float prog = 0;
    float distance = 0;
};

}  // namespace headlong
