#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/base/array.hpp"
#include "engine/base/asset.hpp"
#include "engine/math/vector.hpp"
#include "engine/scene/component.hpp"
#include "game/hud/notices/lock_on_crosshair.hpp"
#include "game/runtime/hx_base_object.hpp"
#include "game/runtime/step_order.hpp"

namespace headlong {

class Animator;
class AudioClip;
class HXPlayer;
struct AnimatorController;

/// A stretch of the park under fire from a pitcher out of sight. Every 240 ticks while the hero is inside, a
/// crosshair settles on the hero and follows for a while, then locks, and a ball flies in from a fixed side
/// to burst where it locked. The park's screens light up for each throw.
class ZLSniperZone final : public Component {
public:
    static constexpr int kLateOrder = LateOrder::kFollowers;
    static constexpr float kCycle = 240;  ///< Ticks from one throw's start to the next.
    static constexpr float kLockAt = 80;  ///< Ticks of the crosshair following before it locks.
    static constexpr float kShownFor = 130;
    static constexpr float kBallSpeed = 30;  ///< Pixels per tick.

    Vec2 range;  ///< Half its width and height, round where it stands.
    Array<Ref<Animator>> tv;
    /// The crosshair, then its two turning rings.
    Array<Ref<Object>> crosshair;
    Asset<AnimatorController> projectileAnimator;
    Vec2 projectileSpawnOffset;  ///< Where the ball is thrown from, from the hero.
    std::string projectileFaction;
    Asset<AudioClip> sfxBaseballExplode;
    Ref<Object> directionArrow;  ///< On the crosshair's rim, on the side that the ball comes from.
    float directionArrowCenterOffset = 48;
    float directionArrowHalfLength = 96;

    Ref<HXPlayer> targetPlayer;  ///< Kept once the hero has come in.
    float edgeLeft = 0, edgeRight = 0, edgeTop = 0, edgeBottom = 0;
    bool playerInRange = false;
    float shootTimer = 0;  ///< Below 0 while the next throw waits.
    bool hasBaseball = false;
    float crosshairTimer = 0;  ///< Ticks of the crosshair shown; 0 when hidden.
    bool tvsAreOn = false;
    LockOnCrosshair lockOn;

    static void Describe(Description<ZLSniperZone>& type);
    void CheckContent(const Node& where) const override;

    void Begin() override;
    void LateTick() override;

private:
    void SwitchScreensOff();
    void WatchForTheHero();
    void SwitchScreensOn();
    void Aim();
    void Throw();

    std::vector<std::pair<Ref<HXBaseObject>, HXActivationMode>> screenModes;
};

}  // namespace headlong
