#pragma once

#include "engine/base/asset.hpp"
#include "engine/scene/component.hpp"
#include "game/player/player_seams.hpp"
#include "game/runtime/hx_base_object.hpp"

namespace headlong {

class AudioClip;
class Collider;
class HXPlayer;

/// Makes the terrain beside it a rail: a player who lands on it grinds along it, with a rasp, a loop and a
/// stream of sparks, or of droplets in a water channel. It can turn the player one way and give it a speed.
class GrindRail final : public Component, public GrindRailGround {
public:
    static constexpr float kTicksPerParticle = 2;

    bool hollowFunctional = false;  ///< Still a rail to stand on, but it does nothing.
    Asset<AudioClip> sfxRailStart;
    Asset<AudioClip> sfxRailLoop;
    bool forceDirection = false;
    HXDirection targetDirection = FACING_RIGHT;
    bool forceVelocity = false;
    float targetVelocity = 0;  ///< Pixels per tick, at least, along `targetDirection`.
    bool isWater = false;

    Ref<Collider> collider;
    bool railHit = false;  ///< A landing has been answered. Shared by every player on the rail.
    float genericTimer = 0;

    static void Describe(Description<GrindRail>& type);

    void Begin() override;
    void Tick() override;

private:
    void Land(HXPlayer& player);
    void ThrowParticle(HXPlayer& player);
};

}  // namespace headlong
