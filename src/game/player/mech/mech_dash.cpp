/*
 * Runs the mech's two dashes and the damage they deal. LaunchDash starts a short rush behind a
 * leading afterimage, which Dash advances; LaunchFlyBy starts a standing charge, which FlyBy turns
 * into a laser flight through FireLaser and FlyBy2. Both moves share dashing, genericTimer and
 * genericFlag, so BeginDashing must clear these first. Both end in Stop_Dashing, which resets the
 * charge and starts the cooldown. The charge, from 1 to 2, scales the damage and the length of the
 * lead.
 */
#include "engine/animation/animator.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "game/player/hx_player.hpp"
#include "game/player/mech/player_zev2000.hpp"
#include "game/player/mech/zev2000_dash.hpp"
#include "game/runtime/audio/hx_audio.hpp"
#include "game/runtime/camera/hx_camera.hpp"
#include "game/runtime/damage/boss_weakpoint.hpp"
#include "game/runtime/damage/breakers.hpp"
#include "game/runtime/stage/stage_time.hpp"

namespace headlong {
namespace {

constexpr float kDashTicks = 20;
constexpr float kDashInvincibility = 15;
constexpr float kStrongCharge = 1.5f;
constexpr float kLeadSpeed = 32;  ///< Of the first afterimage, over the mech.
// Both times grow with the charge.
constexpr float kLeadTicks = 10, kLeadBoost = 1.5f;
constexpr float kBurstTicks = 5, kBurstBoost = 2;

constexpr float kStillTicks = 10;
constexpr float kRumbleTicks = 20;
constexpr float kWarmUpTicks = 30;
constexpr float kLaserFadeTicks = 10;
constexpr float kLaserFadeRate = 0.05f;
constexpr float kLaserStretch = -37.5f;  ///< Its picture points left.
constexpr float kLaserShake = 6;

constexpr float kLeadHitInvincibility = 30;
constexpr float kBodyHitInvincibility = 2;

Contact AfterimageContact(const HXBaseEnemy& enemy, const ZEV2000Dash& afterimage,
                          const HXBaseObject& placedOn) {
    // The first afterimage is tested where it flies, the second with its boxes placed on the mech,
    // so the enemy meets them at the position of placedOn.
    if (!afterimage.IsActiveAndEnabled()) return NO_CONTACT;
    for (const HXHitBox& box : afterimage.hbTouch) {
        if (const Contact contact = enemy.ContactWith(placedOn, box)) return contact;
    }
    return NO_CONTACT;
}

/// Nothing blocks the laser.
Contact BodyContact(const HXBaseEnemy& enemy, const PlayerZEV2000& mech) {
    BoxPose pose = BoxPose::Of(mech);
    // Mirrors the boxes with the mech's facing, so that the laser and the dash box reach forwards
    // on either side.
    pose.scale.x *= mech.Facing();
    // The laser is tried before the dash box, so an enemy that both touch takes the hit that
    // cannot be blocked.
    const Contact byLaser = enemy.ContactWith(pose, mech.hbLaser, {.canBeBlocked = false});
    return byLaser ? byLaser : enemy.ContactWith(pose, mech.hbDash);
}

DamageResult DamageCheck_PlayerZEV2000(HXBaseEnemy& enemy, PlayerZEV2000& mech) {
    if (!mech.dashing || mech.weakPoint->faction == enemy.faction) return NO_DAMAGE;
    const Contact byLead = AfterimageContact(enemy, *mech.dashShadow, *mech.dashShadow);
    const Contact byAfterimage = byLead ? byLead : AfterimageContact(enemy, *mech.dashShadow2, mech);
    // The contacts rank lead, second afterimage, then laser or body, and only the first one found
    // counts. With dashDamage 10 and a charge of 1.5 the hit deals 15. A hit by the lead also
    // leaves the enemy invincible for much longer than the others do.
    return enemy.TakeHit(byAfterimage ? byAfterimage : BodyContact(enemy, mech),
                         {.from = mech.position,
                          .damage = mech.dashDamage * mech.chargeDashMod,
                          .invincibility = byLead ? kLeadHitInvincibility : kBodyHitInvincibility,
                          .blockInvincibility = kBodyHitInvincibility,
                          .knockback = mech.velocity,
                          .keepsFirstHitAdvantage = !byAfterimage,
                          .endsPacifism = true,
                          .hitSfx = byLead ? HXAudio::SFX_HIT_HEAVY : HXAudio::SFX_HIT_MEDIUM});
}

const FillsDamageSlot<PlayerZEV2000> check(DamageSlot::PlayerZEV2000, DamageCheck_PlayerZEV2000);
const Breaks<PlayerZEV2000> breaks(Breaker::PlayerZEV2000, [](PlayerZEV2000& mech, BreakTarget target) {
    // Only item boxes are met with the mech's collision box; other targets get a default one.
    const bool counts = target == BreakTarget::ItemBox;
    return Blow{.box = counts ? mech.collisionBox : HXHitBox(), .credit = mech.targetPlayer};
});

}  // namespace

void PlayerZEV2000::BeginDashing() {
    chargingDash = dashReady = genericFlag = false;
    genericTimer = 0;
    dashing = true;
    PlaceAfterimages();
}

void PlayerZEV2000::PlaceAfterimages() {
    for (const Ref<ZEV2000Dash>& afterimage : {dashShadow, dashShadow2}) {
        afterimage->direction = direction;
        afterimage->position = position;
    }
}

void PlayerZEV2000::LaunchDash() {
    BeginDashing();
    anim->Play("Dash_Start");
    HXAudio::PlaySfx(sfxDash);
    xSpeed = dashSpeed;
    // Reached after half a second of holding, since the charge starts from 1.
    dashShadow2->playerControlled = chargeDashMod >= kStrongCharge;
    for (const Ref<ZEV2000Dash>& afterimage : {dashShadow, dashShadow2}) {
        afterimage->activationMode = ALWAYS_ACTIVE;
        afterimage->spriteRenderer->sortingOrder = 0;
        afterimage->TrailOn();
    }
    // Max keeps a longer invincibility that is already running.
    targetPlayer->invincibilityTime = Max(targetPlayer->invincibilityTime, kDashInvincibility);
    weakPoint->invincibility = Max(weakPoint->invincibility, kDashInvincibility);
    if (!onSteepSlope) return;
    // On a steep slope the mech is taken off the ground and loses its ground speed, so the dash
    // starts as if in the air.
    bottomProxy->onGround = false;
    bottomProxy->groundVel = 0;
}

// The step that ends a dash runs on as if it were its first, which gives the mech one last shove.
void PlayerZEV2000::Dash() {
    velocity.y = 0;
    genericTimer += StageTime::deltaTime;
    if (genericTimer > kDashTicks) Stop_Dashing();
    // Has to come before the lead is moved: it puts both afterimages back on the mech, and the
    // lead's offset is then added afresh from the timer.
    PlaceAfterimages();

    const float leadTicks = kLeadTicks * chargeDashMod;
    // At charge 1 and one tick per step, steps 1 to 4 run at twice dashSpeed and 5 to 9 at one and
    // a half times, with the lead 160 ahead at step 5. Step 10 turns its trail on, and step 11
    // switches the lead off. At charge 2 these spans double.
    if (genericTimer < leadTicks) {
        dashShadow->TrailOff();
        dashShadow->position.x += Facing() * genericTimer * kLeadSpeed;
        const float boost = genericTimer < kBurstTicks * chargeDashMod ? kBurstBoost : kLeadBoost;
        velocity.x = Sign(velocity.x) * dashSpeed * boost;
    } else if (genericTimer < leadTicks + 1) {
        dashShadow->TrailOn();
    } else {
        dashShadow->activationMode = NEVER_ACTIVE;
    }
    // Stop_Dashing may have run above, and its "Dash_End" must not be replaced.
    if (dashing) anim->Play("Dash");
}

void PlayerZEV2000::Stop_Dashing() {
    anim->Play("Dash_End");
    EndDashEffects();
    dashCoolTimer = dashCooldown;
}

void PlayerZEV2000::EndDashEffects() {
    dashing = chargeDashing = flyBy2 = false;
    genericTimer = 0;
    // 1 is the resting value, not 0, because damage and lead time are multiplied by it.
    chargeDashMod = 1;
    xSpeed = moveSpeed;
    laser->SetActive(false);
    laserWarmup->SetActive(false);
    hbLaser.enabled = false;
    dashShadow->activationMode = dashShadow2->activationMode = NEVER_ACTIVE;
    dashShadow2->TrailOff();
}

void PlayerZEV2000::LaunchFlyBy() {
    BeginDashing();
    chargeDashing = true;
    anim->Play("Charge");
}

void PlayerZEV2000::FlyBy() {
    PlaceAfterimages();
    if (flyBy2) return FlyBy2();
    velocity = {};
    genericTimer += StageTime::deltaTime;
    // The flag lets the sound and the warm-up picture start once, although the condition on the
    // timer stays true.
    if (genericTimer > kStillTicks && !genericFlag) {
        genericFlag = true;
        HXAudio::PlaySfx(sfxFly);
        laserWarmup->SetActive(true);
    }
    if (genericTimer > kWarmUpTicks) {
        FireLaser();
    } else if (genericTimer > kStillTicks && genericTimer <= kRumbleTicks) {
        HXCamera::Shake(kLaserShake);
    }

    const float warmth = genericTimer / kWarmUpTicks;
    // Also restores the full height that FlyBy2 shrank in an earlier flight.
    laser->SetLocalScale(Facing() * kLaserStretch, 1, 1);
    // The warm-up beam grows longer and thinner: at tick 15 warmth is 0.5, which gives a scale of
    // 4 by 1.75.
    laserWarmup->SetLocalScale(Facing() * Max(warmth * 8, 2), 3 - warmth * 2.5f, 1);
}

void PlayerZEV2000::FireLaser() {
    // From here the timer measures the flight, which FlyBy2 compares with flyByTime.
    genericTimer = 0;
    genericFlag = false;
    flyBy2 = true;
    hbLaser.enabled = true;
    laser->SetActive(true);
    position.y = targetPlayer->position.y;
    // The fly-by uses up the full energy that charging required; LaunchDash leaves it untouched.
    targetPlayer->energy = 0;
    sparkled = false;
    HXAudio::PlaySfx(sfxFly);
}

void PlayerZEV2000::FlyBy2() {
    velocity = {Facing() * dashSpeed * kBurstBoost, 0};
    genericTimer += StageTime::deltaTime;
    // The laser stops hurting ten ticks before the flight ends. With flyByTime 60 it hits up to
    // tick 50, then shrinks by 0.05 per tick to about half its height before Stop_Dashing hides
    // it.
    hbLaser.enabled = genericTimer <= flyByTime - kLaserFadeTicks;
    if (hbLaser.enabled) {
        laserWarmup->SetActive(false);
        HXCamera::Shake(kLaserShake);
        return;
    }
    const Vec3 size = laser->LocalScale();
    laser->SetLocalScale(size.x, Max(size.y - kLaserFadeRate * StageTime::deltaTime, 0));
    if (genericTimer > flyByTime) Stop_Dashing();
}

}  // namespace headlong
