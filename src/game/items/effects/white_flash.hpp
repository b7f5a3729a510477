#pragma once

#include "game/runtime/hx_object_state.hpp"
#include "game/runtime/stage_object.hpp"

namespace headlong {

/// Whitens the whole view, holds, and fades.
class WhiteFlash final : public StageObject<WhiteFlash> {
public:
    static constexpr int kPoolSize = 1;

    float appearSpeed = 0.04f;  ///< Alpha per tick.
    float vanishSpeed = 0.02f;
    float duration = 30;  ///< Ticks of full white.

    static void Describe(Description<WhiteFlash>& type);

    void ObjectCreated() override;
    void Tick() override { state.Run(*this); }

private:
    void State_FadeIn();
    void State_Hold();
    void State_FadeOut();
    void SetAlpha(float alpha);

    HXObjectState state;
    float timer = 0;
};

}  // namespace headlong
