#pragma once

#include "engine/render/sprite.hpp"
#include "game/hud/hx_screen_transition.hpp"

namespace headlong {

class SpriteRenderer;

/// The "ready" sign of a stage's title card. When play begins it says "go", and a moment later slides away
/// to the right. It hides while the stage is paused.
class Ready final : public TitleSign {
public:
    Asset<Sprite> spriteReady;
    Asset<Sprite> spriteGo;
    Ref<SpriteRenderer> spriteRenderer;
    float timer = 0;  ///< Unscaled ticks since `Go`.
    bool isPaused = false;

    static void Describe(Description<Ready>& type);

    void Begin() override;
    void Tick() override;

    void Go() override;
};

}  // namespace headlong
