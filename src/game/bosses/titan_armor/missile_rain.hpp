#pragma once

#include <cstdint>

#include "engine/base/array.hpp"
#include "engine/scene/component.hpp"
#include "game/runtime/collision/hx_hit_box.hpp"
#include "game/runtime/hx_object_state.hpp"

namespace headlong {

class AudioClip;
class HXBaseEnemy;
class HXBaseObject;
struct AnimatorController;

/// The Titan Armor's barrage, beside the armour or the walker on its object: a row of shots across where the
/// hero stands. Up to `minXForHoming` they are rockets falling from high above, each with a sign; beyond it,
/// homing missiles that come ever faster, each with its mark. It starts when its owner's "Cannon" clip calls
/// `FireMissiles`.
class MissileRain final : public Component {
public:
    HXObjectState state;
    float spawnOffset = 1000;       ///< Pixels above the hero at which rockets appear.
    float spawnOffsetHoming = 700;  ///< Pixels above the target at which homing missiles appear.
    float ySpawnHeight = 512;
    float missileNum = 12;          ///< Shots in a volley.
    float missileInterval = 64;     ///< Pixels between shots.
    std::uint32_t terrainMask = 0;  ///< The ground that a rocket must have under it.
    float fireInterval = 20;        ///< Ticks between rockets; homing shots start at six times this.
    Asset<AnimatorController> projectileAnimator;
    Asset<AudioClip> sfxRocketHit;
    float fireTimer = 20;  ///< Ticks to the next shot.
    int fireIndex = 0;     ///< Shots made in this volley.
    float targetX = 0;     ///< Where the volley is centred.
    Ref<HXBaseObject> targetPlayer;
    bool homing = false;
    bool targetTunnelDriver = false;  ///< Half of a homing volley goes for the tunnel boss.
    bool cantFire = false;            ///< The tunnel boss asks its owner to hold fire.
    Asset<AudioClip> sfxTargetBlip;
    float minXForHoming = 0;
    Array<HXHitBox> safeZones;  ///< Boxes of the world, in which the hero is spared.
    Ref<HXBaseEnemy> tunnelDriverObj;

    static void Describe(Description<MissileRain>& type);
    void CheckContent(const Node& where) const override;

    void Begin() override;
    void Tick() override;

    void SetTarget();
    void FireMissiles();
    bool IsPlayerInSafeZone();

    void State_Idle() {}
    void State_Firing();

    void SpawnWarningAtTerrainLevel(float x);
    void SpawnHomingMissile(float x, bool tunnelDriver);

private:
    bool FindPlayer();
    void LookForTunnelDriver();
};

}  // namespace headlong
