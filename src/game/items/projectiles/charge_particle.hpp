#pragma once

#include "engine/math/color.hpp"
#include "game/runtime/stage_object.hpp"

namespace headlong {

class SpriteRenderer;

/// A mote that streams into a charging attack, brightening and shrinking on the way.
class ChargeParticle final : public StageObject<ChargeParticle> {
public:
    static constexpr int kPoolSize = 128;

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
