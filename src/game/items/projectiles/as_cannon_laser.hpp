#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "game/runtime/collision/hx_hit_box.hpp"
#include "game/runtime/stage_object.hpp"

namespace headlong {

class HXPlayer;

/// How a beam leaves its gun. Whatever it does not give, the beam takes from its template, so that no beam
/// carries a field left over from its last use.
struct BeamSpawn {
    Vec2 at;
    float angle = 0;  ///< Degrees, along which it grows and flies.
    std::string_view faction;
    HXDirection direction = FACING_RIGHT;  ///< Facing left mirrors the beam back along its angle.
    bool tiny = false;                     ///< The shooter segments' small beam, a fifth as fast.
    std::optional<float> speed;            ///< Pixels per tick; empty keeps the template's.
    std::optional<float> halfThickness;    ///< Of the damaging box, in pixels at its full size.
};

/// A straight laser that stretches out of its gun to twice its length, then flies on through everything for
/// the rest of its life. It hurts every player it touches, and enemies of another side; the tiny one of the
/// shooter segments hurts only the first that it touches.
class ASCannonLaser final : public StageObject<ASCannonLaser> {
public:
    static constexpr int kPoolSize = 32;
    static constexpr float kLifeTicks = 200;
    static constexpr float kFullCharge = 2;   ///< Of `laserLength`, which is also the x scale it grows to.
    static constexpr float kTinySize = 0.1f;  ///< Of the full beam's length.

    float explodeTimer = kLifeTicks;  ///< Ticks; at -1 or below it never runs out.
    float speed = 0;                  ///< Pixels per tick, which the guns read.
    HXHitBox hbTouch;                 ///< Its right side follows the growth.
    float laserLength = 256;          ///< Pixels of box per unit of growth.
    float chargeTime = 0;             ///< The growth, from 0 to 2.
    bool tiny = false;
    bool didDamage = false;  ///< A tiny beam that has hurt something hurts nothing more.
    std::string faction;

    static void Describe(Description<ASCannonLaser>& type);
    void CheckContent(const Node& where) const override;

    /// A beam from the pool, set up for its gun. Empty in a scene that holds no beam template.
    static Ref<ASCannonLaser> Fire(const BeamSpawn& spawn);

    void Create() override;
    void ObjectCreated() override;
    void ResetStaticVars() override { classID = -1; }
    void Tick() override;

    /// Where the middle of its damaging box is in the world.
    Vec2 BoxCentre() const;

private:
    void GrowOrFly();
    void Hurt(HXPlayer& player);

    // As the template has them, for a spawn that leaves them out.
    float authoredSpeed = 0;
    HXHitBox authoredBox;
    Vec3 authoredScale{1};
};

}  // namespace headlong
