/*
 * Runs a practice target as a small state machine: it stands, may be frozen, falls, and stands
 * again once `reset` is set. `Tick` runs the current state, and the standing and frozen states
 * hand the outcome of `DamageCheck` to `InteractWithObjects`, which plays the answer or calls
 * `KnockDown`. A fall counts with the training controller and may open a tutorial's barrier.
 * `ArmNormal` and `ArmShielded` swap the two hit boxes and ask for a revival, which `State_Death`
 * carries out when it next runs; the face drawn follows the boxes.
 */
#include "game/arena/training_target.hpp"

#include <optional>

#include "engine/animation/animator.hpp"
#include "engine/content/description.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/scene/world.hpp"
#include "game/arena/training_controller.hpp"
#include "game/gimmicks/material_flash.hpp"
#include "game/items/effects/confetti.hpp"
#include "game/items/effects/explosion.hpp"
#include "game/items/effects/harmless_target.hpp"
#include "game/items/effects/spark.hpp"
#include "game/items/effects/white_burst.hpp"
#include "game/items/projectiles/projectile_basic.hpp"
#include "game/player/hx_player.hpp"
#include "game/player/moves/dadaz/dadaz_cubes.hpp"
#include "game/player/moves/dadaz/dadaz_shield.hpp"
#include "game/player/moves/vadod/vadod_jump_disc.hpp"
#include "game/runtime/audio/hx_audio.hpp"
#include "game/runtime/collision/hx_collision.hpp"
#include "game/runtime/hx_child_sprite.hpp"
#include "game/runtime/hx_resources.hpp"
#include "game/runtime/hx_stage.hpp"
#include "game/story/tutorial/tutorial_manager.hpp"

