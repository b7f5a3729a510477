#pragma once

#include <string>
#include "game/runtime/collision/hx_hit_box.hpp"
#include "game/runtime/stage_object.hpp"

namespace headlong {

class Animator;
class AudioClip;
class MoveOwner;

/// How large a cube, or a shield charged with one, is drawn.
constexpr float EnergySize(float energy) {
    return energy > 50 ? 1 : energy > 25 ? 0.75f : 0.5f;
}

/// The cube that floats behind Dadaz and holds the energy of her shield.
class DadazMasterCube final : public StageObject<DadazMasterCube> {
public:
    static constexpr int kPoolSize = 32;

    Ref<HXBaseObject> parentObject;  ///< A `MoveOwner`.
    int cubeSpawnID = 0;             ///< Its place in the owner's stack.
    float floatStep = 0;             ///< Degrees of its bobbing.

    void ObjectCreated() override;
    void Tick() override;

    float GetEnergy() const { return energy; }
    void SetEnergyFull() { energy = 100; }
    void SetEnergyReduced() { energy = 50; }
    /// It goes when it has none left.
    void ChangeEnergy(float deltaEnergy);
    void RequestDestroy();

private:
    Vec2 NextTarget(const MoveOwner& owner);

    float energy = 0;
    float returnTimer = 0;  ///< Ticks left of its swing round the owner.
};

/// What her shield fires: a cube, or without one a laser that soon weakens.
class DadazCube final : public StageObject<DadazCube> {
public:
    static constexpr int kPoolSize = 32;

    float damage = 0;  ///< Of a shot from a full cube.
    float gravityStrength = 0;
    HXHitBox hbTouch;
    float soundRange = 0;
    Asset<AudioClip> sfxExplode;
    bool animationFinished = false;  ///< Keyed by its burst.

    Ref<HXBaseObject> parentObject;
    std::string faction;
    float attackPower = 0;
    Vec2 attackKnockback;
    bool falloffDamage = false;
    bool ignoreTerrain = false;
    bool collision = false;  ///< It is bursting.
    bool enemyCollision = false;
    float explodeTimer = -1;
    Ref<Animator> animator;

    static void Describe(Description<DadazCube>& type);

    void Begin() override;
    void ObjectCreated() override;
    void Tick() override;

    void Collide();

private:
    void State_Default();
    void Burst();

    float falloffTimer = 0;
};

}  // namespace headlong
