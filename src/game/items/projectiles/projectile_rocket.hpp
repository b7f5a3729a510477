#pragma once

#include <optional>

#include "game/items/projectiles/projectile.hpp"

namespace headlong {

/// How a rocket starts: flying at once, dropping first, or gliding into place first.
enum class HXRocketType { NORMAL, DROP, SMOOTH };
DESCRIBE_ENUM(HXRocketType, NORMAL, DROP, SMOOTH)

/// The rocket of enemies and bosses. After its start-up it speeds along its heading, and may steer.
/// In flight `velocity.x` is its speed along the heading, and `velocity.y` a vertical speed on top.
class ProjectileRocket final : public StageObject<ProjectileRocket, Projectile> {
public:
    static constexpr int kPoolSize = 64;

    HXRocketType rocketType = HXRocketType::NORMAL;
    bool startupSequence = true;
    float startupTimer = 0;
    Vec2 startOffset;  ///< In the world: where it glides to, or the height that it drops to without a target.

    float dropGravity = 0;
    float terminalVelocity = 8;  ///< Of the drop.
    float dropMinTravelDistance = 0;
    float dropMaxTravelDistance = 0;
    float dropDelayBeforeActivation = 0;  ///< Ticks between the drop and the launch.
    float dropTravelDistance = 0;
    bool dropPositionReached = false;

    std::string launchAnimationName = "Launch";  ///< Empty for none.
    Asset<AudioClip> sfxLaunch;
    bool addSmokeTrail = false;  ///< When the start-up ends.

    float mainGravity = 0;
    float acceleration = 0;
    float topSpeed = 0;
    Ref<Object> targetObject;         ///< What it steers for, or drops level with.
    std::optional<Vec2> targetPoint;  ///< Without a `targetObject`, a place that it steers for.
    float targetTrackSpeed = 0;       ///< Degrees per tick.

    bool destroyOnPlatforms = false;
    int terrainDelay = 0;  ///< Frames spent against terrain, over all the uses of this copy.

    static void Describe(Description<ProjectileRocket>& type);

    void ObjectCreated() override;
    void Tick() override;
    void CreateExplosion() override;

    /// Returns whether it has exploded on one.
    bool PlayerCollisionCheck();
    void DustTrail() const;

    float Heading() const { return direction == FACING_RIGHT ? angle : angle + 180; }

private:
    void StartUp();
    void Glide();
    void Drop();
    bool HasDroppedFarEnough() const;
    void EndDrop();
    void WaitToLaunch();
    void EndStartUp();
    void Launch();
    void Fly();

    // These two return whether the rocket has ended.
    bool Collide();
    bool MeetTerrain();

    void MeetShields();
    bool FeelTerrain(float radius);
    /// Its velocity in the world.
    Vec2 Motion() const;
    float KnockbackX() const { return CosDeg(Heading()) * velocity.x; }

    bool isAgainstTerrain = false;
};

}  // namespace headlong
