#pragma once

#include "engine/base/array.hpp"
#include "engine/scene/component.hpp"

namespace headlong {

class ASBackgroundLaser;
class HXPlayer;

/// Zerazed, the giant in the clouds behind the fleet. It lumbers forward a step each time the hero passes
/// one of its marks, raises its head now and then to sweep the sky with bolts, and is gone once the hero
/// has passed the last mark. Scenery: it touches nothing.
class ASBackgroundZerazed final : public Component {
public:
    static constexpr float kStep = 400;       ///< Pixels of each step forward.
    static constexpr float kTopSpeed = 2;     ///< Pixels per tick.
    static constexpr float kSpeedUp = 0.05f;  ///< Pixels per tick, each tick.
    static constexpr float kVolleyTicks = 200;
    static constexpr int kVolleyEvery = 15;    ///< Seconds of the stage clock.
    static constexpr float kHeadRaised = 25;   ///< Pixels.
    static constexpr float kHeadSpeed = 0.3f;  ///< Pixels per tick.
    static constexpr float kBoltSpacing = 3;   ///< Ticks.

    Ref<Object> head;  ///< Raised to fire.
    Ref<Object> laserSpawnLocation;
    Ref<ASBackgroundLaser> laser;  ///< A template.
    float laserSpeedMin = 8;       ///< Pixels per tick.
    float laserSpeedMax = 10;
    bool stageTimer = true;      ///< It fires again every 15 s of the stage clock.
    Array<float> moveLocations;  ///< Where the hero, passing, sends it on a step.

    float headOffset = 0;
    Ref<HXPlayer> targetPlayer;
    float shootTimer = 0;  ///< Ticks left of the volley.
    float laserSpawnTimer = 0;
    float velocity = 0;  ///< Pixels per tick.
    int currentLocation = 0;
    float targetX = 0;
    bool oneShot = false;  ///< Its first volley, at once, is spent.

    static void Describe(Description<ASBackgroundZerazed>& type);

    void Begin() override;
    void Tick() override;

    void State_Default();

private:
    bool FollowTheHero();
    void Advance();
    void TimeTheVolleys();
    void Fire();
    void FireBolt(float bend) const;
};

}  // namespace headlong
