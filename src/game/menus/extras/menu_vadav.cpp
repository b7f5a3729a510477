/*
 * Runs a log machine as states: new capsules are slotted in first, then a menu of options starts a
 * recording, which plays until it ends or is stopped, and the last option leaves. Begin builds the
 * tiles with ConfigureLogButtons, whose listNewCapsuleIndices decides the first state. StartLog
 * prepares the figure, and State_LogPlayback fades it in, starts voice and subtitles, follows the
 * pose cues and fades it out. Progress is kept in HXSaveManager::timeCapsules, as inserted and
 * then played. With autoPlay, the first pass of State_Main starts log 4, and the object destroys
 * itself after it.
 */
#include "game/menus/extras/menu_vadav.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/animation/animator.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/content/description.hpp"
#include "engine/content/node.hpp"
#include "engine/math/random.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/scene/time.hpp"
#include "engine/scene/world.hpp"
#include "engine/text/text_mesh.hpp"
#include "game/hud/elements/menu_option.hpp"
#include "game/hud/elements/menu_text.hpp"
#include "game/hud/menus/menu_cutscene_pause.hpp"
#include "game/menus/framework/menu_conventions.hpp"
#include "game/runtime/audio/audio_check.hpp"
#include "game/runtime/audio/hx_audio.hpp"
#include "game/runtime/camera/hx_camera.hpp"
#include "game/runtime/hx_stage.hpp"
#include "game/save/hx_save_manager.hpp"
#include "game/story/dialog_records.hpp"
#include "game/story/hx_dialog_event.hpp"
#include "game/story/player_dialog.hpp"

