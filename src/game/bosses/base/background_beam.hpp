#pragma once

#include "engine/base/array.hpp"
#include "engine/math/vector.hpp"
#include "game/runtime/hx_base_object.hpp"

namespace headlong {

class SpriteRenderer;
class Warning;

/// The beam of a foe far behind the stage, whose owner stands in the heroes' plane as the point that it aims
/// at. Two markers spiral in on that point while it charges; then the beam, a chain of sprites from the point
/// back to the foe's mouth in the backdrop, bowed towards the middle of the view, burns a circle round the
/// point and sweeps it on past where the hero stood, with blasts all round. Whatever it burns through a
/// breakable wall breaks. Both the chaser on the shore and the cannon on the moon fire it; what differs
/// between them is a `Look`.
class BackgroundBeam {
public:
    static constexpr float kChargeTicks = 360;  ///< Of the markers spiralling in, before it fires.
    static constexpr float kWarnAfter = 260;    ///< Ticks of charge after which the first shot is announced.
    static constexpr float kWarningTicks = 100;
    static constexpr float kWarningSize = 200;  ///< Pixels, each way.
    static constexpr float kLightsAt = 30;      ///< Ticks into a shot at which the beam shows and burns.
    static constexpr float kSweepsFrom = 50;    ///< Ticks into a shot.
    static constexpr float kSweepSpeed = 10;    ///< Pixels per tick.
    static constexpr float kShotTicks = 200;
    static constexpr float kReach = 200;       ///< Pixels round the aim point that it burns.
    static constexpr float kDamage = 2;        ///< Petals a tick, to a hero who is not invincible.
    static constexpr float kRehitWindow = 55;  ///< Ticks of invincibility, at most which it burns again.
    static constexpr float kThickest = 2;      ///< Of the sprites' scale.

    /// What differs between the foes that fire it.
    struct Look {
        float shake = 15;              ///< Ticks of screen shake at each burst of blasts.
        float turnPerSprite = 5;       ///< Degrees that each sprite is turned past the one before it.
        bool sparesTheFallen = false;  ///< A hero knocked out for good is not burnt.
    };

    /// The chain's sprites: lit ones, with `unlitPerLit` unlit ones after each, until `mostLit` are lit.
    struct Chain {
        int count = 200;
        Ref<Object> lit;  ///< Templates.
        Ref<Object> unlit;
        float unlitPerLit = 0;
        int mostLit = 200;
    };

    Array<Vec3> waypoints;  ///< Where each sprite is this frame.
    Array<Ref<SpriteRenderer>> waypointSprites;
    float spinOffset = 0;  ///< Degrees.
    float moveTimer = 0;   ///< Ticks, of the charge or the shot.
    float shootTimer = 0;  ///< Ticks to the next burst of blasts.
    bool drawLaser = false;
    float laserAngle = 0;  ///< Radians, from the hero to the aim point as the shot began.
    float laserScale = 0;  ///< Of the sprites' thickness, from 0 to `kThickest`.

    /// Makes the chain's sprites under `owner`, switched off.
    void MakeChain(Object& owner, const Chain& chain);

    /// Advances the charge and spirals the markers in: from 600 pixels either side, out of the view, they
    /// meet on the aim point at `kChargeTicks`.
    void Charge(SpriteRenderer* markerA, SpriteRenderer* markerB);
    /// Puts the markers where they are `ticks` into a charge.
    static void PlaceMarkers(SpriteRenderer* markerA, SpriteRenderer* markerB, float ticks);
    bool Charged() const { return moveTimer > kChargeTicks; }
    bool WarningDue() const { return moveTimer > kWarnAfter; }
    /// The sign on the screen's edge for the first shot, held on the aim point. Empty when the pool is full.
    static Ref<Warning> Warn(const HXBaseObject& aim);
    /// Turns the sweep from the hero's place through the aim point, and starts the shot's timers.
    void Aim(Vec2 aimPoint, Vec2 hero);

    enum class Shot {
        Charging,  ///< Before it shows.
        Lit,       ///< The frame it shows.
        Burning,
        Over,  ///< Its timers are back at 0 and it is going out.
    };
    /// A tick of the shot, which moves `aim` along the sweep.
    Shot Fire(HXBaseObject& aim, const Look& look);
    /// Burns the heroes and breakables within reach of the aim point.
    static void Burn(const HXBaseObject& aim, const Look& look);

    /// Lays the chain from the aim point to `mouth`, a point of a backdrop layer that moves by `parallax`
    /// of the view, and grows or shrinks it; it switches on or off all at once.
    void Draw(Vec2 aimPoint, Vec3 mouth, Vec2 parallax, const Look& look);

private:
    void Blast(Vec2 aimPoint, const Look& look);
};

}  // namespace headlong
