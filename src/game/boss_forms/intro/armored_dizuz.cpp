/*
 * Plays the scripted opening of a boss fight as a chain of states that ends by waking the next
 * fight. Begin decides from the stage's checkpoint whether the scene plays at all. Tick then runs
 * the current state, which hands over once its condition is met: the hero is near, a wait has run
 * out, a voiced line has ended or the dive is done. The timed states share one clock,
 * `timers.wait`, so each must zero it on leaving. Music and next fight are read through the same
 * index, so a restart before the split changes both together.
 */
#include "game/boss_forms/intro/armored_dizuz.hpp"

#include "engine/animation/animator.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/content/description.hpp"
#include "engine/content/node.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/render/sprite_trail.hpp"
#include "game/hud/boss/hx_boss_hud.hpp"
#include "game/player/hx_player.hpp"
#include "game/player/moves/zeriv/boost_flame.hpp"
#include "game/runtime/audio/hx_audio.hpp"
#include "game/runtime/camera/hx_camera.hpp"
#include "game/runtime/damage/hand_over.hpp"
#include "game/runtime/hx_resources.hpp"
#include "game/runtime/hx_stage.hpp"
#include "game/save/hx_save_manager.hpp"
#include "game/story/dialog_records.hpp"
#include "game/story/hx_dialog_event.hpp"
#include "game/story/player_dialog.hpp"
#include "game/story/player_dialog_zone.hpp"

