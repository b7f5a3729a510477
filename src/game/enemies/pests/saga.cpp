/*
 * Rises and sinks on a clock shared across the stage, and swallows a hero who is in its mouth when
 * it comes up. State_Default picks Sink, Rise or hiding from Phase, then holds the hero and
 * applies the wobble. Captivity is recorded on both sides, in targetPlayer here and targetGimmick
 * on the hero, and DismountPlayer clears the two together. Freezing and both ways of dying call it
 * too, so a hero is not left held.
 */
#include "game/enemies/pests/saga.hpp"

#include "engine/animation/animator.hpp"
#include "engine/content/description.hpp"
#include "engine/physics/collider.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/scene/world.hpp"
#include "game/items/boxes/container_helpers.hpp"
#include "game/items/effects/debris.hpp"
#include "game/items/effects/explosion.hpp"
#include "game/items/pickups/item_crystal.hpp"
#include "game/player/hx_player.hpp"
#include "game/runtime/audio/hx_audio.hpp"
#include "game/runtime/camera/hx_camera.hpp"
#include "game/runtime/collision/hx_collision.hpp"
#include "game/runtime/hx_child_sprite.hpp"
#include "game/runtime/hx_stage.hpp"

namespace headlong {
namespace {

constexpr float kIceScale = 0.8f;
constexpr float kCrystalSpeed = 5;

// Heroes without a case of their own share the default clip, so a name always comes back.
const char* TrapClip(HXCharacterID hero) {
    switch (hero) {
        case HXCharacterID::VADOD:
        case HXCharacterID::DIZIRADAV: return "TrapVadod";
        case HXCharacterID::DADAZ: return "TrapDadaz";
        case HXCharacterID::RERIR: return "TrapRerir";
        default: return "TrapZeriv";
    }
}

}  // namespace

DESCRIBE_CLASS(Saga, EnemyBase) {
    FIELDS(displayOffset, alwaysSolid, noSoundLayering);
    EVENTS(Action_PlaySound, Action_ReleaseCrystals);
}

void Saga::Begin() {
    start = Vec2(object->Position());
    spriteRenderer = object->Get<SpriteRenderer>();
    boxCollider = object->Get<Collider>();
    RegularEnemy::Begin();
}

float Saga::Phase() const {
    // Read from the stage's timer instead of a private one, so those with equal displayOffset move
    // in step and a different offset shifts the cycle.
    return std::fmod(HXStage::platformTimer + displayOffset, kCycle);
}

void Saga::State_Default() {
    // Leaves before everything else: a solid one never cycles, swallows or reaches
    // InteractWithObjects from here.
    if (alwaysSolid) return;
    const float phase = Phase();
    // The later threshold has to be tested first, since every phase past kHidesAt is also past
    // kRisesAt.
    if (phase > kHidesAt) {
        Sink(phase);
    } else if (phase > kRisesAt) {
        Rise();
    } else {
        Show(false);
    }
    Hold();
    const float t = HXStage::deltaTime;
    // The wobble fades by a pixel a tick on each axis, after Hold has set it, so a fresh jolt
    // already shows one step smaller.
    moveOffset = {MoveTowards(moveOffset.x, 0, t), MoveTowards(moveOffset.y, 0, t)};
    position = start + moveOffset;
    InteractWithObjects();
}

// The hero is spat out once it has sunk out of sight, as the clip plays through.
void Saga::Sink(float phase) {
    // The disabled collider is the sign that it has sunk: Show(false) below turns it off, and the
    // hero is let go on a later tick.
    if (boxCollider && !boxCollider->IsEnabled()) DismountPlayer();
    if (animator) animator->Play("Hide");
    if (phase > kSunkAt && animator && animator->NormalizedTime() >= 1) {
        Show(false);
        // Lets the next rise look for a hero again.
        playerCheck = false;
    }
}

void Saga::Rise() {
    // With a hero inside, the trap clip must not be replaced by the rising one.
    if (!targetPlayer) {
        if (animator && (!animator->IsPlaying("Default") || (spriteRenderer && !spriteRenderer->IsEnabled())))
            animator->Play("Move");
        Show(true);
    }
    if (!playerCheck) {
        Swallow();
        // Set whether or not anyone was caught, so a hero who walks in later during the same rise
        // is left alone.
        playerCheck = true;
    }
}

void Saga::Show(bool shown) {
    if (spriteRenderer) spriteRenderer->SetEnabled(shown);
    if (boxCollider) boxCollider->SetEnabled(shown);
}

// Once each time it is up, the first hero in its mouth whom nothing else holds.
void Saga::Swallow() {
    // The hit box is on only for this search; both the break and a fruitless loop reach the line
    // that turns it off.
    hbBlock.enabled = true;
    for (HXPlayer& player : HXPlayer::Active()) {
        if (player.IsKOdUnrecoverably(false) || player.IsIn(&HXPlayer::State_Ball_Inert) ||
            player.targetGimmick)
            continue;
        if (!HXCollision::CheckOOBB(*this, hbBlock, player, player.hbTouch)) continue;
        // Marks the hero as taken, so another gimmick making the same check passes over them.
        player.targetGimmick = this;
        if (animator) animator->Play(TrapClip(player.characterID));
        targetPlayer = &player;
        HXCamera::Shake(kTrapShake);
        break;
    }
    hbBlock.enabled = false;
}

// Hidden and rolled up inside it; each way that the hero pushes jolts it.
void Saga::Hold() {
    if (!targetPlayer) return;
    HXPlayer& player = *targetPlayer;
    player.Hold(HXPlayer::HoldFor::Ride);
    player.SetPlayerAnimation("Hide");
    // Pinned to start, not to the wobbling position, so the jolts move only the shell.
    player.position = start;
    player.angle = 0;
    player.velocity = {0, 0};
    // A new jolt waits until the last has faded to 0, so holding a direction gives repeated jolts.
    // With right and left both held, right wins.
    if (player.input.right && moveOffset.x == 0) {
        moveOffset.x = kWobble;
    } else if (player.input.left && moveOffset.x == 0) {
        moveOffset.x = -kWobble;
    }
    if (player.input.up && moveOffset.y == 0) {
        moveOffset.y = kWobble;
    } else if (player.input.down && moveOffset.y == 0) {
        moveOffset.y = -kWobble;
    }
}

void Saga::DismountPlayer() {
    // Doing nothing without a hero makes this fit to call every tick, as State_Frozen does.
    if (!targetPlayer) return;
    HXPlayer& player = *targetPlayer;
    player.ReturnToGeneralState();
    // A hero who is knocked out or recovering keeps the pose they have.
    if (!player.IsKOdOrRecovering(false)) {
        player.angle = 0;
        player.SetPlayerAnimation("Rolling");
    }
    player.targetGimmick = nullptr;
    player.jumpReleaseFlag = false;
    player.jumpAbilityFlag = false;
    player.boostCount = 0;
    targetPlayer = nullptr;
}

void Saga::OnHit(DamageResult result) {
    if (result == FROZEN) EndTickIn(&Saga::State_Frozen);
}

void Saga::State_Frozen() {
    // The frozen flag limits this to one ice block per freeze, and is set even when there is no
    // model to show.
    if (!frozen && freezeTimer > 0) {
        const Ref<HXChildSprite>& model = HXResources::childSprite[HXResources::CHILDSPRITE_ICEBLOCK];
        if (model) {
            iceBlock = Instantiate(model, {.position = object->Position()});
            iceBlock->parentObject = this;
            iceBlock->yOffset = 0;
            iceBlock->object->SetLocalScale(Vec3(kIceScale, kIceScale, 1));
        }
        frozen = true;
    }
    DismountPlayer();
    InteractWithObjects();
}

// It sinks straight down, without a spin, and bursts on the terrain.
void Saga::DeathStep() {
    DismountPlayer();
    const float t = HXStage::deltaTime;
    velocity.y -= kDeathGravity * t;
    position += velocity * t;
    // There is no time limit: it goes on falling until the probe meets terrain.
    if (!HXCollision::CheckTerrainCircleThroughPlatforms(*this, kDeathProbe)) return;
    BreakApart();
    Action_ReleaseCrystals();
    Explosion::Spawn(position);
    EndDeath();
    HXAudio::PlaySfx(sfxExplode);
}

void Saga::Action_RequestStateDeathImmediate(bool dismountPlayerImmediately) {
    // Without the flag the hero stays inside until State_DeathImmediate runs and lets them out.
    if (dismountPlayerImmediately) DismountPlayer();
    state = &Saga::State_DeathImmediate;
}

void Saga::State_DeathImmediate() {
    DismountPlayer();
    // Unlike DeathStep, this bursts on the spot and releases no crystals.
    BreakApart();
    Explosion::Spawn(position);
    EndDeath();
    HXAudio::PlaySfx(sfxExplode);
}

void Saga::ShapeDebris(Debris& piece, int /*sprite*/) {
    // Pieces stay silent, leaving sfxExplode as the sound of the burst.
    piece.playSound = false;
}

void Saga::Action_PlaySound(Asset<AudioClip> sfx) {
    if (noSoundLayering) {
        HXAudio::PlayStaticSfx(sfx);
    } else {
        HXAudio::PlaySfx(sfx);
    }
}

// Keeps no record of earlier releases, so each call, from DeathStep or as an event, throws three
// more.
void Saga::Action_ReleaseCrystals() {
    ReleaseFan<ItemCrystal>({.count = 3, .first = 55, .last = 125},
                            {.at = position, .speed = Vec2(kCrystalSpeed)});
}

}  // namespace headlong
