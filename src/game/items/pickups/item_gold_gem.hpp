#pragma once

#include "game/items/pickups/magnet_pickup.hpp"
#include "game/runtime/stage_object.hpp"

namespace headlong {

class Animator;
class AudioClip;

/// One of a stage's hidden collectables: the save remembers that it has been taken.
class ItemGoldGem final : public StageObject<ItemGoldGem, MagnetPickup> {
public:
    static constexpr int kPoolSize = 4;
    static constexpr int kMostGems = 99;
    static constexpr MagnetRules kRules{
        .shieldElement = 1,  // Earth.
        .range = {100, 80},
        .gravity = 0.25f,
        .landingRadius = 16,
    };

    int collectableID = 0;  ///< From 1, in the stage's list of collectables; 0 for none.
    Asset<AudioClip> sfxGemCollect;
    Asset<AudioClip> sfxGemBlink;

    static void Describe(Description<ItemGoldGem>& type);

    void ObjectCreated() override;
    void Tick() override;

    void Action_Get();

protected:
    const MagnetRules& Rules() const override { return kRules; }
    void Idle() override;
    void Take(HXPlayer& /*player*/) override { Action_Get(); }
    void Collected() override;

private:
    void Hover();
    void Glint();

    float effectTimer = 0;  ///< Of the glint cycle.
    float floatTimer = 0;   ///< Degrees of the hover.
};

}  // namespace headlong
