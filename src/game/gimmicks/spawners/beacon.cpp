/*
 * Waits for a parent object to go, then plays a timed destruction. State_Default watches the
 * parent, records the door flag and hands over to State_Death, whose timer drives a run of small
 * blasts, one Burst that throws debris and frees the held objects, and the final removal. Begin
 * checks the same door flag first, and when it is set frees the held objects and removes the
 * beacon without any of this.
 */
#include "game/gimmicks/spawners/beacon.hpp"

#include <cmath>

#include "engine/content/description.hpp"
#include "engine/math/random.hpp"
#include "engine/render/renderer.hpp"
#include "engine/scene/world.hpp"
#include "game/gimmicks/platforms/hx_moving_platform.hpp"
#include "game/items/effects/debris.hpp"
#include "game/items/effects/explosion.hpp"
#include "game/items/effects/shade.hpp"
#include "game/lighting/backgrounds/arc_pulse.hpp"
#include "game/runtime/audio/hx_audio.hpp"
#include "game/runtime/camera/hx_camera.hpp"
#include "game/runtime/hx_resources.hpp"
#include "game/runtime/hx_stage.hpp"
#include "game/save/run_state.hpp"

namespace headlong {
namespace {

constexpr float kBlastPeriod = 8;
constexpr float kBlastReachX = 48;
constexpr float kBlastHeight = 128;
constexpr float kBurstShake = 5;

}  // namespace

DESCRIBE_CLASS(Beacon, HXBaseObject) {
    FIELDS(stageDoorFlag, parentObject, neck, arcPulseSpawner, sfxExplode, activateOnExplode, arenaSpawner);
    FIELDS(debrisSprites);
}

void Beacon::Begin() {
    // Remembered at the start, since an empty parentObject can later mean either a parent that has
    // gone or one that was never set.
    parented = static_cast<bool>(parentObject);
    if (RunState::stageDoorFlags[stageDoorFlag]) {
        for (const Ref<HXBaseObject>& held : activateOnExplode) {
            if (held) held->activationMode = XY_RANGE;
        }
        if (arenaSpawner) headlong::Destroy(arenaSpawner);
        headlong::Destroy(object);
        return;
    }
    state = &Beacon::State_Default;
    render = object->GetInParents<Renderer>();
    StageObject::Begin();
}

void Beacon::Tick() {
    state.Run(*this);
}

bool Beacon::ParentHasGone() const {
    const Object* parent = parentObject.Get();
    if (!parent) return true;
    // A placed stage object that has been taken away for good is switched off and never comes back.
    const Ref<HXBaseObject> stageParent = parent->Get<HXBaseObject>();
    // Being switched off is not enough by itself; the mode must be NEVER_ACTIVE too. A parent
    // without an HXBaseObject counts as gone once its reference is empty.
    return stageParent && !parent->IsActiveInScene() && stageParent->activationMode == NEVER_ACTIVE;
}

void Beacon::State_Default() {
    if (parented && ParentHasGone()) {
        state = &Beacon::State_Death;
        activationMode = ALWAYS_ACTIVE;
        // Set when the explosions begin, not at the burst, so a restart halfway through already
        // finds the beacon wrecked.
        RunState::stageDoorFlags[stageDoorFlag] = true;
        if (neck) neck->SetEnabled(false);
        if (arcPulseSpawner) arcPulseSpawner->SetEnabled(false);
    }
    Flash();
}

void Beacon::State_Death() {
    genericTimer += HXStage::deltaTime;
    if (genericTimer < kBurstDone) {
        // With a deltaTime of 1 this holds at 8, 16 and so on up to 56, which makes seven blasts
        // before the burst at 61.
        if (std::fmod(genericTimer, kBlastPeriod) < 1) {
            const float dx = Random::Float(-kBlastReachX, kBlastReachX);
            const float dy = Random::Float(0, kBlastHeight);
            Explosion::Spawn(position + Vec2(dx, dy));
            flash.Hit();
            HXAudio::PlayStaticSfx(sfxExplode);
        }
        if (genericTimer > kBurstAt) Burst();
    }
    if (genericTimer > kGoneAt) {
        HXStage::DestroyStageObject(this);
        return;
    }
    Flash();
}

void Beacon::Burst() {
    for (const Ref<HXBaseObject>& held : activateOnExplode) {
        if (held) held->activationMode = XY_RANGE;
    }
    Random::Shuffle(debrisSprites);
    const int count = debrisSprites.Count();
    for (int i = 0; i < count; ++i) {
        const float r1 = Random::Float(-8, 8);
        const float r2 = Random::Float(8, 20);
        // Spreads the pieces in a fan: with four, the middles are -6, -2, 2 and 6, and r1 shifts
        // each by up to 8 either way. An empty list skips the loop, so count is not 0 here.
        const float vx = r1 - 8 + (i + 0.5f) * 16 / static_cast<float>(count);
        // The faster a piece flies sideways, the less it is thrown upwards: r2 of 10 and vx of 4
        // give 7.
        Debris::Throw(position, {vx, r2 - 0.75f * std::abs(vx)}, debrisSprites[i]);
    }
    Shade::Spawn(position);
    Explosion::Spawn(position);
    HXStage::DismantleBoss(*object);
    HXAudio::PlayStaticSfx(sfxExplode);
    // Taking the larger value keeps a stronger shake that is already running.
    if (const Ref<HXCamera>& camera = HXCamera::stageCamera)
        camera->screenShake = std::max(camera->screenShake, kBurstShake);
    // Jumps the timer past the blast phase, so that Burst runs once; removal follows when it
    // passes kGoneAt, a little over 30 ticks on.
    genericTimer = kBurstDone;
}

void Beacon::Flash() {
    flash.Step(render, HXResources::material[HXResources::MATERIAL_FLASH]);
}

}  // namespace headlong
