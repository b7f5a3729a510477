#pragma once

#include <vector>

#include "engine/base/array.hpp"
#include "engine/base/asset.hpp"
#include "game/runtime/hx_object_state.hpp"
#include "game/runtime/step_order.hpp"
#include "game/shooter/schmup_node.hpp"

namespace headlong {

class AudioClip;
class HXBaseObject;
class HXSchmupEnemy;
class PlayerDialogZone;
class PlayerShip;
class ProjectileBasic;
class SpikeTerrain;
class SpriteRenderer;
struct AnimatorController;

/// Runs a flying segment: it carries the view along a path of nodes, and everything of the segment rides
/// that view, the ship, the enemies, their shots and the backdrop. It wakes each waiting enemy as the view
/// comes near it, and speeds the flight up for a moment after each kill.
class HXSchmupManager final : public Component {
public:
    static constexpr int kTickOrder = TickOrder::kGimmicks;  ///< The view moves before what rides it.
    static constexpr Vec2 kHalfView{360, 180};               ///< Of the view `IsOnScreen` tests, pixels.
    static constexpr float kBandStart = 320;  ///< How far beyond the middle of the view an enemy wakes.
    static constexpr float kBandEnd = 360;
    static constexpr float kUpBandStart = 180;
    static constexpr float kUpBandEnd = 220;
    static constexpr float kBoostTicks = 40;  ///< Of speed for each kill.
    static constexpr float kBoostFactor = 1.5f;
    /// Seconds of flight ahead of the view at which a hull coming in is shown at its edge, over the lanes it
    /// blocks.
    static constexpr float kHullWarningSeconds = 1;

    /// The segment that runs now; empty once it has gone.
    static inline Ref<HXSchmupManager> current;

    Ref<PlayerShip> player;  ///< Set by the ship once it has flown in.
    Array<SchmupNode> nodes;
    int nodeIndex = 0;  ///< Where the stretch that the view is on starts.
    Ref<Object> cameraProxy;
    Ref<HXBaseObject> cameraProxyRef;          ///< Its `position` is the middle of the view.
    Array<Ref<PlayerDialogZone>> dialogZones;  ///< Zones that the ship sets off.
    HXObjectState state;
    float timer = 1;      ///< Seconds of the pause before the flight starts.
    float nodeTimer = 0;  ///< 0 to 1 along the stretch.
    Array<Ref<HXSchmupEnemy>> inactiveEnemies;
    Array<Ref<HXSchmupEnemy>> activeEnemies;
    Array<Ref<HXSchmupEnemy>> activatedLastFrame;
    int screenBuffer = 64;  ///< Pixels beyond the edge of the view at which an enemy comes in.
    Asset<AnimatorController> defaultProjectile;
    Asset<AudioClip> defaultProjectileClip;
    Array<Ref<SpikeTerrain>> damageTerrain;  ///< Boxes that the ship crashes into.
    Ref<Object> speedlines;                  ///< Sprites that show the boost.
    float boostTimer = 0;                    ///< Ticks.

    static void Describe(Description<HXSchmupManager>& type);
    void CheckContent(const Node& where) const override;

    void Create() override;
    /// The camera follows the view from now on, and what is placed under the manager, its backdrop, rides it.
    void Begin() override;
    void Tick() override;

    void State_TimedStop();
    void State_Moving();
    void State_Idle() {}

    void EnemyDied() { boostTimer = Max(kBoostTicks, boostTimer + kBoostTicks); }
    void RemoveThis(HXSchmupEnemy& enemy);

    /// Strictly inside the view.
    bool IsOnScreen(Vec2 at) const;
    Vec2 ProxyPosition() const;
    /// Pixels per second that the view flies now, its boost with it; none while it waits or rests.
    float FlightSpeed() const;

    /// The segment's standard enemy shot, which rides the view.
    Ref<ProjectileBasic> SpawnProjectile(Vec2 at, Vec2 velocity);
    /// Empty, and nothing fired, from outside the view or before the ship has flown in.
    Ref<ProjectileBasic> ShootAtPlayer(Vec2 at, float speed);
    /// Empty, and nothing fired, from outside the view.
    Ref<ProjectileBasic> ShootAtPoint(Vec2 at, Vec2 target, float speed);
    /// From anywhere. Degrees counter-clockwise from the right.
    Ref<ProjectileBasic> ShootAtAngle(Vec2 at, float speed, float angle);

    /// The path's height at `x`, or 0 where no stretch spans it.
    float GetYatX(float x) const;

    void CheckEnemyActivation();
    /// Flashes a box at the front edge of the view over each hull that the flight will reach within
    /// `kHullWarningSeconds`, once for each hull, for as long as it takes to come in.
    void WarnOfHullsAhead();

private:
    void SetUpEnemies();
    void ShowSpeedlines(float alphaStep, float alphaLimit);

    Array<Ref<SpriteRenderer>> speedlineSprites;
    Vec2 lastProxyPosition;        ///< Where the last activation pass saw the view.
    std::vector<bool> hullWarned;  ///< By the index of `damageTerrain`.
};

}  // namespace headlong
