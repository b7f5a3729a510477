/*
 * Plays the end of the chase as a chain of states: wait for `activate`, quake, open the door amid
 * blasts, fly the vessel off, then talk and show the results. Tick bobs the ship and runs the
 * current state, and each state hands on to the next by setting `state`. The states share `timer`,
 * in ticks, and `timer2`, in seconds, so a state that hands on must zero what the next one reads.
 * The quake's sound loops from the first state's end and fades during the last two.
 */
#include "game/story/chase_end.hpp"

#include "engine/audio/audio_source.hpp"
#include "engine/content/description.hpp"
#include "engine/content/node.hpp"
#include "engine/math/random.hpp"
#include "engine/math/scalar.hpp"
#include "engine/scene/object.hpp"
#include "game/hud/results/hx_results_menu.hpp"
#include "game/hud/results/stage_results.hpp"
#include "game/hud/stage/hx_hud_master.hpp"
#include "game/items/effects/explosion.hpp"
#include "game/items/effects/scatter.hpp"
#include "game/player/hx_player.hpp"
#include "game/runtime/audio/audio_check.hpp"
#include "game/runtime/audio/hx_audio.hpp"
#include "game/runtime/camera/hx_camera.hpp"
#include "game/runtime/hx_stage.hpp"
#include "game/save/hx_save_manager.hpp"
#include "game/save/settings.hpp"
#include "game/shooter/player_ship.hpp"
#include "game/story/player_dialog_zone.hpp"

