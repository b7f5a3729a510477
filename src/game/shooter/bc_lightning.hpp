#pragma once

#include "engine/base/array.hpp"
#include "engine/base/asset.hpp"
#include "engine/math/color.hpp"
#include "engine/scene/component.hpp"
#include "game/runtime/hx_object_state.hpp"

namespace headlong {

class AudioClip;
class Sprite;
class SpriteRenderer;

/// Lightning over a flying segment: as the view passes each strike point, a bolt flashes with lit copies of
/// the clouds and the sky, the thunder cracks and the screen shakes, and the light fades over a second.
class BCLightning final : public Component {
public:
    static constexpr float kFullLight = 0.1f;  ///< Seconds at full colour before the thunder.
    static constexpr float kShake = 10;        ///< Ticks.

    Array<float> strikes;  ///< The view's x at each strike.
    Array<bool> struck;
    Array<Ref<SpriteRenderer>> cloudTops;
    Array<Ref<SpriteRenderer>> cloudBottoms;
    Array<Ref<SpriteRenderer>> sky;
    Array<Ref<SpriteRenderer>> clouds;
    Asset<Sprite> topLit;  ///< The lit look of each of the four lists, in turn.
    Asset<Sprite> bottomLit;
    Asset<Sprite> skyLit;
    Asset<Sprite> cloudSprite;
    Array<Asset<Sprite>> lightningSprites;  ///< Bolt shapes.
    Array<int> sortingOrders;               ///< For the bolt, one drawn at each strike.
    Array<Ref<SpriteRenderer>> allSprites;  ///< The bolt, then each lit copy.
    Array<Color> colors;                    ///< The full colour of each.
    Asset<AudioClip> thunder;
    HXObjectState state;
    float timer = 0;  ///< Seconds.

    static void Describe(Description<BCLightning>& type);
    void CheckContent(const Node& where) const override;

    void Begin() override;
    /// A storm keeps the stage's time: it holds still while the stage is paused, and slows with it.
    void Tick() override;

    void State_Idle();
    void State_Light1();
    void State_Light2();

    void Strike();

private:
    void AddLitCopies(const Array<Ref<SpriteRenderer>>& pieces, const Asset<Sprite>& lit);
    void Show(float shown);
};

}  // namespace headlong
