/*
 * Runs the tick, hit reaction, freeze and death that regular enemies share, steered by each
 * class's options. A state calls InteractWithObjects, which turns the damage result into a next
 * state and notes it in endedTo, so that Tick can restore it if the state's later code chose
 * another. A kill leads to State_Death, which carries out the chosen death form each tick. The
 * shared forms finish by breaking apart, dropping the reward and calling EndDeath.
 */
#include "game/enemies/base/regular_enemy.hpp"

#include "engine/animation/animator.hpp"
#include "engine/content/description.hpp"
#include "engine/content/node.hpp"
#include "engine/math/random.hpp"
#include "engine/render/renderer.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/scene/world.hpp"
#include "game/gimmicks/material_flash.hpp"
#include "game/items/effects/debris.hpp"
#include "game/items/effects/explosion.hpp"
#include "game/items/effects/shade.hpp"
#include "game/items/pickups/item_core.hpp"
#include "game/runtime/audio/hx_audio.hpp"
#include "game/runtime/camera/hx_camera.hpp"
#include "game/runtime/collision/hx_collision.hpp"
#include "game/runtime/hx_child_sprite.hpp"
#include "game/runtime/hx_stage.hpp"

namespace headlong {
namespace {

constexpr float kDebrisShake = 10;

}  // namespace

DESCRIBE_CLASS(EnemyBase, HXBaseEnemy) {
    FIELDS(sfxKO, sfxExplode, sfxBigExplode, sfxBlock, debrisSprites, parts);
    EVENTS(Action_Debris);
}

void EnemyBase::CheckContent(const Node& where) const {
    if (Options().facing != Facing::None && !useScaling)
        where.Report("it turns its art through `scale`, so it needs `useScaling`");
}

void EnemyBase::BeginEnemy() {
    EnterDefaultState();
    animator = object->Get<Animator>();
    render = object->GetInParents<Renderer>();
}

bool EnemyBase::GateOpen() const {
    switch (Options().gate) {
        case TickGate::Always: return true;
        case TickGate::AfterRegistration:
        case TickGate::WholeTick: return HXStage::objectsRegistered;
        case TickGate::NotWhilePaused: return !HXStage::IsPaused();
    }
    return true;
}

void EnemyBase::Tick() {
    if (Options().gate == TickGate::WholeTick && !HXStage::objectsRegistered) return;
    if (invincibility > 0) invincibility -= HXStage::deltaTime;
    if (state && GateOpen()) {
        // Cleared before each run, so that a hit from an earlier tick cannot override a state
        // change made in this one.
        endedTo = nullptr;
        state.Run(*this);
        // A hit that froze or killed it ends the tick's state, whatever that did afterwards.
        if (endedTo && state != endedTo) state = endedTo;
        ShaderUpdate();
    }
    // This stands outside the gate, so the art follows the direction even while the state is held
    // back.
    FaceTheArt();
}

void EnemyBase::FaceTheArt() {
    const float facingRight = Options().facing == Facing::Reversed ? -1 : 1;
    // The width is overwritten, not multiplied, so any other size in scale.x is lost. Reversed art
    // gets -1 facing right and 1 facing left.
    if (Options().facing != Facing::None) scale.x = direction == FACING_RIGHT ? facingRight : -facingRight;
}

bool EnemyBase::InteractWithObjects() {
    const EnemyOptions& options = Options();
    const DamageResult result = DamageCheck();
    switch (result) {
        case FROZEN:
            // Leaving here skips OnHit as well, so a class that ignores freezes never hears of one
            // from this path.
            if (options.ignoresFreeze) return false;
            health = 1;
            state = endedTo = &EnemyBase::State_Frozen;
            if (options.resetsSensors) ResetSensorsDebugCollision();
            if (options.stopsAnimatorWhenFrozen && animator) animator->speed = 0;
            break;
        case KILLED:
            if (options.killAnimation && animator) animator->Play(options.killAnimation);
            flashTime = kFlashTicks;
            HXAudio::PlaySfx(sfxKO);
            state = endedTo = &EnemyBase::State_Death;
            if (options.resetsSensors) ResetSensorsDebugCollision();
            // The dying body must stay active out of range, or it could be switched off before its
            // death reaches EndDeath.
            activationMode = ALWAYS_ACTIVE;
            if (options.killInvincibility) invincibility = *options.killInvincibility;
            // A blast-out measures its whole length on this timer, so a value left by the last
            // state would shorten it.
            if (!options.killKeepsTimer) genericTimer = 0;
            break;
        case DAMAGED: flashTime = kFlashTicks; break;
        case BLOCKED:
            if (options.blockSound) HXAudio::PlaySfx(sfxBlock);
            break;
        case NO_DAMAGE: break;
    }
    if (result != NO_DAMAGE) OnHit(result);
    // OnHit may have assigned the state directly; copying it here keeps Tick from putting the
    // base's choice back. After a hit that merely damaged or was blocked, endedTo is normally
    // empty and the running state may still change state freely.
    if (endedTo) endedTo = state;
    // The answer follows the damage result, not the final state: a kill that OnHit redirected
    // still tells the caller to stop.
    return result == FROZEN || result == KILLED;
}

void EnemyBase::ShaderUpdate() {
    const Asset<Material>& flash = HXResources::material[Options().flashMaterial];
    if (Options().flashesParts) {
        MaterialFlash::Step(parts, flashTime, flashing, flash);
    } else {
        MaterialFlash::Step(render, flashTime, flashing, flash);
    }
}

void EnemyBase::State_Frozen() {
    if (!frozen && freezeTimer > 0) BuildIce();
    InteractWithObjects();
}

void EnemyBase::BuildIce() {
    EncaseInIce(Options().ice);
}

// The state is left alone, so the caller must also move the enemy out of State_Frozen.
void EnemyBase::Thaw() {
    DestroyIceBlock();
    frozen = false;
    freezeTimer = 0;
    if (animator) animator->speed = 1;
}

void EnemyBase::State_Death() {
    switch (Options().death) {
        case DeathForm::Fall: FallDead(); break;
        case DeathForm::BlastOut: BlastOut(); break;
        case DeathForm::InstantBurst: Burst(); break;
        case DeathForm::Tumble: Tumble(); break;
        case DeathForm::Own: DeathStep(); break;
    }
}

void EnemyBase::FallDead() {
    const float t = HXStage::deltaTime;
    // Gravity goes in before the move, so a body killed at rest already drops 0.3 in its first
    // full tick.
    velocity.y -= kDeathGravity * t;
    position += velocity * t;
    angle -= deathSpinSpeed * t;
    // The damage check is called directly because InteractWithObjects would treat a second killing
    // blow as a new death, with its animation, timer reset and OnHit.
    switch (DamageCheck()) {
        case FROZEN:
            if (Options().ignoresFreeze) break;
            health = 1;
            state = endedTo = &EnemyBase::State_Frozen;
            if (Options().stopsAnimatorWhenFrozen && animator) animator->speed = 0;
            break;
        case KILLED:
            flashTime = kFlashTicks;
            HXAudio::PlaySfx(sfxKO);
            frozen = false;
            break;
        default: break;
    }
    if (HasMetTheGround()) Burst();
}

// A freeze or a second blow on the way down only shows: it stays in its fall, held still by the ice.
void EnemyBase::Tumble() {
    terrainCollision = false;
    Process360Movement();
    angle -= deathSpinSpeed * HXStage::deltaTime;
    switch (DamageCheck()) {
        case FROZEN:
            health = 1;
            if (animator) animator->speed = 0;
            break;
        case KILLED:
            flashTime = kFlashTicks;
            HXAudio::PlaySfx(sfxKO);
            break;
        default: break;
    }
    if (onGround || HXCollision::CheckTerrainCircleThroughPlatforms(*this, Options().deathProbeRadius))
        Burst();
}

bool EnemyBase::HasMetTheGround() const {
    // A vertical speed of exactly 0 still counts as not falling.
    if (Options().deathLandsOnlyFalling && velocity.y >= 0) return false;
    if (Options().deathMeetsEveryCollider)
        return HXCollision::CheckTerrainCircle(*this, Options().deathProbeRadius);
    return HXCollision::CheckTerrainCircleThroughPlatforms(*this, Options().deathProbeRadius);
}

void EnemyBase::BlastOut() {
    const BlastLook& look = Options().blast;
    if (look.stopsAnimator && animator) animator->speed = 0;
    genericTimer += HXStage::deltaTime;
    // One blast for each spacing. With spacing 6, length 10, a timer from 0 and full ticks, the
    // remainder drops below 1 at 6, giving one blast here; at 11 the length is passed and the
    // closing blast follows.
    if (Remainder(genericTimer, look.spacing) < 1) {
        const float a = Random::Float(-look.scatter, look.scatter);
        const float b = Random::Float(-look.scatter, look.scatter);
        const Vec2 at = position + Vec2(a, look.lift + b);
        if (look.smoke) {
            SmokeBlast::Spawn(at);
        } else {
            Explosion::Spawn(at);
        }
        flashTime = kFlashTicks;
        if (look.ownSound) {
            HXAudio::PlayStaticSfx(sfxExplode);
        } else {
            HXAudio::PlaySfx(BlastSound());
        }
    }
    if (genericTimer <= look.length) return;
    BreakApart();
    DropReward();
    if (look.dismantles) {
        if (animator) animator->SetEnabled(false);
        HXStage::DismantleBoss(*object);
    }
    Explosion::Spawn(position);
    HXAudio::PlaySfx(sfxBigExplode);
    EndDeath();
}

Asset<AudioClip> EnemyBase::BlastSound() {
    return HXAudio::GetSfx(HXAudio::SFX_EXPLODESMALL[Random::Int(0, 2)]);
}

void EnemyBase::Burst() {
    BreakApart();
    DropReward();
    if (Options().burstBlasts) Explosion::Spawn(position);
    EndDeath();
    HXAudio::PlaySfx(BurstSound());
}

void EnemyBase::BreakApart() {
    // Action_Debris uses the index for both the flight and the sprite, so shuffling the sprites is
    // what varies which piece takes which path.
    Random::Shuffle(debrisSprites);
    for (int i = 0; i < debrisSprites.Count(); ++i) Action_Debris(i);
}

void EnemyBase::DropReward() {
    switch (Options().reward) {
        case Reward::Core: ItemCore::Drop(position, velocity); break;
        case Reward::Shade: Shade::Spawn(position); break;
        case Reward::Eyeball:
            if (const Ref<Shade> shade = Shade::Spawn(position)) shade->isEyeball = true;
            break;
        case Reward::None: break;
    }
}

// An override that keeps the object must also leave State_Death, or the next tick can run the
// ending again.
void EnemyBase::EndDeath() {
    HXStage::DestroyStageObject(this);
}

// The index must lie within debrisSprites: with four sprites, 0 to 3. Throw can give nothing, in
// which case ShapeDebris is not called.
void EnemyBase::Action_Debris(int sprite) {
    if (Options().debrisShakes) HXCamera::Shake(kDebrisShake);
    const Ref<Debris> piece =
        Debris::Throw(position, DebrisFanFlight(sprite, debrisSprites.Count()), debrisSprites[sprite]);
    if (piece) ShapeDebris(*piece, sprite);
}

}  // namespace headlong
