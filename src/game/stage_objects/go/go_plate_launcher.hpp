#pragma once

#include "game/gimmicks/riders.hpp"
#include "game/player/bot_hints.hpp"
#include "game/runtime/collision/hx_hit_box.hpp"
#include "game/runtime/stage_object.hpp"

namespace headlong {

/// A trapdoor plate under the opera's stage: a hero who touches it is rolled into a ball and held on it. The
/// plates shoot up on one beat that all of them share, and at once when they catch someone, and fall back to
/// rest. The hero leaves at a press of jump, attack or special, launched along the plate's up at its launch
/// speed wherever the plate is.
class GOPlateLauncher final : public StageObject<GOPlateLauncher>, public BotHints {
public:
    static constexpr int kTickOrder = TickOrder::kGimmicks;
    static constexpr float kReleaseCooldown = 10;  ///< Ticks before it catches again.
    static constexpr float kFastestFall = -30;     ///< Pixels per tick.

    HXHitBox hbTouch;
    float launchFrequency = 2;   ///< Launches per 360 ticks of the shared platform clock.
    float launchTimeOffset = 0;  ///< Ticks: its phase on that clock.
    float launchSpeed = 12;      ///< Pixels per tick, of the plate and of the hero it lets go.
    float gravity = -0.375f;     ///< Pixels per tick, each tick.
    bool launchOnTouch = true;   ///< A resting plate launches as it catches a hero.

    Vec2 start;        ///< Where it rests.
    float offset = 0;  ///< Pixels flown from `start` along its up.
    float speed = 0;   ///< Along its up.
    float lastLaunchTime = 0;
    float cooldown = 0;
    HXObjectState state = &GOPlateLauncher::State_Default;

    static void Describe(Description<GOPlateLauncher>& type);
    void CheckContent(const Node& where) const override;

    void Begin() override;
    void ResetStaticVars() override { classID = -1; }
    void Tick() override;

    void State_Default();
    void State_Launch();

    /// The platform clock's phase of its next launch.
    float NextLaunch() const;
    void Launch();
    HXPlayer* Rider() { return hold.Rider(); }

    RideHint RideFor(const HXPlayer& hero, int heldTicks) override;

private:
    void CatchTheFirst();
    void HoldRider(HXPlayer& rider);
    Vec2 Up() const;

    RideHold hold;
};

}  // namespace headlong
