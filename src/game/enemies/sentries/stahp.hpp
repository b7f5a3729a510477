#pragma once

#include "game/enemies/base/regular_enemy.hpp"
#include "game/runtime/collision/hx_hit_box.hpp"

namespace headlong {

class HXChildSprite;
class HXPlayer;
class SpriteRenderer;

/// A winged signal light that hunts the hero: it swoops to a spot just ahead of and above the hero, rides
/// along there while its lamps count down green, yellow and red, then stops and drops a long laser for two
/// seconds. The laser hurts the hero it tracks and the hero's mech. Leaving the view cuts the laser off.
/// Beaten, it falls and leaves three crystals.
class Stahp final : public RegularEnemy<Stahp> {
public:
    static constexpr EnemyOptions kEnemy{.startsSwitchedOff = true, .reward = Reward::None};
    static constexpr float repositionTime = 50;  ///< Ticks of the swoop at most.
    static constexpr float lightTime = 50;       ///< Ticks of each lamp after its clip has raised the flag.
    static constexpr float laserTime = 120;
    static constexpr float kSpotRange = 800;
    static constexpr float kLaserDamage = 0.75f;  ///< Petals per tick.
    static constexpr float kLaserHalfWidth = 10;
    static constexpr float kLaserHalfLength = 240;
    static constexpr float kFlareFade = 50;  ///< Ticks over which the lamps' flares fade.
    static constexpr float kFlareAlpha = 0.8f;
    /// Beyond the view, less on the sides and more above and below, where it stops hunting and cuts the
    /// laser.
    static constexpr float kOffSides = 50;
    static constexpr float kOffEnds = 400;

    float trackDistX = 16;       ///< Pixels ahead of the hero.
    float trackDistY = 110;      ///< Pixels above the hero.
    bool animationFlag = false;  ///< Raised by its clips as each lamp is lit and once its cool-down is over.
    Ref<HXChildSprite> pfWingSprite;
    Ref<HXChildSprite> pfChildLaser;
    Array<Ref<SpriteRenderer>> lensFlare;
    HXHitBox hbLaser;
    Asset<AudioClip> sfxCharge;
    Asset<AudioClip> sfxShoot;

    int phase = 0;
    float genericTimer2 = 0;   ///< Ticks away from its resting clip.
    bool genericFlag = false;  ///< Its swoop has begun to brake.
    Vec2 offset;               ///< From the tracked hero.
    float distMoved = 0;
    float distToMove = 0;
    float offsetVelocity = 0;
    float offsetAccel = 0;
    float moveAngle = 0;
    bool offScreen = false;
    Ref<HXPlayer> targetPlayer;
    Ref<HXChildSprite> wingSprite;
    Ref<HXChildSprite> childLaser;

    static void Describe(Description<Stahp>& type);
    void CheckContent(const Node& where) const override;

    void Begin() override;
    void Tick() override;

    void State_Default();
    void State_Reposition();
    void State_Track();
    void State_Laser();

protected:
    void OnHit(DamageResult result) override;
    void DropReward() override;

private:
    bool InDefaultClip() const;
    void UpdateLensFlare();
    void LaserOff();
    void ShowLaser(bool shown);
    void Ride();
    void BurnTarget();
};

}  // namespace headlong
