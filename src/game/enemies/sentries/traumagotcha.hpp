#pragma once

#include <string>

#include "game/enemies/base/regular_enemy.hpp"
#include "game/runtime/collision/hx_hit_box.hpp"

namespace headlong {

class HXChildSprite;
class HXPlayer;

/// A floating eye in a turning ring of orbs that patrols a stretch of air. Every 100 ticks, with a target, it
/// sends its orbs out in pairs round the target, stretches a laser between each pair, sets them trembling,
/// sweeps them across the target and pulls the orbs home. The lasers hurt heroes, and enemies of other sides
/// as they sweep. Beaten, it flings its orbs off, falls and leaves a core.
class Traumagotcha final : public RegularEnemy<Traumagotcha> {
public:
    static constexpr EnemyOptions kEnemy{.gate = TickGate::AfterRegistration,
                                         .ice = {.offset = {0, 0}, .frontOrder = {}},
                                         .debrisShakes = true};
    static constexpr float kPatrolSpeed = 2;  ///< Pixels per tick.
    static constexpr float kBobRate = 3;      ///< Degrees per tick.
    static constexpr float kVolleyEvery = 100;
    static constexpr float kSetAt = 70;       ///< Ticks into a volley: the lasers are set and hurt heroes,
    static constexpr float kSweepAt = 100;    ///< sweep across the target, hurting enemies too,
    static constexpr float kHoldAt = 115;     ///< stop,
    static constexpr float kRetractAt = 140;  ///< and go out as the orbs come home.
    static constexpr float kFireLookAt = 55;
    static constexpr float kSnapRate = 0.05f;    ///< Of the way out or home per tick: 20 ticks.
    static constexpr float kLaserHalf = 60;      ///< Pixels from a laser's middle to each of its orbs.
    static constexpr float kLaserWidth = 10;     ///< Pixels from its middle across it.
    static constexpr float kSweepShare = -0.2f;  ///< Of a laser's aim per tick as it sweeps.
    static constexpr float kPlayerRange = 10000;
    static constexpr float kEnemyRange = 800;
    static constexpr float kLaserDamage = 10;  ///< To an enemy.

    float patrolWidth = 160;             ///< Pixels to either side of where it was placed.
    float patrolHeight = 24;             ///< Pixels up and down of its bob.
    Array<Ref<HXChildSprite>> childOrb;  ///< Two for each laser: 2i and 2i + 1 hold laser i.
    Asset<Sprite> orbSpriteOff;
    Asset<Sprite> orbSpriteOn;  ///< While their laser is set.
    Array<Ref<HXChildSprite>>
        childLaser;                 ///< Each with its own animator; an angle of 0 lies flat, else upright.
    Array<Vec2> targetCoordinates;  ///< Where each laser aims, from the target.
    Array<HXHitBox> hbLaser;        ///< One for each laser, placed as it is set.
    bool targetEnemies = false;     ///< It goes for a near enemy of another side before a hero.
    Asset<AudioClip> sfxShoot;
    Asset<AudioClip> sfxLaserSet;
    Asset<AudioClip> sfxLaserGo;

    Vec2 startPos;
    float patrolStep = 0;     ///< Degrees of its bob.
    std::vector<Vec2> start;  ///< Of each orb, on the ring as the volley began.
    std::vector<Vec2> end;    ///< Of each orb, at its laser's end.
    std::vector<Vec2> targetVelocity;
    float snapRatio = 0;  ///< How far the orbs have gone from the ring to the lasers' ends.
    float shootTimer = 50;
    bool playSound = false;  ///< The laser's setting sound has played, and its sweep's is due.
    Ref<HXPlayer> targetPlayer;
    Ref<HXBaseEnemy> targetEnemy;
    HXActivationMode originalActivationMode = XY_RANGE;

    static void Describe(Description<Traumagotcha>& type);
    void CheckContent(const Node& where) const override;

    void Begin() override;

    void State_Default();
    void State_Shooting();

    /// Whether its lasers are sweeping, when they hurt enemies of other sides.
    bool Sweeping() const;
    int LaserCount() const { return childLaser.Count(); }

protected:
    void OnHit(DamageResult result) override;

private:
    void Patrol();
    void TurnTheRing();
    void StartVolley();
    void FindTargets();
    void Aim(const HXBaseObject& target);
    void SetLasers();
    void Sweep();
    void Retract();
    void PlaceBox(int laser);
    void ShowLaser(int laser, bool shown);
    void ShowOrbs(int laser, const Asset<Sprite>& sprite);
    void HurtHeroes();
    bool Upright(int laser) const;
};

}  // namespace headlong
