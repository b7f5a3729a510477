/*
 * Closes the hero's frame by clamping energy and health, recording safe ground, running down
 * timers, applying slow effects such as healing, air and heat, and setting sound volumes before
 * the base class's late step. `LateTick` calls the steps in a fixed order, and they share the
 * hero's fields. Damage dealt pays for healing, water and heat take health through one helper, and
 * several flags are read and then cleared. Time is counted in ticks through `HXStage::deltaTime`,
 * so a frame may be worth more or less than one tick.
 */
#include <utility>
#include "engine/animation/animator.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/math/random.hpp"
#include "engine/physics/collider.hpp"
#include "engine/render/material.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "game/gimmicks/boosters/speed_gate_tag.hpp"
#include "game/items/effects/ember.hpp"
#include "game/items/effects/scatter.hpp"
#include "game/items/heart.hpp"
#include "game/lighting/water/splashes.hpp"
#include "game/player/hx_player.hpp"
#include "game/player/moves/rerir/rune.hpp"
#include "game/player/player_seams.hpp"
#include "game/runtime/character_body.hpp"
#include "game/runtime/collision/hx_collision.hpp"
#include "game/runtime/hx_child_sprite.hpp"
#include "game/runtime/hx_resources.hpp"
#include "game/runtime/hx_stage.hpp"
#include "game/runtime/stage_object.hpp"
#include "game/runtime/stage_player.hpp"
#include "game/save/hx_character_id.hpp"
#include "game/save/hx_powerup.hpp"
#include "game/save/hx_save_manager.hpp"

