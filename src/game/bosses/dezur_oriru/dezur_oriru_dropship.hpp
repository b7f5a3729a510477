#pragma once

#include "engine/math/vector.hpp"
#include "engine/scene/component.hpp"

namespace headlong {

class HXScreenTransition;
class PlayerDialogZone;

/// A flying transport of the Titan Armor's army. It brings the hero into the stage and drops them
/// (`playerDropoff`); waits for the hero to pass a point and flies off (`proximityActivation`); or, left
/// where the armour fell, sinks a little, climbs away and opens its dialogue. Whatever climbs past a height
/// of 200 is gone, so a stage that has them lies below it.
class DezurOriruDropship final : public Component {
public:
    static constexpr float kDeliveryReach =
        880;  ///< Pixels to the left of its place, where a delivery starts.
    static constexpr float kDeliveryTicks = 270;  ///< Of the title card, while the hero is carried.
    static constexpr float kDeliverySpeed = 3;
    static constexpr float kDropSpeed = -4;
    static constexpr float kGoneAbove = 200;
    static constexpr float kTopSpeed = 10;
    static constexpr float kAcceleration = 0.2f;
    static constexpr float kSink = 0.375f;
    static constexpr float kClimbBelow = -5;

    bool playerDropoff = false;
    Ref<HXScreenTransition> screenTransition;
    float gravity = 0.375f;  ///< Upward, per tick, while it flies.
    bool proximityActivation = false;
    float proximityX = 0;
    float proximityY = 0;
    Vec2 proximityVelocity;
    Ref<PlayerDialogZone> targetDialogZone;
    Vec2 velocity;  ///< Pixels per tick.

    bool flying = false;
    float startX = 0;
    bool waitForProxy = false;

    static void Describe(Description<DezurOriruDropship>& type);
    void CheckContent(const Node& where) const override;
    void Begin() override;
    void Tick() override;

private:
    void Carry();
    void FlyAway();
    void Depart();
    void Remove();
};

}  // namespace headlong
