/*
 * Takes a platform through waiting, moving and finished. While `descending` is false, `Tick` asks
 * `TestActivation` whether to start; after `Activate`, `Move` runs until the target height is met,
 * and then the end sound and `activateAtEnd` follow once. `descending` stays true after arrival,
 * so the platform does not set itself off again until `Restart` clears it. The rumble is updated
 * by `Move` while travelling and faded out by `Tick` afterwards.
 */
#include "game/gimmicks/platforms/descending_platform.hpp"

#include <algorithm>

#include "engine/audio/audio_source.hpp"
#include "engine/content/description.hpp"
#include "engine/math/scalar.hpp"
#include "engine/physics/collider.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "game/gimmicks/riders.hpp"
#include "game/hud/notices/warning.hpp"
#include "game/items/boxes/container_helpers.hpp"
#include "game/player/hx_player.hpp"
#include "game/runtime/audio/audio_check.hpp"
#include "game/runtime/audio/hx_audio.hpp"
#include "game/runtime/camera/hx_camera.hpp"
#include "game/runtime/collision/hx_collision.hpp"
#include "game/runtime/hx_resources.hpp"
#include "game/runtime/hx_stage.hpp"
#include "game/save/settings.hpp"

namespace headlong {
namespace {

constexpr Vec2 kWarningAt{-800, 800};
constexpr float kWarningHeight = 32;
constexpr float kWarningTicks = 300;

}  // namespace

DESCRIBE_CLASS(DescendingPlatform, HXBaseObject) {
    FIELDS(descendSpeed, descendDistance, screenShakeAmount, hbActivate, activateAtStart, activateonBossKO,
           noPlayerDependentActivation, speedUpWhileOffscreen, generateWarning, forceQuake, targetBoss,
           disableDuringEvent, sfxEarthquake, sfxEnd, fadeInSound, textureScrollSpeed, activateAtEnd,
           waitsForAHeroInside);
    EVENTS(Activate, Restart);
}

void DescendingPlatform::Begin() {
    startY = object->Position().y;
    colliderPlatform = object->GetAllInChildren<Collider>(Inactive::Include);
    textureRenderer = object->Get<MeshRenderer>();
    if (object->tag == HXResources::STR_TAG_TERRAINSOLID) {
        if (const Ref<BoxCollider> box = object->Get<BoxCollider>())
            hbSolid = HitBoxFromCollider(box.Get(), {});
    }
    if (sfxEarthquake) {
        quakeChannel = AudioCheck::CreateSource("QuakeAudioSource", object);
        quakeChannel->volume = Settings::volumeSfx;
        // A fading rumble starts silent, and `UpdateRumble` raises it.
        if (fadeInSound < 1) quakeVolume = 0;
    }
    StageObject::Begin();
}

void DescendingPlatform::Activate() {
    descending = true;
    if (sfxEarthquake && quakeChannel) {
        quakeChannel->clip = sfxEarthquake;
        quakeChannel->loop = true;
        quakeChannel->playOnEnable = true;
        quakeChannel->Play();
    }
    if (!generateWarning) return;
    const Ref<Warning> warning = Warning::Spawn(kWarningAt);
    if (!warning) return;
    warning->parentObject = object;
    warning->warningBoxSize = {HXCamera::stageCamera->xSize, kWarningHeight};
    warning->top = warning->left = warning->right = warning->bottom = true;
    warning->duration = kWarningTicks;
    warning->snapToParent = true;
    warning->parentOffset = {};
}

void DescendingPlatform::Restart(float newDescendDistance) {
    descendDistance = newDescendDistance;
    finished = false;
    descending = false;
    // The target is measured from here: stopped at -200, a new distance of -100 leads to -300.
    startY = position.y;
}

// The sign of `descendSpeed` picks the comparison: from 100 with a distance of -300 and a speed of
// -4, this holds while y is above -200. At zero speed neither this nor `AtOrBeyondTarget` holds,
// so the platform neither moves nor finishes. The distance needs the same sign as the speed, or
// the platform counts as arrived from the start.
bool DescendingPlatform::ShortOfTarget() const {
    if (descendSpeed > 0) return position.y < Target();
    if (descendSpeed < 0) return position.y > Target();
    return false;
}

bool DescendingPlatform::AtOrBeyondTarget() const {
    if (descendSpeed > 0) return position.y >= Target();
    if (descendSpeed < 0) return position.y <= Target();
    return false;
}

void DescendingPlatform::Tick() {
    if (!HXStage::objectsRegistered) return;
    if (descending && ShortOfTarget()) {
        if (!waitsForAHeroInside || AHeroIsInside()) Move();
    } else if (!descending) {
        TestActivation();
    }
    // With `forceQuake` the platform never finishes, so neither the end sound nor `activateAtEnd`
    // comes.
    if (!finished && AtOrBeyondTarget() && !forceQuake) {
        finished = true;
        HXAudio::PlaySfx(sfxEnd);
        if (activateAtEnd) activateAtEnd->activationMode = XY_RANGE;
    }
    // `Move` no longer runs after arrival, so the rest of the fade happens here: at 0.1 per tick a
    // full rumble takes about ten ticks.
    if (finished && sfxEarthquake && fadeInSound < 1) {
        ApplyRumbleVolume();
        quakeVolume = std::max(quakeVolume - fadeInSound * HXStage::deltaTime, 0.0f);
    }
}

// Tests x only, so a hero at any height within the span counts; one exactly on an edge does not.
bool DescendingPlatform::AHeroIsInside() const {
    for (const HXPlayer& player : HXPlayer::Active()) {
        const float x = player.position.x - position.x;
        if (x > hbActivate.left && x < hbActivate.right) return true;
    }
    return false;
}

void DescendingPlatform::Move() {
    const float dt = HXStage::deltaTime;
    const Vec2 old = position;
    const HXCamera& camera = *HXCamera::stageCamera;
    position.y += descendSpeed * dt;
    if (speedUpWhileOffscreen) {
        // Rising and still more than the margin below the view, it takes a second step, which
        // doubles its speed.
        if (descendSpeed > 0 && position.y < camera.bottom - kOffscreenMargin)
            position.y += descendSpeed * dt;
        // Below a line just over the view, which takes in the whole view too.
        if (descendSpeed < 0 && position.y < camera.top + kOffscreenMargin) position.y += descendSpeed * dt;
    }
    // Must come before the riders are carried and the rumble is updated: it trims the carried
    // distance to what was really moved, and lets `UpdateRumble` see the arrival in this last
    // call.
    if (!ShortOfTarget()) position.y = Target();
    if (textureRenderer) textureRenderer->OwnMaterial().textureOffset += textureScrollSpeed * dt;
    HXCamera::Shake(screenShakeAmount);
    // The terrain is moved now, so that the riders' next step meets it where they are.
    object->SetPosition(Floor(position));
    CarryRiders(position - old);
    if (sfxEarthquake) UpdateRumble();
    if (forceQuake) HXCamera::Shake(screenShakeAmount);
}

void DescendingPlatform::CarryRiders(Vec2 moved) {
    const bool solid = object->tag == HXResources::STR_TAG_TERRAINSOLID;
    for (HXPlayer& player : HXPlayer::Active()) {
        // Carried first, so that the solid response meets the player where the platform has taken
        // them. A KO'd player is still carried but gets no solid response.
        if (std::ranges::find(colliderPlatform, player.colliderGround) != colliderPlatform.end())
            Riders::CarryRider(player, moved);
        if (solid && !player.IsKOd()) Riders::SolidBoxResponse(*this, hbSolid, player);
    }
}

void DescendingPlatform::ApplyRumbleVolume() {
    if (!quakeChannel) return;
    quakeChannel->volume = Settings::volumeSfx * quakeVolume * (HXAudio::quietTimer > 0 ? 0.5f : 1.0f);
}

void DescendingPlatform::UpdateRumble() {
    ApplyRumbleVolume();
    if (!quakeChannel) return;
    if (!ShortOfTarget() && !forceQuake) {
        if (fadeInSound < 1) {
            quakeVolume = std::max(quakeVolume - fadeInSound * HXStage::deltaTime, 0.0f);
        } else {
            quakeChannel->Stop();
        }
        // Without this the rumble would start again when its source is next enabled.
        quakeChannel->playOnEnable = false;
        return;
    }
    if (!quakeChannel->IsPlaying()) quakeChannel->Play();
    if (quakeVolume < 1) quakeVolume = std::min(quakeVolume + fadeInSound * HXStage::deltaTime, 1.0f);
}

bool DescendingPlatform::Stands(const HXPlayer& player) const {
    // Standing counts by itself only when the box is disabled and the ground is one of this
    // platform's colliders; otherwise the box test decides.
    if (hbActivate.enabled || !player.onGround ||
        std::ranges::find(colliderPlatform, player.colliderGround) == colliderPlatform.end())
        return HXCollision::CheckOOBB(*this, hbActivate, player, player.hbTouch);
    return true;
}

void DescendingPlatform::TestActivation() {
    if (activateonBossKO && targetBoss && targetBoss->object->Position().x <= kBossGoneX) {
        Activate();
        return;
    }
    // An empty reference, or a component that is no gate, gives null and holds nothing back. While
    // a gate is armed or running, only the boss test above and `activateAtStart` can start the
    // platform from here.
    const auto* gate = dynamic_cast<const PlatformEventGate*>(disableDuringEvent.Get());
    if (gate && gate->IsArmedOrRunning()) {
        if (activateAtStart) Activate();
        return;
    }
    if (activateAtStart) {
        Activate();
        return;
    }
    if (noPlayerDependentActivation) return;
    bool stoodOn = false;
    for (const HXPlayer& player : HXPlayer::Active()) stoodOn = Stands(player) || stoodOn;
    if (stoodOn) Activate();
}

}  // namespace headlong