namespace headlong {
namespace {

using enum HXCharacterID;
using enum HXPowerup;

// The buffers count down before presses are stored, so a press ends its own frame at the full 3
// and, at one tick a frame, reads 2, 1 and 0 after the next three.
constexpr float kBufferTicks = 3;
constexpr float kExposureGrace = 1.0f / 120;  ///< How far air or heat go past their limit before each loss.

// A timer may stop a little below 0: 0.5 less a step of 1 leaves -0.5. Test it with `<= 0` or `>
// 0`, never for equality with 0.
void CountDown(float& timer) {
    if (timer > 0) timer -= HXStage::deltaTime;
}

void ShowHealing() {
    const Vec2 kHealthMeter{50, -32};
    Heart::SpawnPlus(kHealthMeter + Scatter(24));
}

}  // namespace

void HXPlayer::LateTick() {
    if (!HXStage::objectsRegistered) return;
    CheckAnimation();
    energy = Clamp(energy, 0, kFullEnergy);
    // Fractional losses and heals can leave health a hair off its limits. Snapping makes the tests
    // for 0 and for full health hold, and the same lines bring back values beyond either end.
    if (health < HXResources::SINGLE_EPSILON) health = 0;
    if (health > healthMax - HXResources::SINGLE_EPSILON) health = healthMax;
    // `Tick` pairs this flag with health below 0 to knock the hero out by a fall, so it must not
    // last into later frames.
    fallDamage = false;
    // Reads and clears the request at once, so the platform's speed is dropped once for each
    // request.
    if (std::exchange(platformVelocityReset, false)) platformVelocity = {};

    RecordSafeGround();
    CountDownTimers();
    RunPowerup();
    if (state == &HXPlayer::State_Ball_Inert) hbAttack.enabled = false;
    Regenerate();
    AlternateLife();
    BufferPresses();
    SpeedGateBonus();
    if (hideChildObject && childAnimator) childAnimator->object->SetActive(false);
    Flash();
    RunHeroExtras();

    // A surface that has been switched off would leave the hero with its water stats. Passing null
    // brings back the dry ones, and a swimmer may leap out.
    if (targetWaterSurface && !targetWaterSurface->IsActiveAndEnabled()) Action_SetWaterFlag(nullptr, true);
    Breathe();
    HeatUp();
    // Cleared after `HeatUp` has read it, so a hot surface must set it again each frame.
    heatSurface = false;

    EndRailSound();
    ApplyVolumes();
    // Set after `ApplyVolumes`, so that this channel ends the frame at the plain effects volume.
    audioChannel[CHANNEL_GRINDRAIL]->volume = HXSaveManager::volumeSfx;
    StageObject::LateTick();
}

void HXPlayer::RecordSafeGround() {
    constexpr float kSteepest = 44.5f;
    constexpr float kRoomNeeded = 16;
    lastGroundTimer += HXStage::deltaTime;
    if (!onGround || !colliderGround || colliderGround->object->GetInterface<UnsafeGround>()) return;
    // Angles wrap at 360: 350 is a gentle slope of 10 the other way and passes, while 50 is
    // refused.
    if (lastGroundTimer < 1 || (groundAngle >= kSteepest && groundAngle <= 360 - kSteepest)) return;
    if (HXCollision::CheckTerrainCircleThroughPlatforms(*this, kRoomNeeded)) return;

    const SafeGround here{position, collisionLayer};
    // While the last safe place is still the checkpoint, the queue is filled with copies of this
    // spot. A rollback of 3 stores three, drops one below and keeps two. Each later record adds
    // one and drops one, so the front stays two records behind the hero. At least one copy is
    // needed, or `front()` would read an empty queue.
    if (lastGround == HXStage::checkpointPos) {
        lastGroundQueue.assign(Max(lastGroundRollback, 1), here);
    } else {
        lastGroundQueue.push_back(here);
    }
    lastGround = lastGroundQueue.front().position;
    lastLayer = lastGroundQueue.front().layer;
    lastGroundQueue.erase(lastGroundQueue.begin());
}

void HXPlayer::CountDownTimers() {
    for (float* timer : {&invincibilityTime, &guardTime, &forcefulAccelerationTimer, &barTimer,
                         &crystalBonusTimer, &grindrailCooldownTimer})
        CountDown(*timer);
    // `superArmor` is written only while its timer runs, so armour given without a timer is left
    // alone. The frame that uses up the timer also takes the armour off.
    if (superArmorTimer > 0) {
        CountDown(superArmorTimer);
        superArmor = superArmorTimer > 0;
    }
    // Tested before the countdown, so the flag outlasts the timer by one frame.
    if (voiceTimer <= 0) isTalking = false;
    CountDown(voiceTimer);
    if (crystalBonusTimer <= 0) crystalBonus = 0;
    if (guardTime <= 0) guardEffectFlag = false;
    // Below 0 the idle timer is a delay that climbs towards 0; from 0 up this step leaves it
    // alone.
    if (idleTimer < 0) idleTimer += HXStage::deltaTime;

    // It goes once two ticks, or two frames where a frame is longer, have passed without its being offered
    // again: a frame of two ticks would otherwise end it in the frame that offered it, before the HUD shows
    // it.
    constexpr float kPromptTicks = 2;
    buttonPromptTimer = buttonPromptAction.empty() ? 0 : buttonPromptTimer + Min(HXStage::deltaTime, 1.0f);
    if (buttonPromptTimer >= kPromptTicks) buttonPromptAction.clear();
}

void HXPlayer::RunPowerup() {
    if (powerupTimer <= 0) return;
    powerupTimer -= HXStage::deltaTime;
    // The early return lets this run just once, in the frame that uses up the timer.
    if (Is(RERIR) && powerupTimer <= 0) {
        const MoveStats usual = DefaultStats(RERIR);
        acceleration = usual.acceleration;
        deceleration = usual.deceleration;
        airAceleration = usual.airAceleration;
        // The potion's share outlasts the powerup: level 2 leaves 1.1.
        speedMultiplier = 1 + 0.05f * PotionLevel(HXSaveManager::POTION_SPEED_UP);
    }
    if (Is(ZERIV) && hitStun <= 0)
        energy = Min(energy + energyRecoverRate / 2 * HXStage::deltaTime, kFullEnergy);
}

// Turns damage dealt into health: 15 points buy one heal, or 30 if health is 0 when the step
// begins. The price is fixed before the loop and the rest carries over, so 40 points buy two heals
// at 15 and leave 10. Full health still spends the points, so they can't be saved up.
void HXPlayer::Regenerate() {
    constexpr float kItemHeal = 0.25f;
    const float strength = (IsPowerupActive(REGENERATION) ? kItemHeal : 0) +
                           0.05f * PotionLevel(HXSaveManager::POTION_REGENERATION);
    if (koStatus != HXPlayerKOStatus::ALIVE || strength == 0 || IsPowerupActive(ONE_HIT_KO)) return;
    const float cost = health <= 0 ? 30 : 15;
    for (; damageInflicted >= cost; damageInflicted -= cost) {
        const float heal = Min(healthMax - health, strength);
        health += heal;
        ShowHealing();
        // The item's 0.25 shows two pluses, while potion level 2 alone, at 0.1, shows one.
        if (heal >= kItemHeal) ShowHealing();
    }
}

void HXPlayer::AlternateLife() {
    if (!IsPowerupActive(BIPOLAR_LIFE) || IsKOd()) return;
    const bool isSecondHalfOfMinute = HXStage::currentStage->seconds >= 30;
    // Acts only when the half changes, so hits and heals within a half stand. When `seconds`
    // reaches 30 health drops to 0, and back below 30 it is full again.
    if (bipolarLife == isSecondHalfOfMinute) return;
    bipolarLife = isSecondHalfOfMinute;
    health = bipolarLife ? 0 : healthMax;
}

void HXPlayer::BufferPresses() {
    for (float* buffer : {&jumpBuffer, &specialAttackBuffer, &guardBuffer}) CountDown(*buffer);
    if (input.jumpPress) jumpBuffer = kBufferTicks;
    if (input.specialPress) specialAttackBuffer = kBufferTicks;
    // `Max` keeps a guard buffer that already holds more than 3 from being cut short.
    if (input.guardPress) guardBuffer = Max(guardBuffer, kBufferTicks);
}

void HXPlayer::SpeedGateBonus() {
    constexpr float kTagSpacing = 100;
    if (bonusBarTimer <= 0) return;
    bonusBarTimer -= 0.2f * HXStage::deltaTime;
    if (Distance(position, bonusPosition) > kTagSpacing) {
        const Ref<SpeedGateTag> tag = SpeedGateTag::Spawn(position);
        tag->parentObject = this;
        // Each tag waits 2 longer than the one before: with three tags counted, the next gets 6.
        tag->returnDelay = 2.0f * bonusTags;
        bonusPosition = position;
        ++bonusTags;
    }
    if (bonusBarTimer <= 0) HXSaveManager::BadgeCheck(HXSaveManager::BADGE_SPEEDGATE, bonusTags);
}

void HXPlayer::Flash() {
    const auto wear = [&](const Asset<Material>& material) {
        render->material = material;
        if (childRender) childRender->material = material;
    };
    switch (flash.Cycle()) {
        case HitFlash::Wear::Unchanged: break;
        case HitFlash::Wear::Flash: wear(HXResources::material[HXResources::MATERIAL_PLAYERHIT]); break;
        case HitFlash::Wear::SecondFlash:
            wear(HXResources::material[HXResources::MATERIAL_PLAYERHIT2]);
            break;
        case HitFlash::Wear::Plain: wear(HXResources::material[HXResources::MATERIAL_DEFAULT]); break;
    }
    // Comes after the hit flash, so the blue look wins while both run.
    if (blueFlashTimer > 0) {
        blueFlashTimer -= HXStage::deltaTime;
        wear(blueFlashMat);
        // Its plain look comes back on the next tick.
        if (blueFlashTimer <= 0) flash.on = true;
    }
}

void HXPlayer::RunHeroExtras() {
    const auto awardAt = [&](float damage, int badge) {
        if (damageToBadgeUnlock >= damage) HXSaveManager::BadgeCheck(badge, 1);
    };
    switch (characterID) {
        case ZERIV:
            if (childSprite)
                childSprite->angle = state == &HXPlayer::State_Zeriv_Cyclone ? 20 - genericTimer / 2 : 0;
            awardAt(40, HXSaveManager::BADGE_ZERIVSKILL);
            break;
        // Runs its own two steps and then falls into the next case, so a change to that badge rule
        // affects both heroes.
        case DIZIRADAV:
            RunEngine();
            PuffExhaust();
            [[fallthrough]];
        case VADOD:
            // The 40 damage must come within one stay in the air. The reset runs before the award,
            // so landing wipes the count first.
            if (onGround || targetWaterSurface || state == &HXPlayer::State_Vadod_Wall)
                damageToBadgeUnlock = 0;
            awardAt(40, HXSaveManager::BADGE_VADODSKILL);
            break;
        case DADAZ:
            if (deceleration == 0 && !KeepsShieldUp(false)) deceleration = DefaultStats(DADAZ).deceleration;
            if (currentAnimation == "Spring") energy = kFullEnergy;
            break;
        case RERIR:
            if (!rune) damageToBadgeUnlock = 0;
            awardAt(50, HXSaveManager::BADGE_RERIRSKILL);
            LayIce();
            GlintWhileFocused();
            break;
    }
}

void HXPlayer::Breathe() {
    if (!targetWaterSurface || state == &HXPlayer::State_Victory || HXStage::currentStage->noDrowning ||
        HasShield(SHIELD_WATER)) {
        oxygenLevel = 1;
        return;
    }
    const float ticksOfAir = Is(ZERIV) ? 2400 : 1800;
    // A knocked-out hero's air stops at 0 and so never reaches the loss below; a living hero's
    // goes on past it.
    if (oxygenLevel > 0 || !IsKOd()) {
        oxygenLevel -= HXStage::deltaTime / ticksOfAir;
        if (IsKOd()) oxygenLevel = Max(oxygenLevel, 0);
    }
    // The grace of 1/120 is about 15 ticks at 1800 ticks of air, or 20 at 2400. Going back to 0,
    // not to 1, makes the loss repeat at that pace.
    if (oxygenLevel <= -kExposureGrace) {
        oxygenLevel = 0;
        LoseHalfPetal();
    }
    if (Remainder(HXStage::platformTimer, 40) >= 1 || !Bubble::IsRegistered()) return;
    const Ref<Bubble> bubble = Bubble::Spawn(position + Vec2(8 * Facing(), 24));
    bubble->xSpeed = Random::Float(2, 4);
    bubble->ySpeed = Random::Float(2, 4);
    bubble->width = Random::Float(10, 40);
    // `Int` leaves out its upper bound, so this is 0 or 1 and half the bubbles drift left.
    if (Random::Int(0, 2) == 0) bubble->xSpeed = -bubble->xSpeed;
    bubble->waterSurfaceY = targetWaterSurface->position.y;
}

void HXPlayer::HeatUp() {
    constexpr float kTicksToOverheat = 1800;
    const bool isHot = heatSurface || HXStage::currentStage->weather == HXWeather::HOT;
    if (!isHot || HasShield(SHIELD_FIRE)) {
        // Cools by 0.005 a tick, so full heat takes 200 ticks to fade against 1800 to build.
        heatLevel = Max(heatLevel - 0.005f * HXStage::deltaTime, 0);
        return;
    }
    if (heatLevel < 1 || !IsKOd()) {
        heatLevel += HXStage::deltaTime / kTicksToOverheat;
        if (IsKOd()) heatLevel = Min(heatLevel, 1);
    }
    if (heatLevel >= 1 + kExposureGrace) {
        heatLevel = 1;
        LoseHalfPetal();
    }
    // Embers come faster with heat: at 0.5 the period is 29 ticks, at 1 it is 4.
    const float emberPeriod = (10 - 10 * heatLevel) * 5 + 4;
    if (heatLevel > 0.1f && Remainder(HXStage::platformTimer, emberPeriod) > emberPeriod - 1 &&
        Ember::IsRegistered())
        Ember::Spawn(position + Scatter({24, 32}));
}

void HXPlayer::LoseHalfPetal() {
    health -= 0.5f;
    // Falling to exactly 0 is survived; from 0 the next loss gives -0.5 and hurts.
    if (health < 0) Action_Hurt();
}

void HXPlayer::EndRailSound() {
    AudioSource& grinding = *audioChannel[CHANNEL_GRINDRAIL];
    if (!grinding.IsPlaying() || state == &HXPlayer::State_GrindRail) return;
    // These attacks may be made on a rail without the grinding state, so there the sound goes on.
    const bool attacks = IsIn(&HXPlayer::State_Rerir_AttackNeutralPt2, &HXPlayer::State_Rerir_Freeze,
                              &HXPlayer::State_Rerir_AttackForward);
    if (!attacks || !StandsOnRail()) grinding.Stop();
}

bool HXPlayer::StandsOnRail() const {
    return colliderGround && colliderGround->object->GetInterface<GrindRailGround>();
}

}  // namespace headlong