namespace headlong {
namespace {

constexpr float kTargetRange = 100000;
constexpr float kInsideAnyZone = 9999;

// A checkpoint at x 0 or less does not count as a restart, and neither does one in the cinematic
// mode; Begin then treats the attempt as a first one.
bool CheckpointRestart() {
    return HXStage::checkpointEnabled && HXStage::checkpointPos.x > 0 &&
           HXSaveManager::gameMode != HXGameMode::CINEMATIC;
}

}  // namespace

DESCRIBE_CLASS(ArmoredDizuz, HXBaseObject) {
    FIELDS(checkpointSplitX, activateOnKO, disableOnCheckpoint, lastCheckpointBoss, parts, wingSprites,
           wingSprites2, bgmBoss, dialogSystem, introDialog, sfxCharge, sfxBoostStart, sfxBoostLaunch,
           auraGlow);
}

// Each zone plays its line from the first conversation of `dialogSystem`, and each line is voiced, since the
// intro waits as long as its voice lasts.
void ArmoredDizuz::CheckContent(const Node& where) const {
    if (object->IsTemplate()) return;
    if (introDialog.Count() == 0)
        where.Report("the intro speaks one line of `introDialog` each attempt: it needs one");
    if (!dialogSystem || dialogSystem->cutscenes.Count() == 0) {
        where.Report("its lines come from the first conversation of `dialogSystem`, which it lacks");
    } else {
        // State_Talk looks a line up by the ID in entry 0 of the zone's sequence, always in
        // conversation 0, so the checks walk that same path down to the line's audio.
        const Cutscene& lines = dialogSystem->cutscenes[0];
        for (const Ref<PlayerDialogZone>& zone : introDialog) {
            if (!zone || zone->dialogSequence.Count() == 0) {
                where.Report("each zone of `introDialog` needs a line in its `dialogSequence`");
            } else if (!lines.dialogLines.HasIndex(zone->dialogSequence[0].ID)) {
                where.Report("a zone of `introDialog` names a line past its conversation's end");
            } else if (!lines.dialogLines[zone->dialogSequence[0].ID].audio) {
                where.Report("each line of the intro needs its voice: the intro waits for it to end");
            }
        }
    }
    if (!object->Get<HXDialogSprites>())
        where.Report("it speaks with a moving mouth: it needs `HXDialogSprites`");
    if (wingSprites.Count() != parts.Count() || wingSprites2.Count() != parts.Count())
        where.Report("`wingSprites` and `wingSprites2` need one sprite for each of its `parts`");
}

bool ArmoredDizuz::RestartBeforeSplit(float splitX) {
    return CheckpointRestart() && HXStage::checkpointPos.x < splitX;
}

// The index into `bgmBoss` and `activateOnKO`, so it must stay 0 or 1.
int ArmoredDizuz::Chosen() const {
    return RestartBeforeSplit(checkpointSplitX) ? 1 : 0;
}

// The split decides what a restart does. With `checkpointSplitX` at 5000, a checkpoint at 3000
// leaves the activation mode as it was, so the scene can play again, while one at 5000 or 6000
// wakes `lastCheckpointBoss` and parks this object.
void ArmoredDizuz::Begin() {
    state = &ArmoredDizuz::State_Default;
    start = position;
    timers = {};
    trailEffect = object->Get<SpriteTrail>();
    spriteRenderer = object->Get<SpriteRenderer>();
    animator = object->Get<Animator>();
    StageObject::Begin();
    if (!CheckpointRestart()) {
        // Another fight's hand-over, or an event of the stage, wakes it.
        activationMode = NEVER_ACTIVE;
        return;
    }
    if (disableOnCheckpoint) disableOnCheckpoint->SetActive(false);
    if (HXStage::checkpointPos.x >= checkpointSplitX) {
        HandOver::Wake(lastCheckpointBoss);
        activationMode = NEVER_ACTIVE;
    }
}

// The state runs before the search for a hero, so State_Default has no target on the first tick
// and can measure the distance from the second. A hero once found is kept as the target.
void ArmoredDizuz::Tick() {
    if (!HXStage::objectsRegistered) return;
    state.Run(*this);
    SetScale({direction == FACING_RIGHT ? 1.0f : -1.0f, 1, 1});
    if (!targetPlayer) targetPlayer = HXStage::FindNearestPlayer(*this, kTargetRange);
}

void ArmoredDizuz::State_Default() {
    if (!targetPlayer || Abs(targetPlayer->position.x - position.x) >= kWakeWithin) return;
    bossActivated = true;
    if (const Ref<HXBossHud> hud = object->Get<HXBossHud>()) hud->MoveIn();
    if (const Asset<AudioClip>& music = bgmBoss[Chosen()]) HXAudio::PlayMusic(music, 0);
    HXSaveManager::activatedDialogZones.Fill(false);
    for (const Ref<PlayerDialogZone>& zone : introDialog) {
        if (zone) zone->Reset();
    }
    state = &ArmoredDizuz::State_Intro;
    activationMode = ALWAYS_ACTIVE;
}

void ArmoredDizuz::State_Intro() {
    if (animator) {
        animator->SetEnabled(true);
        animator->Play("Default");
    }
    float& wait = timers.wait;
    wait += HXStage::deltaTime / HXStage::kTicksPerSecond;
    if (wait > kIntroWait) {
        state = &ArmoredDizuz::State_Death2;
        wait = 0;
        // UpdatePhysics zeroes the vertical speed of anything on the ground, so she must count as
        // airborne before State_Death2 can lift her.
        onGround = false;
        terrainCollision = false;
    }
    ShaderUpdate();
}

void ArmoredDizuz::UpdatePhysics() {
    Process360Movement();
    if (onGround) {
        velocity.y = 0;
        return;
    }
    // The position moves by the old speed before gravity lowers it: from a speed of 2, one tick
    // climbs 2 pixels and leaves 1.5.
    position.y += velocity.y * HXStage::deltaTime;
    velocity.y -= kGravity * HXStage::deltaTime;
}

// It rises a little and hovers as it charges, spreading its wings, then has its say.
void ArmoredDizuz::State_Death2() {
    Process360Movement();
    UpdatePhysics();
    if (!genericFlag) {
        if (velocity.y > 0) return;
        genericFlag = true;
        dive.Charge(BoostDive::Look::Of(*this));
    }
    // Set again after UpdatePhysics has taken its gravity off. Without this the 0.5 lost each tick
    // would add up and she would sink instead of hovering.
    velocity = {0, kHover};
    float& wait = timers.wait;
    wait += HXStage::deltaTime / HXStage::kTicksPerSecond;
    if (animator) animator->Play("Charge");
    if (wait >= kWingsAt) {
        const bool second = HXStage::checkpointEnabled && HXStage::checkpointPos.x < checkpointSplitX;
        const Array<Asset<Sprite>>& wings = second ? wingSprites2 : wingSprites;
        for (int i = 0; i < parts.Count() && i < wings.Count(); ++i) {
            if (const Ref<SpriteRenderer> plate = parts[i].As<SpriteRenderer>()) plate->sprite = wings[i];
        }
    }
    if (wait >= kShakeFrom) HXCamera::Shake(BoostDive::kShake);
    if (wait < kChargeLength) return;
    wait = 0;
    const int line = HXSaveManager::bossIntroLine;
    if (introDialog.HasIndex(line) && introDialog[line])
        introDialog[line]->SetRange(kInsideAnyZone, kInsideAnyZone);
    velocity.y = kTalkDrift;
    state = &ArmoredDizuz::State_Talk;
}

void ArmoredDizuz::State_Talk() {
    Process360Movement();
    float& wait = timers.wait;
    wait += HXStage::deltaTime / HXStage::kTicksPerSecond;
    // Stays 0 when the zone, its sequence or the dialog system is absent. The wait then passes it
    // on the first tick that moves the clock, so the scene cannot hang on a line it does not have.
    float lineSeconds = 0;
    const int line = HXSaveManager::bossIntroLine;
    if (introDialog.HasIndex(line) && introDialog[line]) {
        const PlayerDialogZone& zone = *introDialog[line];
        if (dialogSystem && zone.dialogSequence.Count() > 0)
            lineSeconds = dialogSystem->Line(0, zone.dialogSequence[0].ID).Ticks() / HXStage::kTicksPerSecond;
        if (zone.dialogBox) talkChannel = zone.dialogBox->GetAudioChannel();
    }
    MoveTheMouth();
    if (wait <= lineSeconds) return;
    // Kept in the save manager so that the next attempt takes the next line: with three lines it
    // goes 0, 1, 2 and back to 0.
    HXSaveManager::bossIntroLine = line + 1 >= introDialog.Count() ? 0 : line + 1;
    velocity.y = 0;
    // MoveTheMouth may have switched the animator off, and the roll that follows needs it running
    // again.
    if (animator) animator->SetEnabled(true);
    dive.Roll(BoostDive::Look::Of(*this));
    wait = 0;
    state = &ArmoredDizuz::State_Death3;
}

void ArmoredDizuz::MoveTheMouth() {
    const Ref<HXDialogSprites> mouths = object->Get<HXDialogSprites>();
    if (!mouths || !spriteRenderer) return;
    const std::optional<int> shown =
        mouth.Step([&] { return HXAudio::VoiceLoudness(talkChannel); }, HXStage::frameTime);
    // No value means the mouth has nothing new to show, so the sprite stays as it is.
    if (!shown) return;
    const Asset<Sprite> frames[] = {mouths->talkSprite1, mouths->talkSprite2, mouths->talkSprite3,
                                    mouths->talkSprite4};
    // An open mouth is written straight to the renderer, where a running animator could overwrite
    // it.
    if (*shown > 0 && animator) animator->SetEnabled(false);
    spriteRenderer->sprite = frames[*shown];
}

void ArmoredDizuz::State_Death3() {
    if (dive.Hang(*this, BoostDive::Look::Of(*this))) state = &ArmoredDizuz::State_Death4;
}

void ArmoredDizuz::State_Death4() {
    Process360Movement();
    UpdatePhysics();
    if (dive.Dive(*this, kOutOfSight)) Deactivate();
}

void ArmoredDizuz::Deactivate() {
    // The entry may be empty, in which case she only parks herself. The transform is updated by
    // hand because the position is changed after the wake.
    if (const Ref<HXBaseObject>& next = activateOnKO[Chosen()]) {
        HandOver::Wake(next);
        next->position.y -= kNextFightDrop;
        next->UpdateTransform();
    }
    activationMode = NEVER_ACTIVE;
}

void ArmoredDizuz::ShaderUpdate() {
    flash.Step(parts, HXResources::material[HXResources::MATERIAL_LOWFLASH]);
}

}  // namespace headlong
