/*
 * Plays a timed reel once and then destroys its own object. Tick adds to one running timer,
 * against which the times of both events and dialogue lines are measured. RunEvent makes the cuts,
 * sounds and calls, while Move animates parts in between, picking its work by currentEvent, so a
 * phase lasts from one event to the next. FollowPause stops timer, lines and movement together,
 * which keeps them in step. logoAngle is shared by the spins and the spiral, so events set it
 * again between uses.
 */
#include "game/arena/menu_arena_commercial.hpp"

#include <cmath>

#include <fmt/format.h>

#include "engine/animation/animator.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/content/description.hpp"
#include "engine/scene/world.hpp"
#include "engine/text/rich_text.hpp"
#include "game/runtime/audio/audio_check.hpp"
#include "game/runtime/audio/hx_audio.hpp"
#include "game/runtime/hx_common.hpp"
#include "game/runtime/hx_stage.hpp"
#include "game/save/hx_save_manager.hpp"
#include "game/story/dialog_records.hpp"
#include "game/story/player_dialog.hpp"

namespace headlong {
namespace {

// At a deltaTime of 1 the window opens in 29 ticks, since 28 * 0.035 is still only 0.98.
constexpr float kWindowGrowth = 0.035f;  ///< Of full size, per tick.
constexpr float kGrowStep = 0.05f;       ///< Of full size, per frame, for the parts that pop up.
constexpr float kHandShrink = 0.1f;
constexpr float kArenaSize = 0.5f;
constexpr float kSpinSpeed = 36;  ///< Degrees per tick.
constexpr float kSpinTurns = 720;
constexpr float kSpiralStart = 250;
constexpr float kSpiralShrink = 0.5f;  ///< Pixels of radius per tick.
// Divided by the radius, this makes the circling faster as it tightens: 225 / 250 = 0.9 degrees
// per tick at the start, and 2.25 at a radius of 100.
constexpr float kOrbitSpeed = 225;     ///< Degrees per tick at a radius of 1.
constexpr Vec2 kSpiralCentre{264, -104};
constexpr float kQuietTicks = 5;
constexpr std::array<float, 4> kBackdropDrift{0.6f, 0.3f, 0.15f, 0.15f};  ///< Pixels per frame.

float Scale(Object& part) {
    return part.LocalScale().x;
}
void SetScale(Object& part, float s) {
    part.SetLocalScale(Vec3(s, s, 1));
}

}  // namespace

DESCRIBE_CLASS(MenuArenaCommercial, Component) {
    FIELDS(dialogBox, dialogSystem, dialogOffset, window, scenes, sceneObjects, gatHogAnimator,
           sawShrimpAnimator);
    FIELDS(zuvuvAnimator, disclaimer, voice, sfxWhip, sfxImpact);
}

void MenuArenaCommercial::CheckContent(const Node& where) const {
    if (scenes.Count() != kScenes) where.Report(fmt::format("the reel needs {} `scenes`", kScenes));
    if (sceneObjects.Count() != kParts) where.Report(fmt::format("the reel needs {} `sceneObjects`", kParts));
    if (voice.Count() != kVoices) where.Report(fmt::format("the reel needs {} `voice` clips", kVoices));
    if (!window) where.Report("the reel needs the `window` that it grows open in");
    if (!dialogSystem || dialogSystem->cutscenes.empty() ||
        dialogSystem->cutscenes[0].dialogLines.Count() < dialogOffset + kLines)
        where.Report(fmt::format("the reel needs {} lines of dialogue from line {}", kLines, dialogOffset));
    // A null animator counts as lacking the clip, but an empty list passes.
    const auto lacks = [](const Array<Ref<Animator>>& list, std::string_view clip) {
        for (const Ref<Animator>& animator : list)
            if (!animator || !animator->HasState(clip)) return true;
        return false;
    };
    if (lacks(gatHogAnimator, "Move") || lacks(sawShrimpAnimator, "Move"))
        where.Report("the reel's gat hogs and saw shrimps need \"Move\"");
    if (zuvuvAnimator.Count() < 2 || !zuvuvAnimator[0] || !zuvuvAnimator[0]->HasState("Victory") ||
        !zuvuvAnimator[1] || !zuvuvAnimator[1]->HasState("Run"))
        where.Report(
            "the reel needs two Zuvuv animators, the first with \"Victory\", the second with \"Run\"");
}

void MenuArenaCommercial::Begin() {
    audioChannelVA = AudioCheck::CreateSource("Announcer", object);
    // The source must stay silent until Speak gives it a clip and plays it.
    audioChannelVA->playOnEnable = false;
    if (window) window->SetLocalScale(Vec3(0, 0, 1));
}

// Nothing advances until the stage's objects are registered, nor while the game is paused, so the
// reel's times count running ticks only.
void MenuArenaCommercial::Tick() {
    if (!HXStage::objectsRegistered) return;
    if (FollowPause()) return;
    if (currentEvent < kEvents) {
        if (window) SetScale(*window, std::min(Scale(*window) + kWindowGrowth * HXStage::deltaTime, 1.0f));
        timer += HXStage::deltaTime;
        // At most one event runs per tick, so after a long tick the overdue ones follow in order,
        // one on each later tick. The index is raised before RunEvent's body starts, so Move
        // already sees the new phase in the same tick.
        if (timer >= kEventTimes[currentEvent]) RunEvent(currentEvent++);
    }
    if (currentEvent == kEvents) return;
    if (currentVoice < kLines && timer >= kLineTimes[currentVoice]) Dialog(0, dialogOffset + currentVoice++);
    Move();
    // From the first line on, this is set afresh on each running tick; it is no longer written
    // during a pause or after the last event.
    if (currentVoice > 0) HXAudio::quietTimer = kQuietTicks;
}

// A call that was cut by the pause is heard again from its start; between calls the source is emptied.
bool MenuArenaCommercial::FollowPause() {
    // Set ahead of the pause test, so a change of the voice volume is taken up even while paused.
    audioChannelVA->volume = HXSaveManager::volumeVoices;
    const bool paused = HXStage::IsPaused();
    if (paused && !isPaused) {
        isPaused = true;
        if (audioChannelVA->IsPlaying()) {
            audioChannelVA->Pause();
        } else {
            // Without this, a call that had already finished would still be in the source and
            // would be played again on resuming.
            audioChannelVA->clip = {};
        }
    } else if (!paused && isPaused) {
        isPaused = false;
        if (audioChannelVA->clip) audioChannelVA->Play();
    }
    return paused;
}

void MenuArenaCommercial::Dialog(int scene, int line) {
    if (dialogBox && dialogSystem)
        ShowLine(*dialogBox, dialogSystem->Line(scene, line), DialogDelivery::Open);
}

// Gives null for a part that is out of range or unset; callers then skip that part and the reel
// runs on.
Object* MenuArenaCommercial::Part(int part) const {
    return part < sceneObjects.Count() ? sceneObjects[part].Get() : nullptr;
}

void MenuArenaCommercial::Show(int scene, bool shown) {
    if (scene < scenes.Count() && scenes[scene]) scenes[scene]->SetActive(shown);
}

void MenuArenaCommercial::ShowPart(int part, bool shown) {
    if (Object* found = Part(part)) found->SetActive(shown);
}

void MenuArenaCommercial::Speak(int clip) {
    if (clip >= voice.Count()) return;
    audioChannelVA->clip = voice[clip];
    audioChannelVA->Play();
}

// Events 4, 6 and 7 have no case here: they do nothing but move currentEvent on, which starts the
// next phase in Move.
void MenuArenaCommercial::RunEvent(int event) {
    const auto playAll = [](const Array<Ref<Animator>>& list, std::string_view clip) {
        for (const Ref<Animator>& animator : list)
            if (animator) animator->Play(clip);
    };
    switch (event) {
        case 0:
            Show(0, true);
            Speak(0);
            break;
        case 1: HXAudio::PlaySfx(sfxWhip); break;
        case 2:
            Show(1, true);
            Show(0, false);
            playAll(gatHogAnimator, "Move");
            playAll(sawShrimpAnimator, "Move");
            break;
        case 3:
            Show(2, true);
            Show(1, false);
            // From here logoAngle holds the spiral's radius in pixels, not an angle.
            logoAngle = kSpiralStart;
            break;
        case 5:
            for (int part : {OBJ_PORTAIT1, OBJ_PORTAIT2, OBJ_PORTAIT3, OBJ_PORTAIT4, OBJ_BATTLEROYALE})
                ShowPart(part, false);
            ShowPart(OBJ_EXPLODE, true);
            ShowPart(OBJ_CHEST, true);
            HXAudio::PlaySfx(sfxImpact);
            break;
        case 8:
            Show(3, true);
            Show(2, false);
            if (!zuvuvAnimator.empty() && zuvuvAnimator[0]) zuvuvAnimator[0]->Play("Victory");
            Speak(1);
            break;
        case 9:
            // The spiral has left a radius in logoAngle, so it is cleared for the second spin to
            // start from 0 degrees.
            logoAngle = 0;
            HXAudio::PlaySfx(sfxWhip);
            break;
        case 10:
            Show(4, true);
            Show(3, false);
            if (zuvuvAnimator.Count() > 1 && zuvuvAnimator[1]) zuvuvAnimator[1]->Play("Run");
            Speak(2);
            break;
        case 11:
            // Scene 0 is used a second time, now with the logo off and three other parts on.
            Show(0, true);
            Show(4, false);
            if (disclaimer) disclaimer->object->SetActive(false);
            ShowPart(OBJ_MMLOGO, false);
            for (int part : {OBJ_EXPLODE2, OBJ_EXPLODE3, OBJ_ENTERNOW}) ShowPart(part, true);
            HXAudio::PlaySfx(sfxImpact);
            Speak(3);
            break;
        case 12:
            audioChannelVA->Stop();
            Destroy(object);
            break;
        default: break;
    }
}

// A negative step shrinks the part, and the clamp stops it at 0 so that it can't turn inside out.
// At 0.05 a frame, full size takes about 20 frames and the arena's limit of 0.5 about 10.
void MenuArenaCommercial::Grow(int part, float step, float most) {
    if (Object* found = Part(part)) SetScale(*found, std::clamp(Scale(*found) + step, 0.0f, most));
}

// Two full turns at 36 degrees per tick take 20 ticks; the cap at 720 then leaves the part
// upright.
void MenuArenaCommercial::Spin(int part) {
    logoAngle = std::min(logoAngle + kSpinSpeed * HXStage::deltaTime, kSpinTurns);
    if (Object* found = Part(part)) found->SetLocalAngle(logoAngle);
}

// The four fighters circle the title and spiral in on it.
void MenuArenaCommercial::CirclePortraits() {
    logoAngle = std::max(logoAngle - kSpiralShrink * HXStage::deltaTime, 0.0f);
    const float radius = logoAngle;
    for (int k = 0; k < 4; ++k) {
        Object* portrait = Part(OBJ_PORTAIT1 + k);
        // At radius 0 the division below has no meaning, so the portraits stay where they were
        // last placed.
        if (!portrait || radius <= 0) continue;
        // The angle comes from the whole running timer, not from a sum of steps, and 90 degrees
        // per k keeps the four evenly spread. At radius 225 and timer 360 the first stands at 360
        // degrees and the second at 450.
        const float a = ((kOrbitSpeed / radius) * timer + 90.0f * k) * kDegToRad;
        const Vec3 at = portrait->LocalPosition();
        portrait->SetLocalPosition(kSpiralCentre.x + radius * std::cos(a),
                                   kSpiralCentre.y + radius * std::sin(a), at.z);
    }
}

// The steps that pop parts up and down are per frame, as the reel was cut.
void MenuArenaCommercial::Move() {
    // A case number here is the event still awaited: case 1 runs after event 0 and until event 1.
    // Phases 3 and 9, and those after 10, move nothing.
    switch (currentEvent) {
        case 1:
            for (int part = OBJ_BG1; part <= OBJ_BG4; ++part) {
                if (Object* found = Part(part)) {
                    const Vec3 at = found->LocalPosition();
                    // The part's number is used directly as the index, so the four backdrops must
                    // keep the numbers 0 to 3.
                    found->SetLocalPosition(at.x, at.y - kBackdropDrift[part], at.z);
                }
            }
            break;
        case 2:
            Grow(OBJ_MMLOGO, kGrowStep, 1);
            Spin(OBJ_MMLOGO);
            break;
        case 4:
        case 5:
            CirclePortraits();
            if (currentEvent == 5) Grow(OBJ_BATTLEROYALE, kGrowStep, 1);
            break;
        case 6: Grow(OBJ_CHEST, kGrowStep, 1); break;
        case 7:
            // The hand grows while the chest shrinks by the same step, so one replaces the other.
            Grow(OBJ_HAND, kGrowStep, 1);
            Grow(OBJ_CHEST, -kGrowStep, 1);
            break;
        case 8:
            Grow(OBJ_HAND, -kHandShrink, 1);
            Grow(OBJ_ARENA, kGrowStep, kArenaSize);
            break;
        case 10:
            Grow(OBJ_ZUVUVNAME, kGrowStep, 1);
            Spin(OBJ_ZUVUVNAME);
            break;
        default: break;
    }
}

}  // namespace headlong
