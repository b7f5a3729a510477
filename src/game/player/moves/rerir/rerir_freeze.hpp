#pragma once

#include <optional>
#include <string>
#include "game/items/effects/hx_explode_type.hpp"
#include "game/runtime/collision/hx_hit_box.hpp"
#include "game/runtime/hx_base_object.hpp"
#include "game/runtime/stage_object.hpp"

namespace headlong {

class AudioClip;
class ProjectileBasic;
struct AnimatorController;

/// What a caster sets on her pooled shots besides their flight; empty leaves what the copy was last given.
struct IceShotValues {
    std::optional<float> attackPower;
    std::optional<bool> destroyOnHit;
    std::optional<bool> ignoreTerrain;
};

/// One of the caster's ice shots, on her side and facing her way; none when the pool has none left.
Ref<ProjectileBasic> SpawnIceShot(HXBaseObject& caster, std::string_view faction,
                                  Asset<AnimatorController> look, Vec2 at, Vec2 velocity,
                                  HXExplodeType ending, const IceShotValues& values);

/// One pulse of the ray that Rerir fires over her head.
void FireFreezeRay(HXBaseObject& caster, std::string_view faction, Asset<AnimatorController> look,
                   const IceShotValues& values = {});

// Rerir's other casts, which the hero, her companion and her rival share.

/// Ahead of the caster along its body, and `across` to the side of that line.
Vec2 PointAhead(const HXBaseObject& caster, float ahead, float across);
/// An ice shot straight ahead, from `across` above the caster's line.
void ShootIce(HXBaseObject& caster, std::string_view faction, Asset<AnimatorController> look, float speed,
              float across, const IceShotValues& values = {});
/// The four icicles of the slam, fanned up and ahead; a wall close in front throws them back.
void ThrowIcicles(HXBaseObject& caster, std::string_view faction, Asset<AnimatorController> look,
                  const IceShotValues& values = {});
/// Lays one ice patch under a sprinting runner for each tick of the sprint, wherever in the frame that tick
/// fell. The timer carries what is left to the next frame.
void LayIceTrail(const HXBaseObject& runner, bool sprints, float& iceFloorTimer);

/// A ring of frost that bounces along, and freezes the first enemy that it touches.
class RerirFreeze final : public StageObject<RerirFreeze, HXBase360> {
public:
    static constexpr int kPoolSize = 32;

    float attackPower = 0;  ///< Against what cannot be frozen.
    float freezeTime = 0;
    float attackEnemyInvTime = 15;
    HXHitBox hbTouch;
    float soundRange = 0;
    Asset<AudioClip> sfxRebound;
    Asset<AudioClip> sfxExplode;
    bool animationFinished = false;  ///< Keyed by its burst.

    Ref<HXBaseObject> parentObject;
    std::string faction;
    float explodeTimer = -1;  ///< Ticks left, or -1 for no limit.
    float gravityStrength = 0;
    Vec2 attackKnockback;
    bool enemyCollision = false;
    bool stop = false;  ///< It has burst.

    static void Describe(Description<RerirFreeze>& type);

    void ObjectCreated() override;
    void Tick() override;

    void Collide();

private:
    void State_Default();
    void State_Done();
    void Bounce();
    void PlayIfNear(const Asset<AudioClip>& sound) const;

    float sparkleTimer = 0;
    bool collisionX = false;  ///< It has already bounced off what it touches.
    bool collisionY = false;
};

}  // namespace headlong

namespace headlong {

/// Throws a ring of frost ahead of the caster, with a share of its forward speed, lasting `lifetime` ticks.
Ref<RerirFreeze> CastFrostRing(HXBaseObject& caster, std::string_view faction, float lifetime);

}  // namespace headlong
