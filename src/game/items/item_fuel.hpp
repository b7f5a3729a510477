#pragma once

#include "game/runtime/collision/hx_hit_box.hpp"
#include "game/runtime/hx_object_state.hpp"
#include "game/runtime/stage_object.hpp"

namespace headlong {

class AudioClip;
class HXPlayer;
class Sprite;
class SpriteRenderer;

/// A capsule that gives each hero a boost of her own, and comes back after a while.
class ItemFuel final : public StageObject<ItemFuel> {
public:
    Ref<SpriteRenderer> light;
    Ref<Object> itemIcon;
    Array<Asset<Sprite>> iconSprite;  ///< By character.
    Asset<AudioClip> sfxCollect;

    static void Describe(Description<ItemFuel>& type);

    void Begin() override;
    void Tick() override { state.Run(*this); }

    void State_Idle();
    void State_Collected();

private:
    void Hover();
    bool BoostWhoeverTouches();
    void Boost(HXPlayer& player) const;
    void Show(bool isThere);

    HXObjectState state = &ItemFuel::State_Idle;
    HXHitBox hbItem{-24, 16, 24, -32, true};
    float hover = 0;  ///< Degrees.
    float respawnTimer = 0;
};

}  // namespace headlong