namespace headlong {
namespace {

constexpr std::string_view kCutscenePauseName = "Cutscene Pause Menu";

// Does nothing without a renderer, which AnimateInsertion counts on: a capsule that was at
// CAPSULE_FOUND has no new icon.
void SetAlpha(const Ref<SpriteRenderer>& renderer, float alpha) {
    if (renderer) renderer->color.a = alpha;
}

}  // namespace

DESCRIBE_RECORD(HXAudioLogLine) {
    FIELDS(time, pose);
}

DESCRIBE_RECORD(HXAudioLog) {
    FIELDS(name, audio, music, floorSprite, lines, fadeoutTime);
}

DESCRIBE_CLASS(MenuVadav, Component) {
    FIELDS(rootOptions, cursor, capsuleFolder, playbackFolder, capsuleFolderFooter, optionName,
           pfCapsuleImage, pfButtonShine, pfNewIcon, capsuleSprites);
    FIELDS(newCapsuleUnlockStartDelay, capsuleAppearInterval, capsuleImageAppearDuration,
           capsuleImageHoldDuration, capsuleImageDisappearDuration, capsuleImageAppearStartOffset, autoPlay);
    FIELDS(characterSprite, characterTalkSprites, floor, sfxMove, sfxSelect, sfxCapsuleInsert, dialogSystem,
           pfDialogBox, audioLogs);
}

void MenuVadav::CheckContent(const Node& where) const {
    const int wanted = kCapsuleCount + CAPSULE_OFFSET + 1;
    if (rootOptions.Count() != wanted)
        where.ReportAt("rootOptions", "needs 15 options: the first log, one per capsule, then leave");
    if (audioLogs.Count() != kCapsuleCount + CAPSULE_OFFSET)
        where.ReportAt("audioLogs", "needs 14 logs: the first, then one per capsule");
    // PlayLog and PoseAt both start from lines[0], so a log needs at least one line.
    for (const HXAudioLog& log : audioLogs) {
        if (log.lines.empty()) {
            where.ReportAt("audioLogs", "has a log without pose lines: it needs at least one");
            break;
        }
    }
    // With autoPlay a press does not close the log. A skip or the count after the fade ends it,
    // and that count begins at fadeoutTime.
    if (autoPlay && (!audioLogs.HasIndex(kAutoPlayLog) || audioLogs[kAutoPlayLog].fadeoutTime <= 0))
        where.ReportAt("audioLogs", "plays log 4 by itself, which then needs a `fadeoutTime` above 0 to end");
    if (capsuleSprites.Count() != kCapsuleCount)
        where.ReportAt("capsuleSprites", "needs a picture for each of the 13 capsules");
    if (!dialogSystem) {
        where.ReportAt("dialogSystem", "needs the subtitles");
    } else if (dialogSystem->cutscenes.Count() < audioLogs.Count()) {
        where.ReportAt("dialogSystem", "needs a cutscene of subtitles for each log");
    }
    if (!characterSprite || !characterTalkSprites || !floor || !pfDialogBox || !cursor || !capsuleFolder ||
        !playbackFolder || !pfCapsuleImage || !pfButtonShine || !pfNewIcon)
        where.Report(
            "a log machine needs its figure, mouths, floor, dialogue box, cursor, pages and templates");
    if (pfButtonShine) {
        const Ref<Animator> shine = pfButtonShine->Get<Animator>();
        if (!shine || !shine->HasState("Shine"))
            where.ReportAt("pfButtonShine",
                           "needs an animator with a \"Shine\" clip, which a new capsule's tile plays");
    }
}

void MenuVadav::Begin() {
    voiceChannel = AudioCheck::CreateSource("Voice", object);
    voiceChannel->volume = HXSaveManager::volumeVoices;
    animator = characterSprite->object->Get<Animator>();
    dialogBox = Instantiate(pfDialogBox);
    // These three are indexed by option, not by capsule: capsule c sits at c + CAPSULE_OFFSET, so
    // capsule 0 uses entry 1. Entries without a picture, shine or icon stay null.
    capsuleImages = Array<Ref<SpriteRenderer>>(rootOptions.Count());
    buttonShines = Array<Ref<Object>>(rootOptions.Count());
    newIcons = Array<Ref<SpriteRenderer>>(rootOptions.Count());
    // State_Exit takes both of these back: it withdraws the pause request and restores the stage's
    // music.
    if (!autoPlay) {
        HXStage::currentStage->SetRequestDisablePausing(this);
        HXAudio::FadeMusic();
    }
    // Played by itself, the scene's skip stops it.
    if (autoPlay) {
        if (const Ref<MenuCutscenePause> skipper = FindObject<MenuCutscenePause>(kCutscenePauseName))
            skipper->vadavAutoplayMenu = this;
    }
    ConfigureLogButtons();
    state = listNewCapsuleIndices.empty() ? &MenuVadav::State_Main : &MenuVadav::State_UnlockNewCapules;
    SetLogName();
}

void MenuVadav::Tick() {
    if (!HXStage::IsPaused()) HXStage::UpdateMenuInput(false);
    if (HXStage::objectsRegistered) state.Run(*this);
    if (!autoPlay && HXCamera::stageCamera && HXCamera::stageCamera->targetPlayer)
        HXCamera::stageCamera->lookOffsetY = kLookOffsetY;
}

int MenuVadav::CapsuleOf(int option) const {
    const int capsule = option - CAPSULE_OFFSET;
    return capsule >= 0 && capsule < kCapsuleCount && option < ExitOption() ? capsule : -1;
}

// Nothing is slotted in before capsule 3, the archive's own, has been opened.
void MenuVadav::ConfigureLogButtons() {
    listNewCapsuleIndices.clear();
    const auto& bytes = HXSaveManager::timeCapsules;
    if (bytes.Count() < 4 || bytes[3] < CAPSULE_OPENED) return;
    for (int c = 0; c < std::min(bytes.Count(), kCapsuleCount); ++c) {
        const int i = c + CAPSULE_OFFSET;
        if (!rootOptions.HasIndex(i) || i >= ExitOption()) continue;
        Object& option = *rootOptions[i]->object;
        const Vec3 at = option.Position();
        const int b = bytes[c];
        // A value of 1 or 2 waits to be slotted in, 3 is open but not yet played, and 4 is open
        // without an icon. Picture and shine are made here and kept hidden until AnimateInsertion
        // turns them on.
        if (b == CAPSULE_FOUND || b == CAPSULE_OPENED) {
            listNewCapsuleIndices.push_back(c);
            const Ref<Object> picture = Instantiate(pfCapsuleImage, {.position = at, .parent = &option});
            capsuleImages[i] = picture->Get<SpriteRenderer>();
            if (capsuleSprites.HasIndex(c)) capsuleImages[i]->sprite = capsuleSprites[c];
            SetAlpha(capsuleImages[i], 0);
            picture->SetActive(false);
            buttonShines[i] = Instantiate(pfButtonShine, {.position = at, .parent = &option});
            buttonShines[i]->SetActive(false);
        }
        if (b >= CAPSULE_INSERTED) rootOptions[i]->locked = false;
        if (b == CAPSULE_OPENED || b == CAPSULE_INSERTED) {
            // The icon's renderer is looked up among the children of the new object, which is why
            // Navigate destroys its parent. It starts invisible for an opened capsule, to fade in
            // during the insertion.
            newIcons[i] =
                Instantiate(pfNewIcon, {.position = at, .parent = &option})->GetInChildren<SpriteRenderer>();
            SetAlpha(newIcons[i], b == CAPSULE_OPENED ? 0 : 1);
        }
    }
}

void MenuVadav::State_UnlockNewCapules() {
    if (HXStage::IsPaused()) return;
    prevNewCapsulesTimer = newCapsulesTimer;
    newCapsulesTimer += HXStage::deltaTime;
    if (newCapsulesTimer < newCapsuleUnlockStartDelay) return;
    for (int k = 0; k < listNewCapsuleIndices.Count(); ++k) AnimateInsertion(k, listNewCapsuleIndices[k]);
    // With two capsules, a delay of 30, an interval of 40 and phases of 20, 10 and 20, the second
    // starts at 70 and is done at 120, while the whole is 80 + 30 + 50 = 160: the menu opens one
    // interval after the last capsule.
    const float whole = listNewCapsuleIndices.Count() * capsuleAppearInterval + newCapsuleUnlockStartDelay +
                        capsuleImageAppearDuration + capsuleImageHoldDuration + capsuleImageDisappearDuration;
    if (listNewCapsuleIndices.empty() || newCapsulesTimer >= whole) state = &MenuVadav::State_Main;
}

// The k-th capsule flies in, rests on its option, then fades into it as the option lights up.
void MenuVadav::AnimateInsertion(int k, int c) {
    const int i = c + CAPSULE_OFFSET;
    // A reference to the array's entry, so it turns null once the entry is cleared below; later
    // frames then return at once.
    const Ref<SpriteRenderer>& picture = capsuleImages[i];
    if (!picture) return;
    const float timer = newCapsulesTimer;
    // True on just the frame in which the timer reaches start: with readings of 69 and then 70.5,
    // a start of 70 fires, and does not fire again at 71.5.
    const auto begins = [&](float start) { return start > prevNewCapsulesTimer && timer >= start; };
    const float b = newCapsuleUnlockStartDelay + k * capsuleAppearInterval;
    const float held = b + capsuleImageAppearDuration;
    const float c0 = held + capsuleImageHoldDuration;
    const float end = c0 + capsuleImageDisappearDuration;
    const Vec3 on = rootOptions[i]->object->Position();
    if (timer >= b && timer < held) {
        if (begins(b)) picture->object->SetActive(true);
        const float t = std::clamp((timer - b) / capsuleImageAppearDuration, 0.0f, 1.0f);
        // Begins at the full offset and slows into place: at t = 0.5 the sine is about 0.71, so
        // 29% of the offset is left while the picture is half opaque.
        const Vec2 away = capsuleImageAppearStartOffset * (1 - std::sin(t * std::numbers::pi_v<float> / 2));
        picture->object->SetPosition(Vec3(Vec2(on) + away, on.z));
        SetAlpha(picture, t);
    } else if (timer >= held && timer < c0) {
        picture->object->SetPosition(on);
        SetAlpha(picture, 1);
    }
    // A long frame may step over the fade: the capsule still goes in.
    if (timer >= c0 && begins(c0)) {
        if (buttonShines[i]) {
            buttonShines[i]->SetActive(true);
            if (const Ref<Animator> shine = buttonShines[i]->Get<Animator>()) shine->Play("Shine");
        }
        HXAudio::PlaySfx(sfxCapsuleInsert);
        HXSaveManager::timeCapsules[c] = CAPSULE_INSERTED;
        if (newIcons[i]) newIcons[i]->object->SetActive(true);
        rootOptions[i]->locked = false;
    }
    if (timer >= c0 && timer < end) {
        picture->object->SetPosition(on);
        const float t = std::clamp((timer - c0) / capsuleImageDisappearDuration, 0.0f, 1.0f);
        SetAlpha(picture, 1 - t);
        SetAlpha(newIcons[i], t);
    } else if (timer >= end && begins(end)) {
        Destroy(picture->object);
        if (buttonShines[i]) Destroy(buttonShines[i]);
        capsuleImages[i] = nullptr;
        buttonShines[i] = nullptr;
        SetAlpha(newIcons[i], 1);
    }
}

void MenuVadav::ShowPlayback(bool playback) {
    playbackFolder->SetActive(playback);
    capsuleFolder->SetActive(!playback);
}

void MenuVadav::StartLog(int log) {
    currentLog = log;
    ShowPlayback(true);
    PlayLog(currentLog);
    state = &MenuVadav::State_LogPlayback;
}

void MenuVadav::State_Main() {
    if (HXStage::IsPaused()) return;
    if (autoPlay && firstRun) StartLog(kAutoPlayLog);
    firstRun = false;
    Navigate();
    if (!object) return;
    const Vec3 at = cursor->Position();
    cursor->SetPosition(Vec3(Vec2(object->Position()) + rootOptions[currentOption]->start, at.z));
    SetLogName();
    for (int i = 0; i < rootOptions.Count(); ++i) rootOptions[i]->selected = i == currentOption;
}

// The rows are staggered: 0 to 4, 5 to 10, then the rest.
void MenuVadav::Navigate() {
    const HXMenuInput& input = HXStage::menuInput;
    const int last = ExitOption();
    int to = currentOption;
    if (input.right && currentOption < last) {
        to = currentOption + 1;
    } else if (input.left && currentOption > 0) {
        to = currentOption - 1;
    } else if (input.down && currentOption <= kSecondRowEnd - 1) {
        // The middle row holds six options against five above it, so a fixed step of 5 fails at
        // its ends. Option 5 goes down by 6 to 11, since 10 is in its own row; option 10 goes up
        // by 6 to 4 for the same reason. Option 10 has nothing below it, as 15 is past the last.
        const int below = currentOption + (currentOption == kFirstRowEnd ? 6 : 5);
        if (below <= last) to = below;
    } else if (input.up && currentOption >= kFirstRowEnd) {
        to = currentOption - (currentOption == kSecondRowEnd - 1 ? 6 : 5);
    }
    if (to != currentOption) {
        currentOption = to;
        HXAudio::PlaySfx(sfxMove);
    }
    // Leaving takes a press on the last option; elsewhere cancel just moves there, so from a log
    // it takes two.
    if (currentOption == last && (input.confirm || input.cancel)) {
        endTimer = 0;
        state = &MenuVadav::State_Exit;
        HXAudio::PlaySfx(sfxSelect);
    } else if (input.confirm && !rootOptions[currentOption]->locked) {
        StartLog(currentOption);
        const int capsule = CapsuleOf(currentOption);
        // The first play raises the value and takes away the new icon. The first log belongs to no
        // capsule, so CapsuleOf gives -1 and nothing is recorded for it.
        if (capsule >= 0 && HXSaveManager::timeCapsules[capsule] <= CAPSULE_INSERTED) {
            HXSaveManager::timeCapsules[capsule] = CAPSULE_PLAYED;
            if (newIcons[currentOption]) Destroy(newIcons[currentOption]->object->Parent());
            newIcons[currentOption] = nullptr;
        }
    } else if (input.cancel) {
        currentOption = last;
    }
}

void MenuVadav::SetLogName() {
    if (!capsuleFolderFooter) return;
    const auto paragraph = [&](int p) -> std::string {
        return optionName && optionName->paragraph.HasIndex(p) ? optionName->paragraph[p] : std::string();
    };
    std::string title;
    if (currentOption == ExitOption()) {
        title = paragraph(0);
    } else if (audioLogs.HasIndex(currentOption) && !rootOptions[currentOption]->locked) {
        title = audioLogs[currentOption].name;
    } else {
        title = paragraph(1);
    }
    capsuleFolderFooter->SetText(title);
}

// Sets up the figure, still invisible; voice and subtitles start in State_LogPlayback once it has
// faded in. The animator is switched on again because Talk leaves it off. Keeping the pose name
// here stops State_LogPlayback from starting the same pose a second time.
void MenuVadav::PlayLog(int l) {
    const HXAudioLog& log = audioLogs[l];
    if (log.music) HXAudio::PlayMusic(log.music, 0);
    if (animator) {
        animator->SetEnabled(true);
        animator->Play(log.lines[0].pose);
    }
    currentAnimationName = log.lines[0].pose;
    floor->sprite = log.floorSprite;
    animTimer = 0;
    SetFigureAlpha(0);
    fadeIn = true;
    voiceTimer = 0;
    mouth.timer = kPoseSettles;
}

void MenuVadav::SetFigureAlpha(float alpha) {
    SetAlpha(characterSprite, alpha);
    SetAlpha(floor, alpha);
}

// The figure settles into sight with a flicker that dies away.
void MenuVadav::Flicker() {
    // The square makes the wave slow down as animTimer nears 1. At 0.5 the sine of 60 * 0.25 = 15
    // is about 0.65, giving 0.5 + 0.05 * 0.65 = 0.53; at 1 it is 0 and the alpha is exactly 1. A
    // fade-out runs the same curve backwards.
    const float rest = 1 - animTimer;
    SetFigureAlpha(animTimer + kFlicker * std::sin(kFlickerRate * rest * rest));
}

// The first line holds until another cue is due. With times 0, 3 and 7, five seconds give the
// second line. The whole list is walked and later matches win, so its order has to follow the
// times.
const std::string& MenuVadav::PoseAt(float seconds) const {
    const Array<HXAudioLogLine>& lines = audioLogs[currentLog].lines;
    const HXAudioLogLine* cue = &lines[0];
    for (const HXAudioLogLine& line : lines) {
        if (line.time <= seconds) cue = &line;
    }
    return cue->pose;
}

void MenuVadav::State_LogPlayback() {
    if (HXStage::IsPaused()) return;
    // Fades, voice and poses run in seconds here, while endTimer below counts the stage's ticks.
    const float dt = Time::deltaTime;
    const HXAudioLog& log = audioLogs[currentLog];
    HXMenuInput& input = HXStage::menuInput;
    // fadeIn and animTimer tell the phases apart: rising to 1 over two seconds, held while
    // voiceTimer runs, falling to 0 in one second, then gone. Voice and subtitles start once, on
    // the frame in which animTimer reaches 1.
    if (fadeIn && animTimer < 1) {
        animTimer = std::min(animTimer + dt / kFadeInSeconds, 1.0f);
        Flicker();
        if (animTimer >= 1) {
            if (log.audio) {
                voiceChannel->clip = log.audio;
                voiceChannel->loop = false;
                voiceChannel->Play();
            }
            if (dialogSystem && dialogSystem->cutscenes.HasIndex(currentLog)) {
                const int lines = dialogSystem->cutscenes[currentLog].dialogLines.Count();
                for (int line = 1; line < lines; ++line) Dialog(currentLog, line);
            }
        }
    } else if (fadeIn) {
        SetFigureAlpha(1);
        voiceTimer += dt;
    } else if (animTimer > 0) {
        animTimer = std::max(animTimer - dt, 0.0f);
        Flicker();
        // The end of the fade stands in for a press, so a log started by hand closes by the same
        // path as a real press below; autoPlay ignores it.
        if (animTimer <= 0) input.confirm = true;
    } else {
        SetFigureAlpha(0);
    }

    const std::string& pose = PoseAt(voiceTimer);
    if (pose != currentAnimationName && animator) {
        animator->SetEnabled(true);
        animator->Play(pose);
        currentAnimationName = pose;
        mouth.timer = kPoseSettles;
    }

    // voiceTimer stands still once the fade-out begins, so this stays true and endTimer can count
    // its 90 ticks. fadeIn is still set on the first pass alone, so the music's fade starts once.
    if (log.fadeoutTime > 0 && voiceTimer >= log.fadeoutTime) {
        if (fadeIn) HXAudio::FadeMusic(kEndFadeSpeed);
        fadeIn = false;
        if (autoPlay) {
            endTimer += HXStage::deltaTime;
            if (endTimer > kAutoPlayEndTicks) {
                Destroy(object);
                return;
            }
        }
    }

    if (!autoPlay && (input.confirm || input.cancel)) {
        StopLog();
        if (dialogBox) dialogBox->Close();
        ShowPlayback(false);
        state = &MenuVadav::State_Main;
        return;
    }

    cursor->SetPosition(kCursorAway, 0);
    HXAudio::CheckVoiceLoudness(voiceChannel);
    Talk();
}

// Once the pose has played through, the figure's face follows the voice.
void MenuVadav::Talk() {
    const float dt = Time::deltaTime;
    // PlayLog and a pose change set the timer to -0.2, so the mouth waits at least that many
    // seconds after a new pose.
    if (mouth.timer < 0) {
        mouth.timer += dt;
        return;
    }
    if (!animator || animator->NormalizedTime() < 1) return;
    if (animator->IsEnabled()) {
        talkSprites = {characterTalkSprites->talkSprite1, characterTalkSprites->talkSprite2,
                       characterTalkSprites->talkSprite3, characterTalkSprites->talkSprite4};
        // Switched off so that it no longer drives the sprite that the mouth sets below; the next
        // pose switches it on again.
        animator->SetEnabled(false);
    }
    if (const auto shown = mouth.Follow(HXAudio::voiceAmplitude, dt, talkSprites.Count()))
        characterSprite->sprite = talkSprites[*shown];
}

void MenuVadav::Dialog(int scene, int line) {
    const DialogLine& said = dialogSystem->Line(scene, line);
    std::string name;
    if (dialogBox->pfName && dialogBox->pfName->paragraph.HasIndex(static_cast<int>(said.character)))
        name = dialogBox->pfName->paragraph[static_cast<int>(said.character)];
    dialogBox->Queue(name, said.text, said.portraitSprite, said.audio, said.lengthOffset);
}

// Clearing voiceAmplitude along with the voice leaves no loudness for a mouth to follow. Closing
// the dialogue box is left to the callers.
void MenuVadav::StopLog() {
    voiceChannel->Stop();
    voiceChannel->clip = nullptr;
    currentAnimationName.clear();
    HXAudio::voiceAmplitude = 0;
    HXAudio::FadeMusic(kStopFadeSpeed);
}

void MenuVadav::State_Exit() {
    if (HXStage::IsPaused()) return;
    endTimer += HXStage::deltaTime;
    if (endTimer <= kLeaveTicks) return;
    // Its dialogue box goes with it, so that a hub keeps none from each visit.
    if (dialogBox) Destroy(dialogBox->object);
    Destroy(object);
    HXStage::currentStage->ResetRequestDisablePausing(this);
    HXAudio::RestoreStageMusic(0);
}

bool MenuVadav::IsSkippable() const {
    return autoPlay && state == &MenuVadav::State_LogPlayback;
}

// SkipScene passes true, so a log started by hand keeps running; false ends either kind. Outside
// playback nothing is stopped and the answer is false.
bool MenuVadav::CutsceneSkipLog(bool requireAutoPlay) {
    if (state != &MenuVadav::State_LogPlayback || (requireAutoPlay && !autoPlay)) return false;
    StopLog();
    if (dialogBox) dialogBox->Close();
    playbackFolder->SetActive(false);
    Destroy(object);
    return true;
}

}  // namespace headlong
