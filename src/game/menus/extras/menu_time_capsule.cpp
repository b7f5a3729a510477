/*
 * Opens a found time capsule as a chain of states, one step per Tick: check, flight, landing,
 * prompt, a message after a first capsule, then exit. UpdateCapsuleData reads
 * HXSaveManager::timeCapsules, fills the row and leaves currentSlot and acquiredCapsuleID for the
 * flight and the landing, so it has to run before them. The states share genericTimer: the intro
 * and landing count it down, the message and exit count it up. Pausing and event sequences are
 * held from State_Check until State_Exit. MenuTimeCapsuleSprite reads the same save data on its
 * own.
 */
#include "game/menus/extras/menu_time_capsule.hpp"

#include "engine/content/description.hpp"
#include "engine/content/node.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/scene/world.hpp"
#include "game/hud/elements/menu_cursor.hpp"
#include "game/menus/framework/menu_conventions.hpp"
#include "game/runtime/audio/hx_audio.hpp"
#include "game/runtime/camera/hx_camera.hpp"
#include "game/runtime/hx_base_object.hpp"
#include "game/runtime/hx_stage.hpp"
#include "game/save/hx_save_manager.hpp"
#include "game/story/hx_event_sequence.hpp"

namespace headlong {

DESCRIBE_CLASS(MenuTimeCapsule, Component) {
    FIELDS(capsuleList, capsuleSprites, capsuleSlots, targetCapsule, capsuleOverlay, cursor, messageCursor);
    FIELDS(menuOption, sfxShine, autoAddCapsule, eventSequence, nextMenu, nextScene, moveOnExit,
           destroyOnExit, genericTimer);
}

void MenuTimeCapsule::CheckContent(const Node& where) const {
    if (capsuleList.Count() != kCapsuleCount) where.ReportAt("capsuleList", "needs the 13 places of the row");
    if (capsuleSlots.Count() != kCapsuleCount)
        where.ReportAt("capsuleSlots", "needs what each of the 13 places shows once filled");
    if (capsuleSprites.Count() != kCapsuleCount)
        where.ReportAt("capsuleSprites", "needs a picture for each of the 13 capsules");
    if (!targetCapsule && !object->IsTemplate())
        where.ReportAt("targetCapsule", "needs the capsule that flies into the row");
    if (!capsuleOverlay) where.ReportAt("capsuleOverlay", "needs the shine over a place");
    if (!menuOption) where.ReportAt("menuOption", "needs the prompt that ends the opening");
    if (!cursor || !messageCursor) where.Report("needs the cursors of the prompt and of the message");
    // Values below 0 pass, since UpdateCapsuleData takes them as none.
    if (autoAddCapsule >= kCapsuleCount)
        where.ReportAt("autoAddCapsule", "names no capsule: they run from 0 to 12, -1 for none");
}

void MenuTimeCapsule::Begin() {
    menuOption->SetActive(false);
    // UpdateMenuPosition aims at a point measured from here, not from where the prompt has slid
    // to.
    menuOptionStart = Vec2(menuOption->LocalPosition());
    state = &MenuTimeCapsule::State_Check;
}

void MenuTimeCapsule::Tick() {
    if (!MenuStep()) return;
    state.Run(*this);
    // State_Exit may have destroyed the object in this step, so nothing below may touch it.
    if (!object) return;
    // Easing covers 1/k of the way left on each step. With k = 5, a body at x = 0 goes to (4 * 0 +
    // 320) / 5 = 64, then to 115.2, and so on toward 320.
    const float k = kBodyEase * HXStage::frameScale;
    if (state == &MenuTimeCapsule::State_Message) {
        EaseLocal(*object, {kBodyX, kMessageY}, k);
    } else {
        const Vec3 at = object->LocalPosition();
        object->SetLocalPosition(((k - 1) * at.x + kBodyX) / k, at.y, at.z);
    }
}

int MenuTimeCapsule::CapsulesFound() {
    int found = 0;
    for (int i = 0; i < kCapsuleCount && i < HXSaveManager::timeCapsules.Count(); ++i)
        found += HXSaveManager::timeCapsules[i] != CAPSULE_NONE;
    return found;
}

void MenuTimeCapsule::UpdateCapsuleData() {
    // The row is laid once: laying it again would fill a place for each capsule a second time.
    if (dataUpdated) return;
    dataUpdated = true;
    auto& capsules = HXSaveManager::timeCapsules;
    // Raised just when it is below found, so a capsule already opened or played is not opened
    // again. This comes before the loop, which then picks it up as new.
    if (autoAddCapsule >= 0 && autoAddCapsule < kCapsuleCount && capsules[autoAddCapsule] < CAPSULE_FOUND)
        capsules[autoAddCapsule] = CAPSULE_FOUND;
    bool found = false;
    for (int i = 0; i < kCapsuleCount; ++i) {
        // Opened capsules lie in capsule order without gaps. With values 2, 0, 1, 4 and zeros
        // after them, capsules 0 and 3 take places 0 and 1, currentSlot ends at 2 and capsule 2 is
        // the new one.
        if (capsules[i] > CAPSULE_FOUND) {
            capsuleList[currentSlot]->sprite = capsuleSprites[i];
            capsuleSlots[currentSlot]->SetActive(true);
            ++currentSlot;
        } else if (capsules[i] == CAPSULE_FOUND) {
            acquiredCapsuleID = i;
            found = true;
        }
    }
    if (!targetCapsule) return;
    if (const Ref<SpriteRenderer> look =
            targetCapsule->object->GetInChildren<SpriteRenderer>(Inactive::Include))
        look->sprite = capsuleSprites[acquiredCapsuleID];
    // Nothing new to open: the save stays as it was.
    if (!found) return;
    // The capsule named by autoAddCapsule goes straight to played, so MenuVadav does not slot it
    // in or mark it as new; another one becomes opened and is slotted in there.
    capsules[acquiredCapsuleID] = acquiredCapsuleID == autoAddCapsule ? CAPSULE_PLAYED : CAPSULE_OPENED;
    HXSaveManager::SaveToFile(HXSaveManager::fileSlot);
}

void MenuTimeCapsule::UpdateCapsulePosition(int slotID) {
    if (!targetCapsule || !capsuleList.HasIndex(slotID)) return;
    const Vec2 slot = Vec2(capsuleList[slotID]->object->Position());
    const float k = kFlightEase * HXStage::frameScale;
    targetCapsule->position = ((k - 1) * targetCapsule->position + slot) / k;
}

void MenuTimeCapsule::UpdateMenuPosition() {
    const Vec3 at = menuOption->LocalPosition();
    const float k = kBodyEase * HXStage::frameScale;
    menuOption->SetLocalPosition(((k - 1) * at.x + menuOptionStart.x + kPromptTravel) / k, at.y, at.z);
}

// State_Check and State_Exit call this as a pair. A new way out of the scene has to release the
// sequences too, or they stay paused.
void MenuTimeCapsule::HoldEvents(bool hold) {
    for (const Ref<HXEventSequence>& sequence : eventSequence) {
        if (sequence) sequence->pauseEvent = hold;
    }
}

void MenuTimeCapsule::State_Check() {
    UpdateCapsuleData();
    HoldEvents(true);
    HXStage::currentStage->SetRequestDisablePausing(this);
    genericTimer = kIntroTicks;
    state = &MenuTimeCapsule::State_Intro;
}

void MenuTimeCapsule::State_Intro() {
    if (genericTimer <= 0) {
        Land();
        return;
    }
    genericTimer -= HXStage::deltaTime;
    // The timer falls from 80 and the flight takes its last 30 ticks, so the capsule rests for the
    // first 50.
    if (genericTimer > kFlightStartsAt || !targetCapsule) return;
    // The capsule leaves the scene for the menu's own view, where it was on screen.
    Object& prop = *targetCapsule->object;
    // The layers differ until the first flight step changes them, which keeps the camera offset
    // from being subtracted twice. At x = 1500 with camera.left = 1200, the capsule comes to x =
    // 300.
    if (prop.Layer() != object->Layer()) {
        prop.SetLayer(object->Layer());
        const HXCamera& camera = *HXCamera::stageCamera;
        targetCapsule->position -= Vec2(camera.left, camera.top);
    }
    UpdateCapsulePosition(currentSlot);
    HXSaveManager::BadgeCheck(BADGE_ALL_CAPSULES);
}

void MenuTimeCapsule::Land() {
    genericTimer = kLandingTicks;
    if (capsuleList.HasIndex(currentSlot)) {
        const Vec3 slot = capsuleList[currentSlot]->object->Position();
        capsuleOverlay->SetPosition(Vec2(slot));
        if (targetCapsule) targetCapsule->position = Vec2(slot) + Vec2(1, 0);
        capsuleList[currentSlot]->sprite = capsuleSprites[acquiredCapsuleID];
        capsuleSlots[currentSlot]->SetActive(true);
    }
    capsuleOverlay->SetActive(true);
    HXAudio::PlaySfx(sfxShine);
    state = &MenuTimeCapsule::State_Intro2;
}

void MenuTimeCapsule::State_Intro2() {
    if (genericTimer > 0) {
        genericTimer -= HXStage::deltaTime;
        return;
    }
    menuOption->SetActive(true);
    state = &MenuTimeCapsule::State_Main;
}

// Both callers come here after UpdateCapsuleData has marked the new capsule, so a count of 1 means
// that it is the first.
void MenuTimeCapsule::EnterEnd() {
    state = CapsulesFound() > 1 ? &MenuTimeCapsule::State_Exit : &MenuTimeCapsule::State_Message;
}

void MenuTimeCapsule::State_Main() {
    UpdateMenuPosition();
    const HXMenuInput& input = HXStage::menuInput;
    if (!input.confirm && !input.cancel) return;
    cursor->optionSelected = true;
    genericTimer = 0;
    EnterEnd();
    HXAudio::PlayMenuSfx(HXAudio::SFX_SELECT);
}

void MenuTimeCapsule::State_Message() {
    genericTimer += HXStage::deltaTime;
    // Presses in the first 60 ticks are ignored, so the one that ended the prompt cannot dismiss
    // the message as well.
    if (genericTimer < kMessageLock) return;
    const HXMenuInput& input = HXStage::menuInput;
    if (!input.confirm && !input.cancel) return;
    messageCursor->optionSelected = true;
    genericTimer = 0;
    state = &MenuTimeCapsule::State_Exit;
    HXAudio::PlayMenuSfx(HXAudio::SFX_SELECT);
}

void MenuTimeCapsule::State_Exit() {
    if (moveOnExit) EaseLocalY(*object, kMenuAwayDown, kBodyEase * HXStage::frameScale);
    genericTimer += HXStage::deltaTime;
    if (genericTimer <= kLeaveTicks) return;
    HXStage::currentStage->ResetRequestDisablePausing(this);
    HoldEvents(false);
    if (nextMenu) {
        OpenSubMenu(nextMenu);
    } else if (!nextScene.empty()) {
        StartTransition(HXTransitionTypes::WIPE, kWipeSpeed, nextScene);
        HXAudio::PlayMenuSfx(HXAudio::SFX_NEXT);
    }
    // A menu that stays moves on to State_Wait; left in State_Exit, it would open the next menu or
    // start the wipe again on later ticks.
    if (!destroyOnExit) {
        state = &MenuTimeCapsule::State_Wait;
        return;
    }
    if (targetCapsule) Destroy(targetCapsule->object);
    Destroy(object);
}

void MenuTimeCapsule::State_Wait() {}

// SkipScene relies on this: a skip during the exit or the wait would set the state back and run
// the ending a second time.
bool MenuTimeCapsule::IsSkippable() const {
    return state != &MenuTimeCapsule::State_Message && state != &MenuTimeCapsule::State_Exit &&
           state != &MenuTimeCapsule::State_Wait;
}

// A skip opens the capsule at once and goes straight to the end, past the word on capsules unless this is
// the first.
bool MenuTimeCapsule::SkipScene() {
    if (!IsSkippable()) return false;
    if (const Ref<HXBaseObject> activator = object->GetInParents<HXBaseObject>())
        activator->activationMode = HXActivationMode::ALWAYS_ACTIVE;
    object->SetActive(true);
    const Vec3 at = object->LocalPosition();
    object->SetLocalPosition(kBodyX, at.y, at.z);
    UpdateCapsuleData();
    EnterEnd();
    return true;
}

DESCRIBE_CLASS(MenuTimeCapsuleSprite, Component) {
    FIELDS(capsuleSprites);
}

void MenuTimeCapsuleSprite::Begin() {
    s = object->Get<SpriteRenderer>();
}

// Looks for a capsule still at CAPSULE_FOUND, so it has to tick before UpdateCapsuleData raises
// that value. As there, the last one found wins; with none, capsule 0 is shown.
void MenuTimeCapsuleSprite::Tick() {
    if (checkComplete) return;
    acquiredCapsuleID = 0;
    const auto& capsules = HXSaveManager::timeCapsules;
    for (int i = 0; i < capsules.Count(); ++i) {
        if (capsules[i] == MenuTimeCapsule::CAPSULE_FOUND) acquiredCapsuleID = i;
    }
    if (s && capsuleSprites.HasIndex(acquiredCapsuleID)) s->sprite = capsuleSprites[acquiredCapsuleID];
    checkComplete = true;
}

}  // namespace headlong
