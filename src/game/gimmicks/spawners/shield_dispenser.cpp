/*
 * Lets players refill one item box by standing on floor switches. A switch that detects a player
 * marks itself used, sets the controller's roundLocked and calls PlaceShield with its element. The
 * controller's Tick combines roundLocked with the state of the box into tempLocked, which the
 * switches read to bar themselves. Once no unused switch is left, the controller's own locked flag
 * keeps the hologram off.
 */
#include "game/gimmicks/spawners/shield_dispenser.hpp"

#include "engine/animation/animator.hpp"
#include "engine/content/description.hpp"
#include "engine/math/random.hpp"
#include "engine/physics/collider.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "game/gimmicks/material_flash.hpp"
#include "game/items/boxes/item_box.hpp"
#include "game/items/effects/sparkle.hpp"
#include "game/player/hx_player.hpp"
#include "game/runtime/audio/hx_audio.hpp"
#include "game/runtime/collision/hx_collision.hpp"
#include "game/runtime/hx_resources.hpp"
#include "game/runtime/hx_stage.hpp"

namespace headlong {
namespace {

constexpr int kSparkles = 8;
constexpr float kSparkleReachX = 18;
constexpr float kSparkleReachY = 9;
// Both tables are indexed by the value of ShieldElement, so their order must follow it: FIRE is 3
// and plays Fire_Loop.
constexpr std::string_view kOrbLoops[] = {"Wood_Loop", "Earth_Loop", "Water_Loop", "Fire_Loop", "Metal_Loop"};
constexpr std::string_view kOrbBursts[] = {"Wood_Destroy", "Earth_Destroy", "Water_Destroy", "Fire_Destroy",
                                           "Metal_Destroy"};
constexpr int kIdleFrames = 4;
constexpr int kBarredFrame = 4;
constexpr float kFlashTicks = 2;

}  // namespace

DESCRIBE_CLASS(ShieldDispenserController, Component) {
    FIELDS(roundLocked, lockTimerMax, switches, shieldHolo, shieldItem, sfxShieldSpawn, glassParticles);
}

DESCRIBE_CLASS(ShieldDispenserSwitch, HXBaseObject) {
    FIELDS(hbTouch, switchSprites, dispenserController, myElement, orbHoloAnim, shieldBanSprite, sfxPress);
}

void ShieldDispenserController::Tick() {
    if (HXStage::IsPaused()) return;
    // Worked out afresh on each unpaused tick, then raised below while the lock timer runs.
    tempLocked = roundLocked;
    ItemBox* box = shieldItem.Get();
    const Ref<BoxCollider> collider = box ? box->object->Get<BoxCollider>() : nullptr;
    const bool waiting = collider && collider->IsEnabled();
    // An enabled collider means that the box is still waiting to be opened, which holds the timer
    // at its maximum. The countdown starts when the collider goes off, so the default of 30 bars
    // the switches for about 30 ticks more.
    lockTimer = waiting ? lockTimerMax : std::max(lockTimer - HXStage::deltaTime, 0.0f);
    if (lockTimer > 0) {
        tempLocked = true;
        if (shieldHolo) shieldHolo->SetEnabled(false);
    } else if (shieldHolo) {
        shieldHolo->SetEnabled(!tempLocked && !locked);
    }
    SpriteRenderer* look = box ? box->object->Get<SpriteRenderer>().Get() : nullptr;
    if (!look) return;
    if (shieldFlashTimer > 0) {
        shieldFlashTimer -= HXStage::deltaTime;
        look->material = HXResources::material[HXResources::MATERIAL_FLASH];
    } else if (look->IsEnabled()) {
        look->material = HXResources::material[HXResources::MATERIAL_DEFAULT];
    }
}

void ShieldDispenserController::PlaceShield(int shieldType) {
    ItemBox* box = shieldItem.Get();
    if (!box) return;
    if (const Ref<SpriteRenderer> look = box->object->Get<SpriteRenderer>()) look->SetEnabled(true);
    if (const Ref<Animator> animator = box->object->Get<Animator>()) animator->SetEnabled(true);
    if (const Ref<BoxCollider> collider = box->object->Get<BoxCollider>()) collider->SetEnabled(true);
    box->SetEnabled(true);
    // Inside the class this name means its own constant of 8 ticks, which Tick counts down while
    // it shows the flash material.
    shieldFlashTimer = kFlashTicks;
    for (int i = 0; i < kSparkles; ++i) {
        const float dx = Random::Float(-kSparkleReachX, kSparkleReachX);
        const float dy = Random::Float(-kSparkleReachY, kSparkleReachY);
        if (const Ref<Sparkle> sparkle = Sparkle::Spawn(box->position + Vec2(dx, dy)))
            sparkle->velocity.y = static_cast<float>(Random::Int(1, 5));
    }
    HXAudio::PlaySfx(sfxShieldSpawn);
    // An element without an entry leaves the box's earlier debris sprites in place.
    if (glassParticles.HasIndex(shieldType)) box->debrisSprites = glassParticles[shieldType];
    // Relies on the shield types following BOX_WOODSHIELD in element order: WATER is 2 and gives
    // the type two places after it.
    box->itemType =
        static_cast<HXItemBoxTypes>(static_cast<int>(HXItemBoxTypes::BOX_WOODSHIELD) + shieldType);
    // The box's own charm rule then picks for the player who wears one, as the box is shown again.
    box->isShield = true;
    box->state = &ItemBox::State_Idle;
    box->resetAnimation = true;
    bool allUsed = true;
    // An empty entry counts as used, so a removed switch cannot keep the dispenser open.
    for (const Ref<ShieldDispenserSwitch>& button : switches)
        allUsed = allUsed && (!button || button->locked);
    if (allUsed) locked = true;
}

void ShieldDispenserSwitch::Begin() {
    spriteRenderer = object->Get<SpriteRenderer>();
    StageObject::Begin();
}

void ShieldDispenserSwitch::Tick() {
    if (!HXStage::objectsRegistered) return;
    if (locked) {
        // Returning from here before the loop is played lets the burst animation that SwitchPress
        // started run on.
        ShowFrame(kBarredFrame);
        animTimer = 0;
        return;
    }
    const bool barred = dispenserController && dispenserController->tempLocked;
    const int element = static_cast<int>(myElement);
    if (orbHoloAnim) orbHoloAnim->Play(kOrbLoops[element]);
    if (barred) {
        // The orb freezes where it is. currentFrame is kept as well, so the glow goes on from the
        // same frame when the bar is lifted.
        if (orbHoloAnim) orbHoloAnim->speed = 0;
        if (shieldBanSprite) shieldBanSprite->SetEnabled(true);
        ShowFrame(kBarredFrame);
        animTimer = 0;
        return;
    }
    if (orbHoloAnim) orbHoloAnim->speed = 1;
    if (shieldBanSprite) shieldBanSprite->SetEnabled(false);
    animTimer += HXStage::deltaTime;
    if (animTimer >= kFrameTicks) {
        // Keeps the remainder, so the pace of the glow stays even when deltaTime is not a whole
        // number.
        animTimer -= kFrameTicks;
        currentFrame = (currentFrame + 1) % kIdleFrames;
    }
    ShowFrame(currentFrame);
    for (HXPlayer& player : HXPlayer::Active()) {
        // The player has to be standing and above the switch's own position, so jumping through it
        // or touching it from below does not press it.
        if (!player.onGround || player.position.y <= position.y) continue;
        if (!HXCollision::CheckOOBB(*this, hbTouch, player, player.hbTouch)) continue;
        SwitchPress();
        HXAudio::PlaySfx(sfxPress);
        // One press is enough: a second player on the switch must not fill the box again in the
        // same tick.
        break;
    }
}

void ShieldDispenserSwitch::ShowFrame(int frame) {
    // A missing renderer or frame leaves the current sprite as it is.
    if (spriteRenderer && switchSprites.HasIndex(frame)) spriteRenderer->sprite = switchSprites[frame];
}

void ShieldDispenserSwitch::SwitchPress() {
    // Must be set before PlaceShield, which looks at the locked flags of the switches to tell
    // whether this was the last one.
    locked = true;
    animTimer = 0;
    const int element = static_cast<int>(myElement);
    if (ShieldDispenserController* controller = dispenserController.Get()) {
        // Bars the other switches from the controller's next unpaused Tick, which copies it into
        // tempLocked.
        controller->roundLocked = true;
        controller->PlaceShield(element);
    }
    if (orbHoloAnim) {
        orbHoloAnim->speed = 1;
        orbHoloAnim->Play(kOrbBursts[element]);
    }
}

}  // namespace headlong
