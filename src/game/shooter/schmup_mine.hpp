#pragma once

#include <optional>

#include "engine/math/color.hpp"
#include "game/shooter/hx_schmup_enemy.hpp"

namespace headlong {

class ProjectileBasic;
class SpriteRenderer;
struct AnimatorController;

/// A floating mine with a pulsing glow. It bursts into a ring of eight bullets when the ship comes close, or
/// when it is shot, and then its bullets hurt everyone and a second ring follows. Its glow throbs as the ship
/// nears, and its rings leave an opening toward the ship, so that a ship that holds still is missed. Bosses
/// lay them too: see `Lay`.
class SchmupMine final : public SchmupEnemy<SchmupMine> {
public:
    static constexpr int kPoolSize = 16;
    static constexpr float kBurstReach = 64;  ///< Pixels from the ship.

    Vec2 speed;        ///< Pixels per second, in the view.
    Vec2 wiggle;       ///< Pixels, each way.
    Vec2 wiggleSpeed;  ///< Radians per second.
    Vec2 startPosition;
    float animTimer = 0;       ///< Seconds.
    Asset<AudioClip> sfxKO2;   ///< Its bullets' burst.
    Ref<SpriteRenderer> glow;  ///< Its first child's sprite.
    Color glow1;
    Color glow2;
    Asset<AnimatorController> projectileAnimator;
    float projectileSpeed = 3;       ///< Pixels per tick.
    bool disableHorizCheck = false;  ///< It may drift any way across; only the top and bottom park it.
    bool spawned = false;            ///< Laid by another object, which places it.

    /// How another object lays one, in view coordinates from the middle of the view.
    struct Laying {
        Vec2 at;  ///< In the world.
        HXSchmupActivationMode side = HXSchmupActivationMode::RIGHT;
        Vec2 speed;
        Vec2 wiggle;
        Vec2 wiggleSpeed;
    };
    /// Empty outside a flying segment, or without the pool.
    static Ref<SchmupMine> Lay(const Laying& laying);

    static void Describe(Description<SchmupMine>& type);
    void CheckContent(const Node& where) const override;

    void Begin() override;
    void ObjectCreated() override;
    void ResetStaticVars() override { classID = -1; }
    void ActivationEffects() override;

    void State_Active();
    void State_Death() {}

    void Explode(bool shot);
    Ref<ProjectileBasic> SpawnBulletAtAngle(float angle);

protected:
    HXObjectState DeathState() const override { return &SchmupMine::State_Death; }
    void Killed() override;

private:
    void Pulse(bool armed);
    std::optional<float> FromShip() const;
    /// Degrees of the ring's first bullet, at one side of the opening toward the ship.
    float RingTurn() const;
};

}  // namespace headlong
