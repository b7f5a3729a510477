/*
 * Lets a landing wave hurt both sides by separate routes. Enemies are hit through the damage check
 * filled in below, and breakable things through the breaker entry, while Tick looks for players
 * itself. The faction decides who is spared, and the animation inherited from OneShotEffect
 * decides how long the wave lasts.
 */
#include "game/items/effects/small_shockwave.hpp"

#include "engine/content/description.hpp"
#include "game/items/effects/hit_sparks.hpp"
#include "game/player/hx_player.hpp"
#include "game/player/pending_hurt.hpp"
#include "game/runtime/audio/hx_audio.hpp"
#include "game/runtime/damage/breakers.hpp"
#include "game/runtime/damage/hx_base_enemy.hpp"

namespace headlong {
namespace {

constexpr float kEnemyDamage = 10;
constexpr float kFinishingDamage = 40;
constexpr float kMostHealthToFinish = 50;
constexpr float kEnemyInvincibility = 5;

constexpr float kPlayerDamage = 0.5f;
constexpr float kMostPlayerDamage = 1;  ///< Of all the waves that touch her in one frame.
constexpr float kSparkSpread = 20;

DamageResult DamageCheck_SmallShockwave(HXBaseEnemy& enemy, SmallShockwave& wave) {
    if (wave.faction == enemy.faction) return NO_DAMAGE;
    // The health left after a plain hit decides whether the finishing damage is added. At a
    // multiplier of 1, an enemy with 60 health would have 50 left and takes 50, but one with 61
    // takes only 10.
    const float healthLeft = enemy.health - kEnemyDamage * enemy.receivedDamageMultiplier;
    const bool finishes = wave.instantKill && healthLeft <= kMostHealthToFinish;
    return enemy.TakeHit(enemy.ContactWith(wave, wave.hbTouch),
                         {.from = wave.position,
                          .damage = kEnemyDamage + (finishes ? kFinishingDamage : 0),
                          .invincibility = kEnemyInvincibility,
                          .knockback = wave.velocity,
                          .hitSfx = HXAudio::SFX_HIT_DEEP});
}

const FillsDamageSlot<SmallShockwave> check(DamageSlot::SmallShockwave, DamageCheck_SmallShockwave);
const Breaks<SmallShockwave> breaks(Breaker::SmallShockwave, [](SmallShockwave& wave, BreakTarget) {
    return Blow{.box = wave.hbTouch, .sparkSpread = std::nullopt, .cutsParachute = false};
});

}  // namespace

DESCRIBE_CLASS(SmallShockwave, OneShotEffect) {
    FIELDS(hbTouch, instantKill);
}

void SmallShockwave::ObjectCreated() {
    OneShotEffect::ObjectCreated();
    faction.clear();
    hbTouch.enabled = true;
}

void SmallShockwave::Tick() {
    ForEachFoeTouching(*this, hbTouch, faction, [&](HXPlayer& player) {
        // Hurts add up under a cap: three waves at once would make 1.5, but she loses 1.
        PendingHurt{.damage = kPlayerDamage, .rule = PendingHurt::ADD, .cap = kMostPlayerDamage}.On(
            player, HurtSource::Box(*this, hbTouch));
        HitSpark::Spawn(
            SparkPlacement{.source = player.position, .randomRange = kSparkSpread}.PointFrom(position));
    });
    // ObjectCreated doesn't reset this flag, so it is cleared before the base Tick despawns the
    // wave. Otherwise the next use from the pool would inherit it.
    if (animationFinished) instantKill = false;
    OneShotEffect::Tick();
}

}  // namespace headlong
