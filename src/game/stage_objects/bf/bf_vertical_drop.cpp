/*
 * Runs a lift section through a cycle of waiting, warning, moving down, resting and moving up,
 * along with its background, lights, sounds and electric plating. Names and directions differ:
 * State_Rise takes the section down from `start` to where it was authored, and State_Fall takes it
 * back up. Tick measures the hero's stride, drives the plating, runs the state and then carries
 * riders by the distance moved. The states share `timer`, which changes its unit with them: ticks
 * while waiting, pixels covered while moving. Open and Close set the state directly.
 */
#include "game/stage_objects/bf/bf_vertical_drop.hpp"

#include <algorithm>

#include <fmt/format.h>

#include "engine/animation/animator.hpp"
#include "engine/content/description.hpp"
#include "engine/content/node.hpp"
#include "engine/physics/collider.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/scene/world.hpp"
#include "game/gimmicks/hazards/spike_terrain.hpp"
#include "game/gimmicks/riders.hpp"
#include "game/lighting/hx_lighting.hpp"
#include "game/player/hx_player.hpp"
#include "game/runtime/audio/hx_audio.hpp"
#include "game/runtime/camera/hx_camera.hpp"
#include "game/runtime/hx_stage.hpp"

namespace headlong {
namespace {

constexpr float kWarningShake = 10;
constexpr float kRiseShake = 10;
constexpr float kFallShake = 5;
constexpr float kSlamShake = 30;
constexpr float kAirborneNudge = 0.01f;  ///< Of the section's move, added to an airborne hero's y speed.
constexpr Vec3 kNoLight{-999, 0, 0};

/// How one lightning surface shows and which of its faces hurt, by the mode and its charge.
struct LightningLook {
    const char* clip;
    bool noCeiling;
    bool noWall;
    bool noFloor;
};

// A true flag switches that face off. At charge 1 or 2 the walls and floors modes leave every face
// on; at 0 the walls mode keeps only the sides and the floors mode only the top and bottom. In any
// other mode all faces are off, and the clip shows just whether there is charge.
LightningLook LookOf(std::uint8_t mode, unsigned char charge) {
    if (mode == BFVerticalDrop::kLightningWalls || mode == BFVerticalDrop::kLightningFloors) {
        if (charge == 2) return {"Active", false, false, false};
        if (charge == 1) return {"Start", false, false, false};
        if (mode == BFVerticalDrop::kLightningWalls) return {"Wall", true, false, true};
        return {"Floor", false, true, false};
    }
    return {charge == 0 ? "None" : "Start", true, true, true};
}

// Only the hero the camera follows sets off the cycle, runs its countdown down and gets the light;
// riders are taken from all active heroes instead.
Ref<StagePlayer> CameraPlayer() {
    return HXCamera::stageCamera ? HXCamera::stageCamera->targetPlayer : Ref<StagePlayer>();
}

}  // namespace

DESCRIBE_CLASS(BFVerticalDrop, Component) {
    FIELDS(startX, stopX, timeToRise, timeToDrop, riseDistance, bgRiseDistance, riseSpeed, dropSpeed,
           bgObject, parallax, parallaxYDepth, lighting, speedLines, sfxWarning, sfxRise, sfxSlam, sfxFall,
           playerLight, lightningDirection, state, timer);
}

void BFVerticalDrop::CheckContent(const Node& where) const {
    // Progress divides by `riseDistance`, so it cannot be 0.
    if (riseDistance <= 0) where.ReportAt("riseDistance", "a lift section needs a rise above 0 pixels");
    if (riseSpeed <= 0 || dropSpeed <= 0)
        where.Report("a lift section's `riseSpeed` and `dropSpeed` must be above 0, or it never arrives");
    // PlaceAt reads `parallaxYDepth` at each index of `parallax`, so a shorter list would be read
    // past its end.
    if (parallaxYDepth.Count() < parallax.Count())
        where.ReportAt("parallaxYDepth", "each of `parallax` needs its depth in `parallaxYDepth`");
    if (!object->IsTemplate() && object->GetAllInChildren<Collider>(Inactive::Include).empty())
        where.Report("a lift section carries its riders on the colliders among its children; it has none");
    if (object->IsTemplate()) return;
    // Its plating shows how it is charged by the clips the lift plays on it: without them it never warns.
    for (const Ref<SpikeTerrain>& spike : object->GetAllInChildren<SpikeTerrain>(Inactive::Include)) {
        const Ref<Animator> clips = spike->object->Get<Animator>();
        if (!clips || !clips->Controller()) {
            where.Report(
                fmt::format("the plating '{}' needs the animator of its charge", spike->object->name));
            continue;
        }
        for (const char* clip : {"None", "Start", "Active", "Wall", "Floor"}) {
            if (!clips->HasState(clip))
                where.Report(
                    fmt::format("the plating '{}' needs the clip \"{}\"", spike->object->name, clip));
        }
    }
}

void BFVerticalDrop::Begin() {
    for (const Ref<SpriteRenderer>& line : speedLines) {
        if (line) line->color = Color(1, 1, 1, 0);
    }
    // Its own plates, so that the lifts of one stage do not all drive every plate at once; a lift with none
    // of its own drives every spike terrain of the scene.
    lightningSpikes = object->GetAllInChildren<SpikeTerrain>(Inactive::Include);
    if (lightningSpikes.empty()) lightningSpikes = FindAll<SpikeTerrain>(Inactive::Include);
    lightningTerrain.clear();
    for (const Ref<SpikeTerrain>& spike : lightningSpikes) {
        // Pushed even when there is no animator, so that an index means the same plate in both
        // lists, as DriveLightning expects.
        lightningTerrain.push_back(spike->object->Get<Animator>());
        spike->DelayActivated.Subscribe(this, &BFVerticalDrop::OnLightningTerrainDelayActivated);
    }
    // Authored where it rests at the bottom, it starts at its top.
    start = object->Position() + Vec3(0, riseDistance, 0);
    object->SetPosition(start);
    if (bgObject) bgStart = bgObject->LocalPosition();
    colliders = object->GetAllInChildren<Collider>(Inactive::Include);
}

// When one plate arms, the other active ones are given its delay, so that they share its timing.
// The plate that raised the event is passed over, as it is armed already.
void BFVerticalDrop::OnLightningTerrainDelayActivated(SpikeTerrain& armed) {
    for (const Ref<SpikeTerrain>& spike : lightningSpikes) {
        if (spike && spike.Get() != &armed && spike->object->IsActiveInScene())
            spike->ForceDelayActivation(armed.delayTimer);
    }
}

// Starts the way down almost at once: a timer of 0 runs out on the next State_Warning, without the
// usual `kWarningTicks`. The section should be at its top, because State_Rise places it from
// there.
void BFVerticalDrop::Close() {
    state = STATE_WARNING;
    timer = 0;
}

// Sends the section up through State_Fall, which counts from 0 pixels at the bottom, so the
// section should be down when this is called. The climb ends in STATE_CANNON_STANDBY, for which
// Tick runs nothing, and the section stays there until the state is set from outside, as Close
// does.
void BFVerticalDrop::Open() {
    velocity = 0;
    state = STATE_CANNON_CHARGE;
    timer = 0;
    lightningDirection = kLightningOff;
    if (lighting) lighting->FadeLightingOut(kLightsDownSeconds);
    HXAudio::PlaySfx(sfxFall);
}

void BFVerticalDrop::Tick() {
    if (HXStage::IsPaused()) return;
    // Measured in every state, not just the idle one that uses it, so that the first idle tick
    // does not see the whole distance walked since the last one.
    stride = PlayerStride();
    DriveLightning();
    const Vec2 before = Vec2(object->Position());
    switch (state) {
        case STATE_IDLE: State_Idle(); break;
        case STATE_WARNING: State_Warning(); break;
        case STATE_RISE: State_Rise(); break;
        case STATE_STOP: State_Stop(); break;
        case STATE_FALL:
        case STATE_CANNON_CHARGE: State_Fall(); break;
        default: break;
    }
    if (HXPlayer::IsRegistered()) CarryRiders(Vec2(object->Position()) - before);
}

void BFVerticalDrop::DriveLightning() {
    for (int i = 0; i < lightningSpikes.Count(); ++i) {
        SpikeTerrain* spike = lightningSpikes[i].Get();
        if (!spike) continue;
        const LightningLook look = LookOf(lightningDirection, spike->DamageState());
        if (i < lightningTerrain.Count() && lightningTerrain[i]) lightningTerrain[i]->Play(look.clip);
        spike->noCeilingCheck = look.noCeiling;
        spike->noWallCheck = look.noWall;
        spike->noFloorCheck = look.noFloor;
    }
}

// Riders on its own colliders go with it; one in the air is only nudged, once for each collider.
void BFVerticalDrop::CarryRiders(Vec2 displacement) {
    for (const Ref<Collider>& collider : colliders) {
        if (!collider) continue;
        for (HXPlayer& player : HXPlayer::Active()) {
            if (!player.onGround) {
                // At a `deltaTime` of 1, a section with three colliders that moves down 20 pixels
                // changes an airborne hero's speed by -0.6 in all.
                player.velocity.y += displacement.y * kAirborneNudge * HXStage::deltaTime;
            } else if (player.colliderGround == collider) {
                Riders::CarryRider(player, displacement);
            }
        }
    }
}

float BFVerticalDrop::Progress() const {
    // Clamped, so that a last step past the end lands exactly on it.
    return std::clamp(timer / riseDistance, 0.0f, 1.0f);
}

float BFVerticalDrop::PlayerX() const {
    const Ref<StagePlayer> player = CameraPlayer();
    return player ? player->position.x : 0;
}

// How far the hero moved since the last frame, which is what runs the countdown down.
float BFVerticalDrop::PlayerStride() {
    const Ref<StagePlayer> player = CameraPlayer();
    if (!player) {
        hadPlayer = false;
        // A negative stride stands for no hero; State_Idle then counts at the plain pace of 1.
        return -1;
    }
    const Vec2 at = player->position;
    // The first frame with a hero gives 0, since the stored position is old or unset.
    const float stride = hadPlayer ? Length(at - lastPlayerPosition) : 0;
    lastPlayerPosition = at;
    hadPlayer = true;
    return stride;
}

void BFVerticalDrop::State_Idle() {
    // The section is due when the countdown has run out or the hero has reached `stopX`. Even then
    // it waits until stage time runs and the hero is past `startX`. While stage time is off, the
    // wait is set back to half of `timeToRise`.
    if (timer < 0 || PlayerX() >= stopX) {
        if (HXStage::timeEnabled && PlayerX() > startX) {
            HXAudio::PlaySfx(sfxWarning);
            timer = kWarningTicks;
            state = STATE_WARNING;
        } else if (!HXStage::timeEnabled) {
            timer = timeToRise * 0.5f;
        }
        return;
    }
    // A hero who stands still has a stride of 0 and holds the countdown; a fast one speeds it up,
    // as far as the cap.
    const float pace = stride < 0 ? 1 : std::min(stride * kStrideCountdown, kFastestCountdown);
    timer -= pace * HXStage::deltaTime;
}

void BFVerticalDrop::State_Warning() {
    HXCamera::Shake(kWarningShake);
    timer -= HXStage::deltaTime;
    if (timer >= 0) return;
    // From here `timer` counts pixels, so it has to start from 0. Clearing `lightCheck` lets the
    // lights come up once on this way down.
    timer = 0;
    velocity = 0;
    lightCheck = false;
    lightningDirection = 0;
    state = STATE_RISE;
    HXAudio::PlaySfx(sfxRise);
}

void BFVerticalDrop::PlaceAt(float t) {
    // A section authored at height 200 with a rise of 1000 starts at 1200: t = 0.25 puts it at
    // 950, and t = 1 at 200.
    object->SetPosition(start - Vec3(0, riseDistance * t, 0));
    if (bgObject) bgObject->SetLocalPosition(bgStart + Vec3(0, bgRiseDistance * t, 0));
    for (int k = 0; k < parallax.Count(); ++k) {
        // Each layer is placed outright, with x and z at 0: for a rise of 1000, a depth of 0.5 and
        // t = 0.5 it sits at height -250.
        if (parallax[k]) parallax[k]->SetPosition(Vec3(0, -riseDistance * parallaxYDepth[k] * t, 0));
    }
}

void BFVerticalDrop::State_Rise() {
    // `velocity` is negative and held at `-riseSpeed`, so subtracting it makes `timer` grow.
    // State_Fall keeps the same sign although the section goes up, because PlaceAt(1 - t) turns
    // the direction round.
    velocity = std::max(velocity - kAcceleration * HXStage::deltaTime, -riseSpeed);
    timer -= velocity * HXStage::deltaTime;
    for (const Ref<SpriteRenderer>& line : speedLines) {
        // The share of top speed reached, from 0 to 1, so the lines brighten as the section
        // gathers pace.
        if (line) line->color.a = -velocity / riseSpeed;
    }
    const float t = Progress();
    PlaceAt(t);
    HXCamera::Shake(kRiseShake);
    if (t >= kLightsUpAt && !lightCheck) {
        lightCheck = true;
        if (lighting) lighting->FadeLightingIn(kLightsUpSeconds);
    }
    if (t < 1) return;
    for (const Ref<SpriteRenderer>& line : speedLines) {
        if (line) line->color.a = 0;
    }
    HXCamera::Shake(kSlamShake);
    lightningDirection = kLightningFloors;
    // The timer goes back to ticks, for the rest at the bottom.
    timer = timeToDrop;
    state = STATE_STOP;
    HXAudio::PlaySfx(sfxSlam);
}

void BFVerticalDrop::State_Stop() {
    // The rest does not run down while the hero is at or beyond `stopX`, so the section stays
    // where it is.
    if (PlayerX() < stopX) timer -= HXStage::deltaTime;
    if (timer >= 0) return;
    timer = 0;
    velocity = 0;
    lightningDirection = kLightningOff;
    state = STATE_FALL;
    if (lighting) lighting->FadeLightingOut(kLightsDownSeconds);
    HXAudio::PlaySfx(sfxFall);
}

void BFVerticalDrop::State_Fall() {
    velocity = std::max(velocity - kAcceleration * HXStage::deltaTime, -dropSpeed);
    timer -= velocity * HXStage::deltaTime;
    const float t = Progress();
    PlaceAt(1 - t);
    HXCamera::Shake(kFallShake);
    if (t >= 1) {
        HXCamera::Shake(kSlamShake);
        timer = timeToRise;
        // The regular cycle returns to idle and starts over; a climb begun by Open parks in
        // standby instead.
        state = state == STATE_FALL ? STATE_IDLE : STATE_CANNON_STANDBY;
        HXAudio::PlaySfx(sfxSlam);
    } else if (timer > kWallsChargeAfter) {
        // `timer` is the pixels climbed here. The walls mode stays on after the arrival, until
        // another step of the cycle or Open changes it.
        lightningDirection = kLightningWalls;
    }
}

// Unlike Tick, this has no pause test of its own. Without a hero to follow, the light is moved
// away to `kNoLight`.
void BFVerticalDrop::LateTick() {
    if (!playerLight) return;
    const Ref<StagePlayer> player = CameraPlayer();
    playerLight->SetPosition(player ? Vec3(player->position, playerLight->Position().z) : kNoLight);
}

}  // namespace headlong
