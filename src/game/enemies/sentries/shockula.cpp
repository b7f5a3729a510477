#include "game/enemies/sentries/shockula.hpp"

#include "engine/content/description.hpp"
#include "engine/content/node.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "game/items/projectiles/projectile_basic.hpp"
#include "game/kit/enemy_kit.hpp"
#include "game/runtime/audio/hx_audio.hpp"
#include "game/runtime/camera/hx_camera.hpp"
#include "game/runtime/hx_stage.hpp"

namespace headlong {
namespace {

constexpr float kShotsAt = 180;  ///< Degrees of the charge: at the height of its squash.
constexpr float kChargeEnd = 360;
constexpr float kUp = 90;
constexpr float kDown = 270;

}  // namespace

DESCRIBE_CLASS(Shockula, EnemyBase) {
    FIELDS(moveSpeed, screenWrap, shootFrequency, shootVelocity, projectileAnimator, frames, sfxShoot);
}

void Shockula::CheckContent(const Node& where) const {
    RegularEnemy::CheckContent(where);
    if (frames.Count() < 1) {
        const Node* at = where.Find("frames");
        (at ? *at : where).Report("it draws itself from its `frames`, and has none");
    }
}

void Shockula::Begin() {
    spriteRenderer = object->Get<SpriteRenderer>();
    RegularEnemy::Begin();
}

void Shockula::State_Default() {
    Drift();
    if (spriteRenderer) idle.Step(*spriteRenderer, frames);
    if (OnScreen(kViewReach, -kViewReach, 0, 0)) {
        shootTimer += HXStage::deltaTime;
        if (shootTimer > shootFrequency) {
            AttackWarning{.parent = object,
                          .size = kWarningBox,
                          .ticks = kChargeWarningTicks,
                          .top = true,
                          .bottom = true}
                .Show();
            shootTimer = 0;
            if (spriteRenderer) idle.Show(*spriteRenderer, frames, 0);
            shootFlag = false;
            state = &Shockula::State_Shooting;
        }
    }
    InteractWithObjects();
}

void Shockula::Drift() {
    position += moveSpeed * HXStage::deltaTime;
    if (screenWrap) TurnBackFarOff();
}

// Each test sees what the ones before it left, so that one that has gone off a corner may turn twice.
void Shockula::TurnBackFarOff() {
    const HXCamera& view = *HXCamera::stageCamera;
    const Vec2 reach = 0.5f * Vec2(activationRange);
    if (moveSpeed.x > 0 && position.x > view.right + reach.x) moveSpeed = -moveSpeed;
    if (moveSpeed.x < 0 && position.x < view.left - reach.x) moveSpeed = -moveSpeed;
    if (moveSpeed.y > 0 && position.y > view.top + reach.y) moveSpeed = -moveSpeed;
    if (moveSpeed.y < 0 && position.y < view.bottom - reach.y) moveSpeed = -moveSpeed;
}

// The width it squashes to is undone by the turning of its art after the state, so only its height shows it;
// the damage check sees both.
void Shockula::State_Shooting() {
    const float rate = shootFlag ? kChargeAfterShot : OnScreen(0, 0, 0, 0) ? kChargeOnView : kChargeOffView;
    shootTimer = std::min(shootTimer + rate * HXStage::deltaTime, kChargeEnd);
    const float squash = kSquash * SinDeg(shootTimer);
    scale.x = 1 + squash;
    scale.y = 1 - squash;
    if (shootTimer >= kShotsAt && !shootFlag) {
        shootFlag = true;
        FireBolts();
    }
    if (shootTimer >= kChargeEnd) {
        shootTimer = 0;
        state = &Shockula::State_Default;
    }
    InteractWithObjects();
}

void Shockula::FireBolts() {
    for (const float heading : {kUp, kDown}) {
        const Vec2 way{CosDeg(heading), SinDeg(heading)};
        const Ref<ProjectileBasic> bolt = SpawnShot({.at = position + kMuzzleReach * way,
                                                     .velocity = shootVelocity * way,
                                                     .direction = direction,
                                                     .angle = heading,
                                                     .look = projectileAnimator,
                                                     .ending = HXExplodeType::METALBURST,
                                                     .owner = this,
                                                     .faction = faction,
                                                     .element = HXResources::ELEMENT_METAL});
        if (!bolt) continue;
        // A bolt going up can come back into view only from below, and one going down only from above.
        AttackWarning{.parent = bolt->object,
                      .size = kWarningBox,
                      .ticks = kShotWarningTicks,
                      .top = heading != kUp,
                      .bottom = heading != kDown}
            .Show();
    }
    HXAudio::PlayStaticSfx(sfxShoot);
}

void Shockula::OnHit(DamageResult result) {
    if (result == KILLED) {
        scale.x = 1;
        scale.y = 1;
    }
}

}  // namespace headlong
