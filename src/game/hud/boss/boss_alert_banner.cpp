/*
 * Plays the two halves of the boss alert from one shared step. A half stands still until Go starts
 * its clip and its timer; Tick then slides it off and, once its time is up or an early end has
 * been asked for, announces the end before despawning it.
 */
#include "game/hud/boss/boss_alert_banner.hpp"

#include "engine/animation/animator.hpp"
#include "engine/content/description.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "game/runtime/hx_stage.hpp"

namespace headlong {

REGISTER_CLASS(BossAlertBanner, HXBaseObject);
REGISTER_CLASS(BossAlertBar, BossAlertBanner);
REGISTER_CLASS(BossAlertText, BossAlertBanner);

void BossAlertBanner::Begin() {
    animator = object->Get<Animator>();
    spriteRenderer = object->Get<SpriteRenderer>();
    genericTimer = 0;
    HXBaseObject::Begin();
}

void BossAlertBanner::ObjectCreated() {
    HXBaseObject::ObjectCreated();
    genericTimer = 0;
    activationMode = ALWAYS_ACTIVE;
    activated = destroy = false;
}

void BossAlertBar::ObjectCreated() {
    StageObject::ObjectCreated();
    scale = Vec3(1);
    object->SetLocalScale(Vec3(1));
    UpdateTransform();
}

void BossAlertBanner::Tick() {
    const BannerTiming timing = Timing();
    if (activated) genericTimer += HXStage::deltaTime;
    // An early end works without Go. At one tick per step the bar moves on steps 101 to 113, 50
    // pixels each and 650 in all, and the next step ends it.
    if (destroy || (activated && genericTimer > timing.expiresAfter)) {
        AnnounceExpiry();
        Despawn();
        return;
    }
    if (activated && genericTimer > timing.slidesAfter) position.x += kSlideSpeed * HXStage::deltaTime;
}

void BossAlertBanner::Go() {
    if (activated) return;
    activated = true;
    // Go may come before Begin has filled in the animator.
    if (!animator) animator = object->Get<Animator>();
    animator->Play(Timing().clip, 0);
}

void BossAlertBanner::WhenEnabled() {
    HXBaseObject::WhenEnabled();
    if (spriteRenderer) spriteRenderer->SetEnabled(true);
}

void BossAlertBanner::WhenDisabled() {
    HXBaseObject::WhenDisabled();
    if (spriteRenderer) spriteRenderer->SetEnabled(false);
}

}  // namespace headlong