namespace headlong {
namespace {

constexpr float kFallenInvincibility = 20;
constexpr float kTutorialRespawnTicks = 60;
constexpr float kBatonReach = 10000;

// `Owner` is deduced apart from `Shot` because a pointer to a box inherited from a base class
// carries the base's type, not the shot's.
template <class Shot, class Owner>
bool AnyTouches(const HXBaseObject& target, const HXHitBox& box, HXHitBox Owner::*shotBox) {
    if (!Shot::IsRegistered()) return false;
    for (const Shot& shot : Shot::Active()) {
        if (HXCollision::CheckOOBB(target, box, shot, shot.*shotBox)) return true;
    }
    return false;
}

}  // namespace

void TrainingTarget::CheckContent(const Node& where) const {
    // Only the upper bound needs a check: a negative flag means no barrier, and `KnockDown` tests
    // for that before it indexes.
    if (barrierFlag >= TutorialManager::kFlagCount)
        where.ReportAt("barrierFlag", "a lesson's barrier flag is below 20");
    if (!normalSprite || !shieldSprite)
        where.ReportAt("normalSprite", "a target needs its face and its shield");
}

DESCRIBE_CLASS(TrainingTarget, HXBaseEnemy) {
    FIELDS(normalSprite, shieldSprite, confettiSprite, confettiColor, destroyAtStart);
    FIELDS(trainingController, tutorialManager, barrierFlag, requiredMove, sfxBlock, sfxDrumHit, sfxKO,
           sfxRespawn);
}

void TrainingTarget::Begin() {
    if (!tutorialManager) tutorialManager = TutorialManager::OfScene();
    // Taken before the health is zeroed below, or a target that starts hidden would come back with
    // none.
    startHealth = health;
    render = object->GetInChildren<SpriteRenderer>(Inactive::Include);
    isHarmless = true;
    if (destroyAtStart) {
        health = 0;
        if (render) render->sprite = {};
        state = &TrainingTarget::State_Death;
    } else {
        state = &TrainingTarget::State_Default;
    }
    StageObject::Begin();
}

void TrainingTarget::Tick() {
    if (!HXStage::objectsRegistered || HXStage::IsPaused()) return;
    if (invincibility > 0) invincibility -= HXStage::deltaTime;
    state.Run(*this);
    object->SetLocalScale({Facing(), 1, 1});
    // The state has already run this tick, so the `reset` set here is taken up by `State_Death` on
    // the next one. With a tutorial manager, a target hidden from the start by `destroyAtStart`
    // counts through the same 60 ticks and then appears.
    if (tutorialManager && state == &TrainingTarget::State_Death) {
        genericTimer += HXStage::deltaTime;
        if (genericTimer >= kTutorialRespawnTicks) {
            genericTimer = 0;
            reset = true;
            HXAudio::PlaySfx(sfxRespawn);
            WhiteBurst::Spawn(position);
        }
    }
}

// On a fallen target this brings it back. On a standing one it only swaps the boxes,
// `State_Default` changes the face, and `reset` stays set until `KnockDown` clears it.
void TrainingTarget::ArmNormal() {
    hbBlock.enabled = false;
    hbWeakpoint.enabled = true;
    reset = true;
}

void TrainingTarget::ArmShielded() {
    hbBlock.enabled = true;
    hbWeakpoint.enabled = false;
    reset = true;
}

void TrainingTarget::ShowFace() {
    if (render) render->sprite = hbBlock.enabled ? shieldSprite : normalSprite;
}

void TrainingTarget::State_Default() {
    if (render && render->sprite != (hbBlock.enabled ? shieldSprite : normalSprite)) ShowFace();
    InteractWithObjects();
    ShaderUpdate();
}

// A freezing blow leaves it in a block of ice until the next blow breaks both.
void TrainingTarget::State_Frozen() {
    if (!frozen && freezeTimer > 0) EncaseInIce({.backZ = std::nullopt});
    InteractWithObjects();
    ShaderUpdate();
}

void TrainingTarget::State_Death() {
    if (render) render->sprite = {};
    // Nothing below runs until an arming call or the tutorial's timer asks for it, so outside a
    // tutorial a target can stay down indefinitely.
    if (!reset) return;
    reset = false;
    ShowFace();
    health = startHealth;
    state = &TrainingTarget::State_Default;
}

void TrainingTarget::InteractWithObjects() {
    switch (DamageCheck()) {
        case DAMAGED:
            flashTime = HarmlessTarget::kFlashTicks;
            HXAudio::PlaySfx(sfxDrumHit);
            break;
        case BLOCKED: HXAudio::PlaySfx(sfxBlock); break;
        case FROZEN:
            // With one point left, the next blow that costs it health fells it, whatever it had
            // before the ice.
            health = 1;
            state = &TrainingTarget::State_Frozen;
            break;
        case KILLED: KnockDown(); break;
        default: break;
    }
}

void TrainingTarget::KnockDown() {
    // The ice has to go with the target, and clearing `frozen` lets a later freeze encase it
    // again.
    if (frozen) {
        DestroyIceBlock();
        frozen = false;
    }
    flashTime = HarmlessTarget::kFlashTicks;
    HXAudio::PlaySfx(sfxKO);
    state = &TrainingTarget::State_Death;
    activationMode = ALWAYS_ACTIVE;
    invincibility = kFallenInvincibility;
    Spark::Burst(position);
    ConfettiBurst(position, HarmlessTarget::kTargetConfetti, confettiSprite, confettiColor);
    SmokeBlast::Spawn(position);
    // Drops a request left over from arming the target while it stood; otherwise `State_Death`
    // would raise it again on its next run.
    reset = false;
    if (trainingController) ++trainingController->targetsDestroyed;
    // Asked in the same tick as the blow, because the answer depends on what touches the target or
    // what the hero is playing right now.
    if (tutorialManager && barrierFlag >= 0 && RequiredMoveSatisfied()) {
        tutorialManager->barrierFlags[barrierFlag] = true;
    }
}

// Judges the move by its traces, not by the blow itself: a shot of the right kind overlapping the
// weak point or, for the baton, the nearest player being in one of two upward attack clips.
bool TrainingTarget::RequiredMoveSatisfied() const {
    switch (requiredMove) {
        case WhichMove::NONE: return true;
        case WhichMove::VADOD_DISC:
            return AnyTouches<VadodJumpDisc>(*this, hbWeakpoint, &VadodJumpDisc::hbTouch);
        case WhichMove::DADAZ_BURST:
            return AnyTouches<DadazShield>(*this, hbWeakpoint, &DadazShield::hbAttack);
        case WhichMove::DADAZ_BLASTER: return AnyTouches<DadazCube>(*this, hbWeakpoint, &DadazCube::hbTouch);
        case WhichMove::RERIR_SNIPER:
            return AnyTouches<ProjectileBasic>(*this, hbWeakpoint, &ProjectileBasic::hbTouch);
        case WhichMove::RERIR_BATON: {
            const Ref<HXPlayer> hero = HXStage::FindNearestPlayer<HXPlayer>(*this, kBatonReach);
            return hero && hero->animator &&
                   (hero->animator->IsPlaying("AttackUp") || hero->animator->IsPlaying("AirAttackUp"));
        }
        default: return false;
    }
}

void TrainingTarget::ShaderUpdate() {
    // Once the time has run out, `flashing` may still be set; the step then runs again so that it
    // can end the flash.
    if (flashTime <= 0 && !flashing) return;
    MaterialFlash::Step(Ref<Renderer>(render), flashTime, flashing,
                        HXResources::material[HarmlessTarget::kFlashMaterial]);
}

}  // namespace headlong
