/*
 * Picks the ladder's next slot from the saved records, scrolls to it and starts its challenge by
 * itself. `Begin` finds the last slot won and either hands over to `arenaMenu` or sets
 * `State_Challenge`, which raises the crowd, steps `currentChallenge` on and passes to
 * `State_Transition`, which fades the crowd and leaves for the challenge. Both states share
 * `genericTimer`, which normally runs on from one to the other, and both ease the column towards
 * `menuPosition`.
 */
#include "game/arena/menu_zuvuv_challenge.hpp"

#include <algorithm>

#include "engine/audio/audio_clip.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/content/description.hpp"
#include "engine/math/random.hpp"
#include "engine/scene/world.hpp"
#include "game/arena/arena_unlock.hpp"
#include "game/hud/elements/easing.hpp"
#include "game/menus/framework/menu_conventions.hpp"
#include "game/runtime/audio/audio_check.hpp"
#include "game/runtime/audio/hx_audio.hpp"
#include "game/runtime/hx_stage.hpp"
#include "game/save/hx_save_manager.hpp"
#include "game/story/player_dialog_zone.hpp"

namespace headlong {

DESCRIBE_CLASS(MenuZuvuvChallenge, Component) {
    FIELDS(challengeSlots, slotID, challengeScene, challengeSpawnID, currentChallenge, arenaMenu,
           playerDialog);
    FIELDS(sfxCrowd, menuPosition);
}

void MenuZuvuvChallenge::CheckContent(const Node& where) const {
    const int n = challengeSlots.Count();
    if (n == 0) where.Report("a ladder needs its `challengeSlots`");
    // The arrays are read with the same slot number, so a shorter one would be read past its end.
    if (slotID.Count() != n || challengeScene.Count() != n || challengeSpawnID.Count() != n)
        where.Report("`slotID`, `challengeScene` and `challengeSpawnID` need an entry for each slot");
    if (!arenaMenu) where.Report("a ladder needs the `arenaMenu` that follows it once every slot is won");
}

void MenuZuvuvChallenge::Begin() {
    HXSaveManager::activatedDialogZones.Fill(false);
    currentChallenge = -1;
    // The highest slot with a record counts, even above an unwon one: records of 1, 0, 1, 0 give
    // 2, and slot 3 comes next. An empty ladder has a `LastSlot()` of -1, equal to
    // `currentChallenge`, so it leaves before `challengeSlots[0]` is read.
    for (int slot = 0; slot <= LastSlot(); ++slot)
        if (ArenaUnlock::Record(slotID[slot]) > 0) currentChallenge = slot;
    if (currentChallenge >= LastSlot()) {
        Instantiate(arenaMenu);
        Destroy(object);
        return;
    }
    StartCrowd();
    for (int slot = 1; slot <= LastSlot(); ++slot)
        challengeSlots[slot]->SetActive(slot <= currentChallenge + 1);
    menuPosition.y = currentChallenge < 0 ? -challengeSlots[0]->Position().y : SlotY(currentChallenge);
    object->SetLocalPosition(0, menuPosition.y, object->LocalPosition().z);
    state = &MenuZuvuvChallenge::State_Challenge;
}

/// Where the column stands with `slot` at the place of the last one.
float MenuZuvuvChallenge::SlotY(int slot) const {
    // With local heights 0, -100 and -200, slot 0 gives -200 and slot 2 gives 0, so the column
    // rises as the ladder is climbed.
    return -challengeSlots[slot]->LocalPosition().y + challengeSlots[LastSlot()]->LocalPosition().y;
}

void MenuZuvuvChallenge::StartCrowd() {
    if (!sfxCrowd) return;
    audioChannel = AudioCheck::CreateSource("Crowd", object);
    audioChannel->clip = sfxCrowd;
    audioChannel->loop = true;
    audioChannel->volume = 0;
    audioChannel->Play();
    audioChannel->Seek(Random::Float(0, sfxCrowd->Length()));
}

float MenuZuvuvChallenge::CrowdVolume() const {
    return audioChannel ? audioChannel->volume : 0;
}

// A ladder without a crowd is quiet: there is nothing to turn up or down.
void MenuZuvuvChallenge::SetCrowdVolume(float volume) {
    if (audioChannel) audioChannel->volume = std::clamp(volume, 0.0f, HXSaveManager::volumeSfx);
}

void MenuZuvuvChallenge::Tick() {
    if (HXStage::objectsRegistered) state.Run(*this);
}

void MenuZuvuvChallenge::State_Challenge() {
    genericTimer += HXStage::deltaTime;
    // The crowd reaches about 0.56 of the sound volume in 40 ticks; falling by 0.004 a tick, it
    // needs some 140 more to fade out, about what is left until `kStartAt`.
    SetCrowdVolume(CrowdVolume() + HXStage::deltaTime * kCrowdRise * HXSaveManager::volumeSfx);
    if (genericTimer > kScrollAfter) {
        // `Begin` has already replaced a finished ladder, so this step can't pass the last slot.
        ++currentChallenge;
        menuPosition.y = SlotY(currentChallenge);
        if (HXSaveManager::gameMode != HXGameMode::CLASSIC && playerDialog &&
            currentChallenge == LastSlot() && ArenaUnlock::Record(DIALOG_CHALLENGE_ID) < 1) {
            // Starting again from 0 gives the host the full 180 ticks instead of the 140 or so
            // left.
            genericTimer = 0;
            playerDialog->StartDialog();
        }
        state = &MenuZuvuvChallenge::State_Transition;
    }
    UpdateMenuPosition();
}

void MenuZuvuvChallenge::State_Transition() {
    if (genericTimer > 0)
        SetCrowdVolume(CrowdVolume() - HXStage::deltaTime * kCrowdFall * HXSaveManager::volumeSfx);
    // From 150 on the start waits for the host's voice to end.
    if (genericTimer < kStartAt && (genericTimer < kWaitForVoicesFrom || HXAudio::quietTimer <= 0))
        genericTimer += HXStage::deltaTime;
    if (genericTimer >= kStartAt && !started) {
        started = true;
        StartTransition(HXTransitionTypes::WIPE, HXScreenTransition::kWipeSpeed,
                        challengeScene[currentChallenge]);
        HXAudio::PlayMenuSfx(HXAudio::SFX_NEXT);
        HXSaveManager::currentArenaChallenge = challengeSpawnID[currentChallenge];
        SetEnabled(false);
    }
    UpdateMenuPosition();
}

void MenuZuvuvChallenge::UpdateMenuPosition() {
    EaseLocal(*object, menuPosition, kColumnRate * HXStage::frameScale);
}

}  // namespace headlong
