#pragma once

#include "game/items/pickups/magnet_pickup.hpp"
#include "game/runtime/stage_object.hpp"

namespace headlong {

class AudioClip;
class ItemCrystal;
class Sprite;
class SpriteRenderer;

/// A life petal. Taken, it flies up to the HUD and heals half a petal, or becomes a crystal at full health.
class ItemPetal final : public StageObject<ItemPetal, MagnetPickup> {
public:
    static constexpr int kPoolSize = 128;
    static constexpr MagnetRules kRules{
        .shieldElement = 0,  // Wood.
        .range = {240, 200},
        .gravity = 0.25f,
        .landingRadius = 12,
        .anyoneMayTouch = true,
    };
    static constexpr Vec2 kHudTarget{108, -32};  ///< The petal display, in view coordinates.

    Array<Asset<Sprite>> petalFrames;  ///< Shown in step with every other petal.
    Ref<ItemCrystal> pfCrystal;        ///< What it becomes for a player who wears no petals.
    bool disappearIfNoPetals = false;  ///< Such a player makes it vanish instead.
    Asset<AudioClip> sfxPetalGet1;     ///< As it is taken.
    Asset<AudioClip> sfxPetalGet2;     ///< As it reaches the HUD.
    float magnetDelay = 0;             ///< Ticks until it flies to the nearest player; 0 for never.
    HXHitBox hbTouch;
    HXObjectState collectAction;  ///< Run once as it is taken.

    static void Describe(Description<ItemPetal>& type);

    void Create() override;
    void Begin() override;
    void ObjectCreated() override;
    void Tick() override;

protected:
    const MagnetRules& Rules() const override { return kRules; }
    const HXHitBox& PickupBox() const override { return hbTouch; }
    bool LeavesBefore(HXPlayer& player) override;
    void Take(HXPlayer& player) override;
    void Collected() override;

private:
    void Arrive(HXPlayer& player);
    void GiveCrystal(HXPlayer& player);

    Ref<SpriteRenderer> petalRenderer;
    Ref<HXPlayer> playerClassRef;  ///< Whom it credits.
    int stageLayer = 8;
};

}  // namespace headlong
