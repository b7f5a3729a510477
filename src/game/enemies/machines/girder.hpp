#pragma once

#include "game/enemies/base/regular_enemy.hpp"
#include "game/runtime/collision/hx_hit_box.hpp"

namespace headlong {

class HXChildSprite;

/// A squat machine that walks by cartwheeling on a long jointed arm. With its body anchored the arm swings
/// over until the bar at its end slams down; then the body swings over the bar and slams down beyond it.
/// Each slam shakes the ground and throws a pair of shockwaves along it. At the ends of its stretch it swaps
/// the end it stands on and goes back.
class Girder final : public RegularEnemy<Girder> {
public:
    static constexpr EnemyOptions kEnemy{.startsSwitchedOff = true};

    int segments = 0;              ///< In each of the arm's two rows.
    Ref<HXChildSprite> pfSegment;  ///< Templates.
    Ref<HXChildSprite> pfBar;
    Vec2 segmentSpacing{16, 24};  ///< Pixels of reach of each segment, across and up.
    float armRotation = 0;        ///< Degrees, in [0, 360).
    float liftSpeed = 0;          ///< Degrees a tick at most.
    float movementDelay = 0;      ///< Ticks of rest after each slam.
    HXHitBox walkRange;           ///< Its left and right, from where it was placed, bound its walk.
    Asset<AudioClip> sfxSlam;     ///< The bar comes down.
    Asset<AudioClip> sfxSlam2;    ///< The body comes down.

    Array<Ref<HXChildSprite>> segmentFront;  ///< Drawn before the body, and
    Array<Ref<HXChildSprite>> segmentBack;   ///< behind it.
    Ref<HXChildSprite> bar;
    float currentSpeed = 0;  ///< Degrees a tick.
    float delay = 0;         ///< Ticks of rest left.
    Vec2 barCollision;       ///< Where the bar is planted, while the body swings.
    float startX = 0;

    static void Describe(Description<Girder>& type);
    void CheckContent(const Node& where) const override;

    void Begin() override;

    /// The body stands and the arm swings.
    void State_Default();
    /// The bar stands and the body swings.
    void State_Lift();

    /// Swings the arm by `amount` degrees a tick, the way it faces.
    void Rotation(float amount);

protected:
    void OnHit(DamageResult result) override;

private:
    void TurnCheck();
    Vec2 BarOffset() const;
    bool BarTouchesGround() const;
    bool BodyTouchesGround() const;
    void PlaceBody();
    bool InDownSweep() const;
    void Slam(Vec2 at, float depth, const Asset<AudioClip>& sound);
};

}  // namespace headlong