namespace headlong {
namespace {

constexpr float kShakeEvery = 2;  ///< Ticks: the camera is shaken on one of them.
constexpr float kOnTheBeat = 0.25f;

}  // namespace

DESCRIBE_CLASS(ChaseEnd, Component) {
    FIELDS(ship, bigDoor, e1, e2, boosters, player, sfxQuake, sfxExplode, sfxBoosters, stageHud, resultsMenu,
           endingDialog);
}

void ChaseEnd::CheckContent(const Node& where) const {
    // Reports a field that is empty and carries on, so one check can list several faults in the
    // content.
    const auto need = [&](auto present, const char* field, const char* why) {
        if (!static_cast<bool>(present)) where.ReportAt(field, why);
    };
    need(ship, "ship", "the vessel's body, `ship`, bobs under this object");
    need(bigDoor, "bigDoor", "its `bigDoor` slides open");
    need(e1 && e2, "e1", "the blasts burst along the line from `e1` to `e2`");
    need(boosters, "boosters", "its `boosters` fire as it leaves");
    // A template may leave this and the next three empty, as they can be filled in where it is
    // placed.
    need(player || object->IsTemplate(), "player", "the ship, `player`, is taken out of the hero's hands");
    need(stageHud || object->IsTemplate(), "stageHud", "the results slide the `stageHud` away");
    need(resultsMenu || object->IsTemplate(), "resultsMenu", "the results screen is made from `resultsMenu`");
    need(endingDialog || object->IsTemplate(), "endingDialog", "the ending is talked over in `endingDialog`");
    need(!sfxExplode.empty(), "sfxExplode", "each blast plays one of `sfxExplode`: give one at least");
    // The vessel must fly from in sight to out of it.
    for (const Ref<Object>& part : {ship, bigDoor, boosters}) {
        // The messages spell out 22112 by hand, so a change to kGoneAt must be made there too.
        if (part && part->Position().x >= kGoneAt)
            where.ReportAt("ship",
                           "the vessel and its parts must lie left of x 22112, where it is out of sight");
    }
    if (object->Position().x >= kGoneAt)
        where.Report("it must lie left of x 22112, from where it flies away");
    const auto under = [&](const Ref<Object>& part, const char* field) {
        // Climbs from the part's parent to the root, so a part at any depth passes, but this
        // object itself does not. An empty part is not reported again here.
        for (Ref<Object> above = part ? part->Parent() : nullptr; above; above = above->Parent()) {
            if (above.Get() == object) return;
        }
        if (part) where.ReportAt(field, "it flies away with this object, so it must lie under it");
    };
    under(ship, "ship");
    under(bigDoor, "bigDoor");
    under(boosters, "boosters");
}

void ChaseEnd::Begin() {
    state = &ChaseEnd::State_Idle;
    audioChannel = AudioCheck::CreateSource("ASCannonAudioSource", object);
    audioChannel->clip = sfxQuake;
    audioChannel->loop = true;
    // The setting is read once, and the flight then fades from this level down to 0.
    audioChannel->volume = Settings::volumeSfx * kQuakeVolume;
    audioChannel->pitch = kQuakePitch;
}

void ChaseEnd::Tick() {
    // Runs in every state, even before `activate`. The bob changes only the ship's local height,
    // so it adds to the flight, which moves this object.
    bobTimer += HXStage::deltaTime / HXStage::kTicksPerSecond;
    if (ship) {
        const Vec3 at = ship->LocalPosition();
        ship->SetLocalPosition(at.x, kBob * std::sin(bobTimer), at.z);
    }
    state.Run(*this);
}

void ChaseEnd::CountTime() {
    timer += HXStage::deltaTime;
    timer2 += HXStage::deltaTime / HXStage::kTicksPerSecond;
}

void ChaseEnd::ResetTimers() {
    timer = 0;
    timer2 = 0;
}

void ChaseEnd::Shake(float ticks) const {
    // At one tick a step, timer 2, 4 and 6 leave 0 and shake the camera, while 3 and 5 leave 1 and
    // do not.
    if (Remainder(timer, kShakeEvery) < kOnTheBeat) HXCamera::Shake(ticks);
}

void ChaseEnd::State_Idle() {
    if (!activate) return;
    audioChannel->Play();
    state = &ChaseEnd::State_1;
}

void ChaseEnd::State_1() {
    CountTime();
    Shake(kQuakeShake);
    if (timer2 <= kQuakeSeconds) return;
    // The door's state reads both timers from 0.
    ResetTimers();
    state = &ChaseEnd::State_2;
}

void ChaseEnd::State_2() {
    CountTime();
    Shake(kDoorShake);
    explosionTimer += HXStage::deltaTime;
    // Blasts have their own counter, so the timer resets below do not delay them.
    if (explosionTimer > kBlastTicks) {
        explosionTimer = 0;
        SpawnExplosion();
    }
    doorSpeed =
        Min(doorSpeed + kDoorAcceleration * HXStage::deltaTime / HXStage::kTicksPerSecond, kDoorTopSpeed);
    const float d = doorSpeed * HXStage::deltaTime / HXStage::kTicksPerSecond;
    // The door slides along a slant: for each d upward it goes kDoorSlant times d sideways, at a
    // speed that grows up to its cap.
    const Vec3 door = bigDoor->LocalPosition() + Vec3(kDoorSlant * d, d, 0);
    bigDoor->SetLocalPosition(door);
    if (door.y > kDoorOpen) {
        state = &ChaseEnd::State_3;
        ResetTimers();
        explosionTimer = 0;
        boosters->SetActive(true);
        HXAudio::PlaySfx(sfxBoosters);
        return;
    }
    // Restarts the shake's clock only; the door's speed and position carry on.
    if (timer2 > kQuakeSeconds) ResetTimers();
}

void ChaseEnd::State_3() {
    CountTime();
    HXCamera::Shake(kFlightShake);
    // The speed has no cap, so the vessel gathers pace until it passes kGoneAt.
    shipSpeed += kFlightAcceleration * HXStage::deltaTime / HXStage::kTicksPerSecond;
    const Vec3 at =
        object->Position() + Vec3(shipSpeed * HXStage::deltaTime / HXStage::kTicksPerSecond, 0, 0);
    object->SetPosition(at);
    audioChannel->volume = Max(audioChannel->volume - kFlightFade * HXStage::deltaTime, 0.0f);
    if (at.x <= kGoneAt) return;
    timer = 0;
    state = &ChaseEnd::State_4;
}

void ChaseEnd::State_4() {
    audioChannel->volume = Max(audioChannel->volume - kLastFade * HXStage::deltaTime, 0.0f);
    // The volume doubles as the strength, so the shaking dies away with the sound.
    Shake(audioChannel->volume);
    const float before = timer;
    timer += HXStage::deltaTime;
    // Comparing the time before and after the step makes this happen once, whatever the frame's
    // length.
    if (before < 1 && timer >= 1) HandOver();
    if (timer < 1) return;
    if (timer < kTalkTicks) {
        if (SkipsTheTalk()) {
            // Lands exactly on the limit, so the check below still returns and the results open on
            // the next tick.
            timer = kTalkTicks;
        } else if (endingDialog) {
            // Widening the zone's range brings the hero inside it wherever they are, which starts
            // the talk.
            endingDialog->SetRange(kEverywhere, kEverywhere);
        }
    }
    if (timer <= kTalkTicks) return;
    OpenStageResults({.stageHud = stageHud, .resultsMenu = resultsMenu});
    state = &ChaseEnd::State_5;
}

// The hero lets go of the stick: the flight is over.
void ChaseEnd::HandOver() {
    // With no ship there is nothing to lock, and the results still follow.
    if (!player) return;
    player->cutsceneMode = true;
    if (player->targetPlayer) player->targetPlayer->LockInput(true);
}

bool ChaseEnd::SkipsTheTalk() const {
    const int stage = HXStage::currentStage->stageID;
    // A record of 0 counts as none, so outside CLASSIC the talk plays until this stage has a time.
    return HXSaveManager::timeRecord[stage] > 0 || HXSaveManager::gameMode == HXGameMode::CLASSIC;
}

void ChaseEnd::SpawnExplosion() {
    const Vec3 from = e1->Position();
    const Vec3 to = e2->Position();
    // One random factor for the whole vector keeps the point on the line: 0.5 between (0, 0) and
    // (100, 40) gives (50, 20). The scatter then moves it a little off.
    const Vec2 at = Vec2(from + (to - from) * Random::Float(0, 1)) + Scatter(kBlastScatter);
    Explosion::Spawn(at);
    if (!sfxExplode.empty()) HXAudio::PlaySfx(sfxExplode[Random::Int(0, sfxExplode.Count())]);
}

}  // namespace headlong
