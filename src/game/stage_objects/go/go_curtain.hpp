#pragma once

#include "engine/base/array.hpp"
#include "engine/base/asset.hpp"
#include "engine/math/color.hpp"
#include "engine/scene/component.hpp"
#include "game/runtime/step_order.hpp"

namespace headlong {

class AudioClip;
class GOPowerPlug;
class HXLighting;
class SpriteRenderer;

/// The stage curtain. Once its plugs are all powered (or, with none, once the hero has passed `targetX`) it
/// rises slowly, the music changes and the stage lighting goes out while the glow on the curtain fades.
class GOCurtain final : public Component {
public:
    static constexpr int kTickOrder = TickOrder::kGimmicks;
    static constexpr float kRise = 640;        ///< Pixels, all the way up.
    static constexpr float kRiseSpeed = 1.5f;  ///< Pixels per tick.

    Array<Ref<Object>> curtain;  ///< The pieces, raised together.
    Ref<SpriteRenderer> lighting;
    Array<Ref<GOPowerPlug>> targetPlug;
    float targetX = 0;
    bool openCurtain = false;
    Asset<AudioClip> bgmMusicChange;
    Ref<HXLighting> stageLighting;
    float offset = 0;  ///< Pixels risen.
    Color startColor;
    bool musicChanged = false;

    static void Describe(Description<GOCurtain>& type);

    void Begin() override;
    void Tick() override;

private:
    void CheckOpening();
    void Rise();
};

}  // namespace headlong
