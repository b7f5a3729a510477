#pragma once

#include <functional>
#include <optional>

#include "game/items/projectiles/projectile.hpp"

namespace headlong {

/// The shot of most shooters, heroes and enemies alike. Fire one with `SpawnShot`.
/// Its power, box, owner and the flags marked as kept stay as the copy's last user left them.
class ProjectileBasic final : public StageObject<ProjectileBasic, Projectile> {
public:
    static constexpr int kPoolSize = 128;

    /// Run once, as the shot explodes: `{this, &Ship::Firework}`. Nothing runs if that object has gone.
    class ExplodeAction {
    public:
        ExplodeAction() = default;
        template <class T>
        ExplodeAction(T* target, void (T::*method)(ProjectileBasic&))
            : call([alive = Ref<T>(target), method](ProjectileBasic& shot) {
                  if (alive) ((*alive).*method)(shot);
              }) {}

        void operator()(ProjectileBasic& shot) const {
            if (call) call(shot);
        }

    private:
        std::function<void(ProjectileBasic&)> call;
    };

    bool destroyOnHit = false;  ///< Otherwise it pierces. Kept.
    bool ignoreInvincibility = false;
    bool longSpecials = false;      ///< The ice wall that it ends in lasts longer.
    ExplodeAction onExplodeAction;  ///< Written by `SpawnShot`; it runs once.

    float gravityStrength = 0;             ///< Added to the vertical speed, so negative pulls down.
    float terminalVelocity = 0;            ///< 0 for none.
    Ref<HXBaseObject> targetWaterSurface;  ///< The water that it is in, where it has no weight.

    float sineWaveLength = 0;  ///< The height of the wave; 0 for none.
    float sineWaveSpeed = 0;   ///< Degrees per tick.
    float sineWaveOffset = 0;
    Vec2 start;  ///< Its y is the middle of the wave.

    bool moveWithParent = false;  ///< Written by `SpawnShot`, from its `rides`.
    Vec2 initPos;                 ///< From the parent, when it moves with it.

    int numberOfRebounds = 0;
    int currentRebound = 0;
    float terrainDelay = 0;  ///< Below 0 just after a rebound; counts up once terrain has stopped it.
    bool terrainDelayCollisionActivated = false;

    float destroyWhenOffscreenFor = 0;  ///< Above 0, it is dropped after a second out of view.
    float offScreenTimer = 0;

    float hitstun = 0;  ///< Ticks until a piercing shot can hit again.
    bool hitstunDisabledHitbox = false;

    static void Describe(Description<ProjectileBasic>& type);

    void ObjectCreated() override;
    void Tick() override;
    void AddSmokeTrail() override;
    void CreateExplosion() override;

private:
    void Move();

    // Each returns whether the shot has ended.
    bool Collide();
    bool MeetTerrain();
    bool CountDownOnTerrain();
    bool HitPlayers();
    bool ReactToHit();

    void Rebound();
    bool ProbeTerrain(const HXHitBox& probe);
    void HurtThroughInvincibility(HXPlayer& player);
    void MeetShields();
    void MeetRockets();
};

/// What a shooter decides about a shot. An empty optional leaves what the copy has.
struct Shot {
    Vec2 at;
    Vec2 velocity;
    HXDirection direction = FACING_RIGHT;
    float angle = 0;
    Asset<AnimatorController> look;
    HXExplodeType ending = HXExplodeType::NONE;
    Asset<AudioClip> sfxExplode;
    Ref<HXBaseObject> owner;
    /// It moves with this object, its velocity taken relative to it, as the shots of a flying segment ride
    /// the scrolling view. It is then also the owner.
    Ref<HXBaseObject> rides;
    std::string_view faction;
    int element = -1;
    std::optional<float> attackPower;
    std::optional<bool> destroyOnHit;
    std::optional<bool> ignoreTerrain;
    std::optional<float> graceTicks;  ///< Before it touches anything.
    std::optional<float> lifeTicks;   ///< Until it bursts by itself.
    /// Always written, so that a copy never runs the action of its last user.
    ProjectileBasic::ExplodeAction onExplode;
};

/// Rarer options are written on the result, which is empty in a scene without the pool.
///     SpawnShot({.at = muzzle, .velocity = aim * 7.0f, .look = bolt, .owner = this, .faction = faction});
Ref<ProjectileBasic> SpawnShot(const Shot& shot);

}  // namespace headlong
