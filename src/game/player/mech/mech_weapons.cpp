#include "engine/math/random.hpp"
#include "game/items/effects/small_shockwave.hpp"
#include "game/items/effects/white_burst.hpp"
#include "game/player/hx_player.hpp"
#include "game/player/mech/bff_micro_missile.hpp"
#include "game/player/mech/bff_projectile.hpp"
#include "game/player/mech/missile_targets.hpp"
#include "game/player/mech/player_zev2000.hpp"
#include "game/player/mech/targeting_circle.hpp"
#include "game/runtime/audio/hx_audio.hpp"
#include "game/runtime/damage/boss_weakpoint.hpp"
#include "game/runtime/hx_stage.hpp"

namespace headlong {
namespace {

constexpr float kBarrelLength = 120;
constexpr float kShotSpeed = 16;
constexpr float kShotClimbs[] = {0, 5, -5};
constexpr float kQuietShotTicks = 20;
constexpr float kFeet[] = {72, -114};  ///< Ahead of its centre.
constexpr int kLaunchSpread = 45;
constexpr float kCircleDepth = 12;

}  // namespace

void PlayerZEV2000::Action_Projectile() {
    const float facing = SpriteFacing();
    const Vec2 muzzle = Vec2(shootPoint->Position()) + Vec2(facing * kBarrelLength, 0);
    if (shootAudio <= 0) {
        HXAudio::PlaySfx(sfxShoot);
    } else {
        HXAudio::PlayStaticSfx(sfxShootSmall);
    }
    shootAudio = kQuietShotTicks;

    for (const float climb : kShotClimbs) {
        BFFProjectile& shot = *BFFProjectile::Spawn(muzzle);
        shot.angle = 0;
        shot.direction = direction;
        shot.SetScale({facing, 1, 1});
        shot.velocity = {velocity.x + facing * kShotSpeed, climb};
        shot.attackPower = projectileDamage;
        shot.parentObject = this;
        shot.faction = weakPoint->faction;
    }
    timeSinceLastFired = 0;
    WhiteBurst::Spawn(muzzle);
}

void PlayerZEV2000::Action_Shockwave() {
    const float ground = bottomProxy->position.y - bottomProxy->halfHeight;
    for (const float foot : kFeet) {
        for (const float side : {1.0f, -1.0f}) {
            SmallShockwave& wave = *SmallShockwave::Spawn(position.x + SpriteFacing() * foot, ground);
            wave.SetScale({side, 1, 0});
            wave.angle = angle;
            wave.instantKill = true;
            wave.faction = weakPoint->faction;
        }
    }
}

void PlayerZEV2000::Action_SpawnMissiles() {
    UpdateMissileTargetedEnemies();
    const Ref<TargetingCircle> circle = currentTargetingCircle.Current();
    if (circle) {
        circle->targets = missileTargetedEnemies;
        circle->MarkTheTargets(true);
        AdoptReticles(*circle);
        circle->FreeThisCircle();
    }

    HXAudio::PlaySfx(sfxMissile);
    const float ahead = SpriteFacing() < 0 ? 180 : 0;
    for (int i = 0; i < missileCount; ++i) {
        const Vec2 tube(Lerp(missile1->Position(), missile2->Position(), Random::Float(0, 1)));
        BFFMicroMissile& missile = *BFFMicroMissile::Spawn(tube);
        missile.angle = WrapAngle(ahead + static_cast<float>(Random::Int(-kLaunchSpread, kLaunchSpread)));
        missile.attackPower = missileDamage;
        missile.faction = weakPoint->faction;
        if (!missileTargetedEnemies.empty()) {
            const Ref<HXBaseEnemy>& enemy = missileTargetedEnemies[i % missileTargetedEnemies.Count()];
            missile.AssignTarget(enemy, BFFMicroMissile::GetTargetOffset(*enemy));
        }
        if (!circle || !circle->reticles.HasIndex(i)) continue;
        TargetingReticle& reticle = *circle->reticles[i];
        reticle.AddTargetedMissile(missile);
        reticle.destroyOnMissileImpact = true;
        reticle.persist = false;
    }
}

void PlayerZEV2000::Action_TargetingWave() {
    if (currentTargetingCircle) currentTargetingCircle->FreeThisCircle();
    currentTargetingCircle = TargetingCircle::Spawn(weakPoint->position);
    TargetingCircle& circle = *currentTargetingCircle;
    circle.parentObject = weakPoint;
    circle.activationMode = ALWAYS_ACTIVE;
    circle.object->SetPosition(Vec3(circle.position, kCircleDepth));
    circle.active = true;
    circle.parentsOtherReticles = reticles;
    UpdateTargetingCircleEnemiesList();
    HXAudio::PlaySfx(sfxMissileTargeting);
}

void PlayerZEV2000::UpdateTargetingCircleEnemiesList() {
    if (!currentTargetingCircle) return;
    UpdateMissileTargetedEnemies();
    currentTargetingCircle->targets = missileTargetedEnemies;
}

Array<Ref<HXBaseEnemy>> PlayerZEV2000::GetEnemyListInMissileRange() const {
    Array<Ref<HXBaseEnemy>> found;
    for (const Ref<HXBaseEnemy>& enemy : HXStage::GetActiveEnemies()) {
        if (!enemy || enemy->health <= 0 || !enemy->CanBeTargeted() || enemy == weakPoint) continue;
        if (targetPlayer && enemy->faction == targetPlayer->faction) continue;
        if (Distance(position, enemy->position) > missileRange) continue;
        const auto* redirect = dynamic_cast<const LockOnRedirect*>(enemy.Get());
        const Ref<HXBaseEnemy> target = redirect ? redirect->LockOnTarget() : enemy;
        if (target && !found.Contains(target)) found.push_back(target);
    }
    return found;
}

void PlayerZEV2000::UpdateMissileTargetedEnemies() {
    missileTargetedEnemies = GetEnemyListInMissileRange();
    std::ranges::sort(missileTargetedEnemies, {}, [&](const Ref<HXBaseEnemy>& enemy) {
        return std::pair(Distance(position, enemy->position), enemy->stageListPos);
    });
    missileTargetedEnemies.resize(Clamp(missileCount, 0, missileTargetedEnemies.Count()));
}

void PlayerZEV2000::AdoptReticles(const TargetingCircle& circle) {
    std::erase_if(*reticles, [](const auto& reticle) { return !reticle; });
    reticles->insert(reticles->end(), circle.reticles.begin(), circle.reticles.end());
}

void PlayerZEV2000::CancelTargeting() {
    if (currentTargetingCircle) currentTargetingCircle->RequestDestroy();
    currentTargetingCircle = nullptr;
    for (const auto& reticle : *reticles) {
        if (reticle) reticle->DropMissileTarget();
    }
}

}  // namespace headlong
