#pragma once

#include "game/enemies/base/regular_enemy.hpp"
#include "game/kit/enemy_kit.hpp"
#include "game/runtime/collision/hx_hit_box.hpp"

namespace headlong {

class HXChildSprite;
class HXPlayer;
class HXWaterSurface;

/// A spiked weight that hovers to and fro at its height. When someone passes below, it drops on them, spikes
/// first, strikes the ground with a shake and slowly opens a pair of jaws that bite whoever touches them. It
/// may go back up to where it hovered once it has been far out of view.
class Jawdrop final : public RegularEnemy<Jawdrop> {
public:
    static constexpr EnemyOptions kEnemy{
        .gate = TickGate::AfterRegistration,
        .facing = Facing::None,
        .flashesParts = true,
        .resetsSensors = true,
        .stopsAnimatorWhenFrozen = false,
        .killInvincibility = std::nullopt,
        .blockSound = true,
        .ice = {.frontOrder = std::nullopt},
        .death = DeathForm::Own,
        .reward = Reward::Shade,
        .debrisShakes = true,
    };
    /// It drops only at a hero below, and its patrol passes over a hero only near it.
    static constexpr EnemyTraits kTraits{.above = 200, .ahead = 40};
    static constexpr float kFirstDropAfter = 50;  ///< Ticks of hovering before it may drop.
    static constexpr float kHangTicks = 8;        ///< Still, under its warning, before it falls.
    static constexpr float kGravity = 0.375f;
    static constexpr float kTopFallSpeed = 20;  ///< Pixels per tick.
    static constexpr float kPatrolPause = 12;   ///< Ticks at each end of its patrol.
    static constexpr float kTauntTicks = 25;    ///< After a blow turned aside by its open jaws.
    static constexpr float kJawsOpen = 90;      ///< Degrees.
    static constexpr float kBiteDamage = 0.5f;  ///< Petals, of the spikes and of the jaws.

    float patrolWidth = 0;     ///< Pixels to either side of where it was placed.
    float patrolVelocity = 0;  ///< Pixels per tick, its sign the first way; 0 keeps still.
    float triggerRangeX = 0;   ///< Pixels to either side under it in which a player makes it drop.
    float triggerRangeY = 0;   ///< Pixels down from it.
    Asset<Sprite> spriteFront;
    Asset<Sprite> spriteLeft;
    Asset<Sprite> spriteRight;
    Asset<Sprite> spriteTaunt;
    Ref<HXChildSprite> childLeft;  ///< The jaws: templates.
    Ref<HXChildSprite> childRight;
    HXHitBox hbAttack;  ///< The open jaws.
    HXHitBox hbSpike;   ///< Its spiked underside, while it falls.
    Ref<HXWaterSurface> targetWaterSurface;
    bool respawnEnabled = false;
    Asset<AudioClip> sfxFall;
    Asset<AudioClip> sfxLand;
    Asset<AudioClip> sfxOpen;

    float shootTimer = kFirstDropAfter;  ///< Ticks, the clock of each state.
    float turnTimer = 0;                 ///< Ticks: of a pause in the patrol, or of a taunt.
    Vec2 spawnPoint;
    Vec2 start;  ///< Where it landed.
    Ref<HXPlayer> targetPlayer;
    bool inWater = false;
    ComingBack comingBack;

    static void Describe(Description<Jawdrop>& type);

    void Begin() override;
    void Tick() override;

    void State_Default();
    void State_Falling();
    void State_Open();

protected:
    void OnHit(DamageResult result) override;
    void DeathStep() override;

private:
    void React();
    void Patrol();
    void Drop();
    void Land();
    void OpenJaws(float t);
    void ShowSprite(const Asset<Sprite>& sprite, bool jawsShown);
    void Bite();
    void Reset();
};

}  // namespace headlong
