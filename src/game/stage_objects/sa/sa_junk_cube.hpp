#pragma once

#include "engine/base/array.hpp"
#include "engine/base/asset.hpp"
#include "engine/scene/component.hpp"
#include "game/gimmicks/blocks/hx_push_block.hpp"

namespace headlong {

class Collider;
class Sprite;

/// A cube of scrap off the junk line. It falls, slides down slopes and can be pushed (and, where the scene
/// allows, kicked) like any push block; once it comes to rest it bursts into tumbling debris.
class SAJunkCube final : public StageObject<SAJunkCube, HXPushBlockBase> {
public:
    static constexpr int kPoolSize = 32;

    Array<Asset<Sprite>> debrisSprites;  ///< One piece of debris for each.
    bool destroyOnStop = true;
    float destroyTimerDuration = 2;       ///< Ticks at rest before it bursts.
    float aerialAngleCorrectionRate = 3;  ///< Degrees per tick back to upright, in the air.
    Asset<AudioClip> sfxDestroy;
    float destroyTimer = 0;

    static void Describe(Description<SAJunkCube>& type);
    void CheckContent(const Node& where) const override;

    void ObjectCreated() override;
    void ResetStaticVars() override { classID = -1; }
    void SetupProperties() override;
    void WhileAirborne() override;

    void State_Default();
    void State_Destroyed() {}
    void UpdateDestroyTimer();
    /// Bursts it at once.
    void Action_Destroy();
};

/// A piece of a burst junk cube, tumbling down until it falls out of sight.
class SAJunkCubeDebris final : public StageObject<SAJunkCubeDebris, HXBase360> {
public:
    static constexpr int kPoolSize = 64;
    static constexpr int kTickOrder = TickOrder::kGimmicks;

    HXHitBox hbTouch;  ///< What a compressor swallows.

    static void Describe(Description<SAJunkCubeDebris>& type);
    void CheckContent(const Node& where) const override;

    void ObjectCreated() override;
    void ResetStaticVars() override { classID = -1; }
    void Tick() override;

private:
    /// Whether it lies still on ground that has neither moved nor gone since it came to rest there, so
    /// that a step through the terrain would leave it as it is.
    bool AtRest() const;

    Ref<Collider> restingOn;  ///< The ground it came to rest on,
    Vec3 restingOnAt;         ///< and where that ground stood then.
};

/// The head of the junk line: it drops a cube every so often.
class SAJunkCubeGenerator final : public Component {
public:
    float frequency = 120;  ///< Ticks between cubes.
    float spawnTimer = 0;

    static void Describe(Description<SAJunkCubeGenerator>& type);
    void CheckContent(const Node& where) const override;

    void Tick() override;
};

/// Turns a piece toward upright by `rate` degrees this tick, as it tumbles.
float TurnUpright(float angle, float rate, float topLimit);

}  // namespace headlong
