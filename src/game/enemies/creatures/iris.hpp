#pragma once

#include "game/enemies/base/regular_enemy.hpp"
#include "game/kit/enemy_kit.hpp"
#include "game/runtime/collision/hx_hit_box.hpp"

namespace headlong {

/// A bat-winged eyeball that roosts on a perch, drops off it and flits about the perch or after a player
/// below, now and then backing off to dive and bite. After a long enough flight it goes back to roost. Its
/// wing beats are heard only near the view. Beaten, it falls and leaves a rising eye and a puff of smoke.
class Iris final : public RegularEnemy<Iris> {
public:
    static constexpr EnemyOptions kEnemy{
        .resetsSensors = true,
        .killAnimation = "KO",
        .deathMeetsEveryCollider = true,
        .reward = Reward::Eyeball,
        .burstBlasts = false,
    };
    static constexpr float kBiteDamage = 0.5f;

    HXHitBox
        walkRange;  ///< Its left and right turn it about its target; its top raises its home over the perch.
    float perchTime = 180;  ///< Ticks on the perch before it flies off.
    float descentSpeed = -5;
    float flightSpeed = 5;  ///< Pixels per tick, on each axis.
    float flightAcceleration = 0.3f;
    float flightTime = 300;    ///< Ticks of flight before it looks for its perch.
    float diveRange = 100;     ///< Pixels across, within which a player below is dived at.
    float diveFrequency = 60;  ///< Ticks of flight well inside the view between dives.
    float diveDuration = 24;
    float perchWidth = 100;  ///< How near the perch it must be to roost again.
    float soundRange = 0;    ///< Pixels beyond the view within which its wings are heard, fading to silence.
    Asset<AudioClip> sfxWingFlap;
    Asset<AudioClip> sfxDive;

    float flightTimer = 0;
    Vec2 start;
    NearSound wings;

    static void Describe(Description<Iris>& type);
    void CheckContent(const Node& where) const override;

    void Begin() override;

    void State_Default();
    void State_FlightStart();
    void State_Flying();
    void State_Dive();
    void State_Dive2();
    void State_Dive3();

    /// One beat of its wings, from its flying clips.
    void WingFlap();

protected:
    void DropReward() override;
};

}  // namespace headlong
