/*
 * Runs the cannon as two states that share `shootTimer`: State_Default charges it and looks for a
 * player in the height band, and State_Shooting spends it on volleys until `shotsFired` reaches
 * `shotsToFire`. The handover resets both counters, so an attack starts from zero however far the
 * charge had grown. Facing is read here but not changed, so the shots and the warning follow the
 * `direction` it already has.
 */
#include "game/enemies/turrets/boom_beth.hpp"

#include "engine/animation/animator.hpp"
#include "engine/content/description.hpp"
#include "engine/scene/world.hpp"
#include "game/enemies/turrets/turret_kit.hpp"
#include "game/items/pickups/item_core.hpp"
#include "game/kit/enemy_kit.hpp"
#include "game/player/hx_player.hpp"
#include "game/runtime/audio/hx_audio.hpp"
#include "game/runtime/camera/hx_camera.hpp"
#include "game/runtime/hx_stage.hpp"

namespace headlong {
namespace {

constexpr float kWarningTicks = 80;
constexpr float kWarningWidth = 64;
constexpr float kSpreadAngle = 30;  ///< Degrees between the small shots.
constexpr int kSpreadEvery = 3;     ///< Volleys.
constexpr float kDeathShake = 5;

}  // namespace

DESCRIBE_CLASS(BoomBeth, EnemyBase) {
    FIELDS(baseSprite, projectileSource, projectileAnimator, projectileAnimatorShort, waveVelocity,
           smallShotVelocity, sineWaveLength, sineWaveSpeed, shotsToFire, attackRange, sfxShoot,
           sfxProjectileHit);
}

void BoomBeth::State_Default() {
    if (HXCamera::stageCamera->bottom < position.y) {
        shootTimer += HXStage::deltaTime;
    } else {
        // Held at 30, it needs more than 90 further ticks above the bottom edge before it can
        // attack.
        shootTimer = kHeldCharge;
    }
    for (HXPlayer& player : HXPlayer::Active()) {
        if (player.position.y <= position.y - attackRange || player.position.y >= position.y + attackRange) {
            continue;
        }
        // The charge has no cap: after a long wait without a level player, one who steps into the
        // band sets off the attack in that same tick.
        if (shootTimer > kChargeTicks) {
            shootTimer = 0;
            shotsFired = 0;
            animator->Play("Shoot");
            state = &BoomBeth::State_Shooting;
            HXAudio::PlaySfx(sfxShoot);
            const bool right = direction == FACING_RIGHT;
            AttackWarning{.parent = object,
                          .size = {kWarningWidth, 2 * std::abs(sineWaveLength)},
                          .ticks = kWarningTicks,
                          .left = right,
                          .right = !right}
                .Show();
        }
        // One level player is enough, so the search ends here whether or not the charge was full.
        break;
    }
    InteractWithObjects();
}

void BoomBeth::State_Shooting() {
    shootTimer += HXStage::deltaTime;
    if (shootTimer >= kVolleyTicks) FireVolley();
    if (shotsFired >= shotsToFire) {
        shootTimer = 0;
        animator->Play("Default");
        state = &BoomBeth::State_Default;
    }
    InteractWithObjects();
}

void BoomBeth::FireVolley() {
    const float facing = SignOf(direction);
    const Vec2 muzzle = MuzzlePoint(*projectileSource);
    const Shot shot{.at = muzzle,
                    .direction = direction,
                    .ending = HXExplodeType::WHITEBURST,
                    .sfxExplode = sfxProjectileHit,
                    .owner = this,
                    .faction = faction};
    for (const float wave : {sineWaveLength, -sineWaveLength}) {
        Shot weaving = shot;
        weaving.velocity = {waveVelocity * facing, 0};
        weaving.look = projectileAnimator;
        if (const Ref<ProjectileBasic> fired = SpawnShot(weaving)) {
            fired->sineWaveLength = wave;
            fired->sineWaveSpeed = sineWaveSpeed;
        }
    }
    // Tested before the count goes up, so the first volley has a fan. With six volleys, those at
    // counts 0 and 3 have one, which makes 18 shots in all.
    if (shotsFired % kSpreadEvery == 0) {
        for (int j = -1; j <= 1; ++j) {
            Shot small = shot;
            // For j = -1 at speed 8 this is about (6.9, -4). Facing mirrors x alone, so the fan
            // opens up and down alike on both sides.
            const Vec2 way = Direction(kSpreadAngle * static_cast<float>(j)) * smallShotVelocity;
            small.velocity = {way.x * facing, way.y};
            small.look = projectileAnimatorShort;
            if (const Ref<ProjectileBasic> fired = SpawnShot(small)) {
                fired->sineWaveLength = 0;
                fired->sineWaveSpeed = 0;
            }
        }
    }
    shotsFired += 1;
    // Subtracting keeps the overshoot: a timer of 3.5 leaves 0.5 toward the next volley, so uneven
    // ticks do not slow the rate.
    shootTimer -= kVolleyTicks;
}

void BoomBeth::DropReward() {
    ReleaseCrystals(position);
    ItemCore::Drop(position, velocity);
}

void BoomBeth::EndDeath() {
    if (baseSprite) Destroy(baseSprite);
    animator->SetEnabled(false);
    HXStage::DismantleBoss(*object);
    HXStage::DestroyStageObject(this);
    HXAudio::PlayStaticSfx(sfxExplode);
    HXCamera::Shake(kDeathShake);
}

}  // namespace headlong
