/*
 * Runs a chase in which a background beam hunts the nearest player, then an outdoor departure
 * scene. Tick finds the target, runs the current state and copies `position` to the object;
 * LateTick draws the beam from that position. The chase alternates between State_Default, which
 * tracks and charges, and State_Laser, which fires, until the target passes `outdoorChangeX` or
 * the stage clock stops. The outdoor states reuse `beam.moveTimer` as their own clock, so it
 * returns to 0 at each handover. Begin leaves the object inactive, so the chase waits for an
 * activation.
 */
#include "game/bosses/zazivire/boss_zazivire.hpp"

#include "engine/animation/animator.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/content/description.hpp"
#include "engine/content/node.hpp"
#include "engine/render/renderer.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "game/hud/elements/easing.hpp"
#include "game/player/hx_player.hpp"
#include "game/runtime/audio/audio_check.hpp"
#include "game/runtime/audio/hx_audio.hpp"
#include "game/runtime/hx_stage.hpp"
#include "game/save/hx_save_manager.hpp"
#include "game/story/player_dialog_zone.hpp"

namespace headlong {

DESCRIBE_CLASS(BossZazivire, HXBaseObject) {
    FIELDS(waypointsNumber, pfWaypoint, pfWaypointUnlit, waypointsUnlitToLitRatio, maxLitWaypoints, endPoint,
           parallax, crosshairA, crosshairB, backgroundModel, outdoorChangeX, outdoorWidth, outdoorModel,
           tidalWave, tidalWaveMinHeight, airship, frontRocket, backRockets, deactivateOnVictory, dialogZone,
           bgmBoss, sfxLaserCharge, sfxWarning, sfxLaserFire, sfxRoar);
}

void BossZazivire::CheckContent(const Node& where) const {
    HXBaseObject::CheckContent(where);
    const auto need = [&](bool present, std::string_view field, std::string_view what) {
        if (!present) where.ReportAt(field, what);
    };
    need(waypointsNumber > 0, "waypointsNumber", "the beam needs at least one sprite");
    need(static_cast<bool>(pfWaypoint) && static_cast<bool>(pfWaypointUnlit), "pfWaypoint",
         "the beam needs both a lit and an unlit sprite template");
    need(crosshairA && crosshairB, "crosshairA", "the chase needs its two crosshairs");
    // The rest are of the scene, which a template cannot name.
    if (object->IsTemplate()) return;
    need(static_cast<bool>(endPoint), "endPoint", "the beam needs the mouth that it comes from");
    need(static_cast<bool>(outdoorModel), "outdoorModel", "the outdoor scene needs the chaser's model");
    need(static_cast<bool>(tidalWave), "tidalWave", "the outdoor scene needs its tidal wave");
    need(airship && frontRocket && backRockets, "frontRocket",
         "the departure needs its airship, its front rocket and its back rockets");
    need(static_cast<bool>(dialogZone), "dialogZone", "the chase ends in a dialogue zone");
    // A nonzero range would also keep State_Victory from opening the zone, since it takes 0 to
    // mean not yet opened.
    if (dialogZone && dialogZone->range.x != 0)
        where.ReportAt("dialogZone",
                       "the closing dialogue zone must be placed at range 0, or it fires early");
}

void BossZazivire::Begin() {
    beam.MakeChain(*object, {.count = waypointsNumber,
                             .lit = pfWaypoint,
                             .unlit = pfWaypointUnlit,
                             .unlitPerLit = waypointsUnlitToLitRatio,
                             .mostLit = maxLitWaypoints});
    if (tidalWave) tidalWaveStartY = tidalWave->LocalPosition().y;
    state = &BossZazivire::State_Start;
    audioChannel = AudioCheck::CreateSource("ZazivireAudioSource", object);
    audioChannel->volume = HXSaveManager::volumeSfx;
    StageObject::Begin();
    object->SetActive(false);
}

// The target can be null and can change between ticks, so the states test it before use. They move
// only `position`; the object takes it afterwards.
void BossZazivire::Tick() {
    targetPlayer = HXStage::FindNearestPlayer(*this, kPlayerSearch);
    if (HXStage::objectsRegistered && state) state.Run(*this);
    object->SetPosition(position);
    audioChannel->volume = HXSaveManager::volumeSfx;
}

void BossZazivire::Play(const Asset<AudioClip>& clip) {
    audioChannel->PlayOneShot(clip);
}

void BossZazivire::EaseAim() {
    if (targetPlayer)
        position = EaseToward(position, targetPlayer->position, HXStage::frameScale * kAimEasing);
}

// True means the state has already been switched, and the caller must return at once, or it would
// go on charging or firing and could overwrite the new state. A target exactly at `outdoorChangeX`
// stays in the chase.
bool BossZazivire::LeaveForTheOutdoors() {
    if (!targetPlayer || targetPlayer->position.x <= outdoorChangeX) return false;
    beam.moveTimer = 0;
    state = &BossZazivire::State_Outdoor;
    audioChannel->Stop();
    // From here on the flag means that the roar has sounded; left set by the chase's warning, it
    // would keep State_Outdoor from roaring.
    warning = false;
    targetPlayer->victoryAnimation = "Crouching";
    return true;
}

void BossZazivire::State_Start() {
    if (bgmBoss) HXAudio::PlayMusic(bgmBoss, 0);
    // Once it has begun it keeps up with the hero, wherever the view goes.
    activationMode = ALWAYS_ACTIVE;
    state = &BossZazivire::State_Default;
    Play(sfxLaserCharge);
}

void BossZazivire::State_Default() {
    if (LeaveForTheOutdoors()) return;
    if (backgroundModel) {
        backgroundModel->SetEnabled(true);
        backgroundModel->Play("Float");
    }
    EaseAim();
    beam.Charge(crosshairA.Get(), crosshairB.Get());
    // Tested before the charge is, so a beam that fills up on the tick the clock stops is not
    // fired.
    if (!HXStage::timeEnabled) {
        state = &BossZazivire::State_Retreat;
        return;
    }
    if (beam.Charged()) {
        // Aimed once, as the shot starts: State_Laser calls neither EaseAim nor Aim.
        if (targetPlayer) beam.Aim(position, targetPlayer->position);
        beam.moveTimer = beam.shootTimer = 0;
        state = &BossZazivire::State_Laser;
    } else if (beam.WarningDue() && !warning) {
        // Only the first shot of the chase is announced; the crosshairs and the charge tell of the rest.
        warning = true;
        BackgroundBeam::Warn(*this);
        Play(sfxWarning);
    }
}

void BossZazivire::State_Laser() {
    if (LeaveForTheOutdoors()) return;
    // Asked every tick for the shot's progress. When it is over, a new charge begins only if the
    // stage clock still runs.
    switch (beam.Fire(*this, kLook)) {
        case BackgroundBeam::Shot::Over:
            if (HXStage::timeEnabled) {
                state = &BossZazivire::State_Default;
                Play(sfxLaserCharge);
            } else {
                state = &BossZazivire::State_Retreat;
            }
            break;
        case BackgroundBeam::Shot::Lit: Play(sfxLaserFire); break;
        default: break;
    }
}

// Lets a charge under way fill up but never fires it, and sets no further state, so neither the
// chase nor the outdoor scene can follow. Only x follows the target; y holds.
void BossZazivire::State_Retreat() {
    if (beam.moveTimer < BackgroundBeam::kChargeTicks) beam.Charge(crosshairA.Get(), crosshairB.Get());
    if (!targetPlayer) return;
    const float a = HXStage::frameScale * kAimEasing;
    position.x = (a - 1) / a * EaseToward(position.x, targetPlayer->position.x, a);
}

void BossZazivire::State_Outdoor() {
    const float dt = HXStage::deltaTime;
    beam.moveTimer += dt;
    if (beam.moveTimer > kOutdoorDelay) {
        const float k = beam.moveTimer - kOutdoorDelay;
        if (outdoorModel) outdoorModel->SetPosition(outdoorModel->Position() + Vec3(0, kModelRise * dt, 0));
        if (tidalWave) {
            const Vec3 at = tidalWave->LocalPosition();
            tidalWave->SetLocalPosition(
                Vec3(at.x, tidalWaveStartY - Max(kWaveRise * k, tidalWaveStartY + tidalWaveMinHeight), at.z));
            const Vec3 size = tidalWave->LocalScale();
            // `k` starts near 0 when the delay ends, so the wave grows from almost flat to its
            // full height scale of 1, where Min holds it.
            tidalWave->SetLocalScale(Vec3(size.x, Min(kWaveGrowth * k, 1), size.z));
        }
        if (!warning) {
            warning = true;
            Play(sfxRoar);
        }
    }
    if (targetPlayer && targetPlayer->IsIn(&HXPlayer::State_Victory)) {
        for (const Ref<HXBaseObject>& stopped : deactivateOnVictory) {
            if (stopped) stopped->activationMode = NEVER_ACTIVE;
        }
        // The rocket's thrust and the delays of the airship and the dialogue are all timed from
        // this moment, not from the start of the outdoor scene.
        beam.moveTimer = 0;
        state = &BossZazivire::State_Victory;
    }
}

void BossZazivire::State_Victory() {
    const float dt = HXStage::deltaTime;
    if (outdoorModel)
        outdoorModel->SetPosition(outdoorModel->Position() + Vec3(0, kModelRiseAtVictory * dt, 0));
    if (tidalWave) {
        const Vec3 at = tidalWave->LocalPosition();
        tidalWave->SetLocalPosition(
            Vec3(at.x, Max(at.y - kWaveFall, tidalWaveStartY + tidalWaveMinHeight - kWaveFallBelow), at.z));
    }
    // Repeated every tick while the hero's victory state lasts, which keeps them pinned to the
    // moving rocket. Adding `halfHeight` puts their feet, not their middle, at the rocket's
    // height.
    if (targetPlayer && targetPlayer->IsIn(&HXPlayer::State_Victory) && frontRocket) {
        targetPlayer->direction = FACING_LEFT;
        const Vec3 rocket = frontRocket->Position();
        targetPlayer->position = {rocket.x, rocket.y + targetPlayer->halfHeight};
    }
    beam.moveTimer += dt;
    if (frontRocket) {
        const Vec3 at = frontRocket->Position();
        // Speed grows with the time spent in this state until it reaches the top speed; Max then
        // ends the leftward flight `kRocketRange` to the left of `outdoorChangeX`.
        const float speed = Min(kRocketThrust * beam.moveTimer, kRocketTopSpeed);
        frontRocket->SetPosition(Vec3(Max(at.x - speed * dt, outdoorChangeX - kRocketRange), at.y, at.z));
    }
    if (beam.moveTimer > kAirshipDelay) {
        if (airship) {
            const Vec3 at = airship->LocalPosition();
            airship->SetLocalPosition(Vec3(
                Min(at.x + kAirshipSpeed * dt, outdoorChangeX + outdoorWidth + kAirshipBeyond), at.y, at.z));
        }
        if (backRockets) {
            const Vec3 at = backRockets->LocalPosition();
            // Slides right one unit a tick and stops at local x 0: from -90 it arrives after 90
            // full ticks.
            backRockets->SetLocalPosition(Vec3(Min(at.x + dt, 0), at.y, at.z));
        }
    }
    // The test for 0 makes this a single opening, as it fails once the range has been widened.
    if (dialogZone && dialogZone->range.x == 0 && beam.moveTimer > kDialogueDelay)
        dialogZone->SetRange(kDialogueEverywhere, kDialogueEverywhere);
}

void BossZazivire::LateTick() {
    if (HXStage::state == HXStageState::STATE_PAUSED || !endPoint) return;
    beam.Draw(position, endPoint->Position(), parallax, kLook);
}

DESCRIBE_CLASS(SetZazivireRenderOrder, Component) {
    FIELDS(layer);
}

// Gives every renderer it finds the same order, replacing any order they had among themselves. It
// runs once, so a renderer added later keeps its own.
void SetZazivireRenderOrder::Begin() {
    for (const Ref<Renderer>& renderer : object->GetAllInChildren<Renderer>()) renderer->sortingOrder = layer;
}

}  // namespace headlong
