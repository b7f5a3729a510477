#pragma once

#include "game/items/pickups/magnet_pickup.hpp"
#include "game/runtime/stage_object.hpp"

namespace headlong {

class Animator;
class AudioClip;

/// The currency, and the fuel of extra lives. A red one heals a little too.
class ItemCrystal final : public StageObject<ItemCrystal, MagnetPickup> {
public:
    static constexpr int kPoolSize = 256;
    static constexpr MagnetRules kRules{
        .shieldElement = 1,  // Earth.
        .range = {100, 80},
        .gravity = 0.5f,
        .landingRadius = 12,
        .rangeOnLanding = Vec2(64000, 36000),
        .rangeInAir = Vec2(64000, 36000),
        .knockedOutMayTouch = true,
    };

    bool isValidatedInObjectList = false;
    float spinAngle = 0;  ///< Of the collect effect, in degrees.
    float spinVelocity = 0;
    bool redCrystal = false;
    Asset<AudioClip> sfxCrystalGet;

    static void Describe(Description<ItemCrystal>& type);

    /// Falls from there with that velocity, or flies home at once for none.
    static Ref<ItemCrystal> Release(Vec2 at, Vec2 velocity);

    void Begin() override;
    void ObjectCreated() override;
    void Tick() override;

    /// The collect effect, without counting.
    void Action_Get();

protected:
    const MagnetRules& Rules() const override { return kRules; }
    void Idle() override;
    void Take(HXPlayer& player) override;
    void Collected() override;
    void Visited(HXPlayer& player) override;

private:
    void ShowColour();
};

}  // namespace headlong
