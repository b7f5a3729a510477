/*
 * Plays the scene between two boss fights as a chain of states, which starts once the first boss
 * is gone. Pilots fly in, beasts assemble from their parts, circle together and vanish behind a
 * light, and the second boss wakes before the hero is let go. `genericTimer` drives each state but
 * changes its meaning: an opacity, a countdown or a count of ticks, sometimes carried into the
 * next state. From the moment the hero is held until the boss wakes, SkipScene may cut to
 * State_Transition, so both endings must hand back the same things: pausing, the hero, the camera
 * and the checkpoint.
 */
#include "game/stage_objects/go/go_auditorium_cutscene.hpp"

#include <fmt/format.h>

#include "engine/animation/animator.hpp"
#include "engine/animation/animator_controller.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/content/description.hpp"
#include "engine/content/node.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/scene/time.hpp"
#include "engine/scene/world.hpp"
#include "game/bosses/zev2000/zev2000.hpp"
#include "game/items/effects/guard_flash.hpp"
#include "game/items/effects/white_burst.hpp"
#include "game/player/hx_checkpoint.hpp"
#include "game/player/hx_player.hpp"
#include "game/runtime/audio/hx_audio.hpp"
#include "game/runtime/camera/hx_camera.hpp"
#include "game/runtime/damage/hand_over.hpp"
#include "game/runtime/hx_base_object.hpp"
#include "game/runtime/hx_stage.hpp"
#include "game/save/hx_save_manager.hpp"
#include "game/save/settings.hpp"
#include "game/story/hx_dialog_event.hpp"
#include "game/story/hx_event_sequence.hpp"
#include "game/story/player_dialog.hpp"
#include "game/story/player_dialog_zone.hpp"

namespace headlong {
namespace {

constexpr float kRestartPast = 100;  ///< Of the checkpoint's x: past the first fight.
constexpr float kOwnCheckpoint = 1;  ///< Pixels from its checkpoint, of a restart there.
constexpr float kGoneBelowX = -99;   ///< A boss returned to its pool waits out there.
constexpr float kPartsBelow = 2400;
constexpr float kPartsJumpTo = -1200;
constexpr float kPartRise = 30;  ///< Pixels per tick.
constexpr float kPartSpacing = 5;
constexpr float kLightIn = 0.01f;
constexpr float kIntroTicks = 780;
constexpr Vec2 kZoneEverywhere{9999, 9999};
constexpr float kPlatformEase = 20;
constexpr float kFlyInEase = 30;
constexpr float kBesideTheFirst = 160;
constexpr float kGloatFrom = 60;
constexpr float kFlyInTicks = 150;
constexpr float kRiseSpacing = 15;
constexpr float kRiseAccel = 0.1f;
constexpr float kRiseTop = 20;
constexpr float kLeapUp = 3;
constexpr float kLeapGravity = 0.375f;
constexpr float kSpinFrom = 60;
constexpr float kTargetEase = 60;
constexpr float kFadeFrom = 300;
constexpr float kFadeRate = 0.025f;
constexpr float kAssembleTicks = 340;
constexpr float kDarkenFrom = 40;
constexpr float kDarkenRate = 0.005f;
constexpr float kWakeAt = 280;
constexpr float kEyesRate = 0.05f;
constexpr float kLightTicks = 340;
constexpr float kTalkBack = 300;
constexpr int kClassicWait = -200;
constexpr int kWait = -500;
constexpr float kEyeGlowTicks = 490;
constexpr float kLightStopRate = 0.01f;
constexpr float kJumpFrom = 120;
constexpr float kJumpTo = 250;
constexpr float kLightStopTicks = 400;
constexpr float kSkipFade = 30;
constexpr float kSkipTicks = 280;

// Classic mode leaves out the talking, and with it the waits that make room for it.
bool Classic() {
    return HXSaveManager::gameMode == HXGameMode::CLASSIC;
}

}  // namespace

DESCRIBE_CLASS(GOAuditoriumCutscene, SkippableScene) {
    FIELDS(firstBoss, secondBoss, checkpoint, events, backLight, frontLight, darkness, bossPlatform,
           bossPlatformTarget, bossAnimators, bossPoseNames, beasts, zidarAvaParts, beastTwoParts,
           beastThreeParts, beastEyes, backupDoors, introDialog, midDialog, endDialog, sfxFlyIn, sfxAssemble,
           sfxGetIn, sfxMorph, vaGloat, vaActivate, sfxEyeOpen);
}

// Three of each, a pilot that can strike its pose, talk and leap, and every light: any one missing reads past
// a list or leaves the scene waiting.
void GOAuditoriumCutscene::CheckContent(const Node& where) const {
    if (bossPlatform.Count() != kPlatforms || bossPlatformTarget.Count() != kPlatforms ||
        bossAnimators.Count() != kPlatforms || bossPoseNames.Count() != kPlatforms ||
        beasts.Count() != kPlatforms)
        where.Report(
            "it needs three `bossPlatform`s, `bossPlatformTarget`s, `bossAnimators`, `bossPoseNames` and "
            "`beasts`");
    if (vaGloat.Count() != kPlatforms) where.Report("it needs three `vaGloat`s, one for each pilot");
    if (!firstBoss || !secondBoss || !checkpoint)
        where.Report("it needs `firstBoss`, `secondBoss` and `checkpoint`");
    if (!backLight || !frontLight || !beastEyes || !darkness || !backupDoors)
        where.Report("it needs `backLight`, `frontLight`, `beastEyes`, `darkness` and `backupDoors`");
    if (zidarAvaParts.empty() || beastTwoParts.empty() || beastThreeParts.empty())
        where.Report("each beast needs its parts");
    for (int i = 0; i < bossAnimators.Count(); ++i) {
        const Ref<Animator>& pilot = bossAnimators[i];
        if (!pilot || !pilot->Controller()) continue;
        const AnimatorController& clips = *pilot->Controller();
        // The same split as in State_Assemble, where pilot 0 plays "Jump" and the other two
        // "Jumping".
        const std::string_view leap = i == 0 ? "Jump" : "Jumping";
        for (const std::string_view clip : {std::string_view("Pose1"), std::string_view("Pose4"),
                                            std::string_view("Pose9"), std::string_view("Default"), leap}) {
            if (clips.FindState(clip) < 0) where.Report(fmt::format("pilot {} needs a clip \"{}\"", i, clip));
        }
        if (bossPoseNames.HasIndex(i) && clips.FindState(bossPoseNames[i]) < 0)
            where.Report(fmt::format("pose \"{}\" is no clip of pilot {}: it would restart every frame",
                                     bossPoseNames[i], i));
        const Ref<HXDialogSprites> mouths = pilot->object->Get<HXDialogSprites>();
        if (!mouths || !mouths->talkSprite1 || !mouths->talkSprite2 || !mouths->talkSprite3 ||
            !mouths->talkSprite4)
            where.Report(
                fmt::format("pilot {} needs `HXDialogSprites` with `talkSprite1` to `talkSprite4`", i));
    }
}

void GOAuditoriumCutscene::Begin() {
    RestartPastTheFight();
    vaAudioSource.clear();
    // One source more than there are gloats: with three, sources 0 to 2 belong to the pilots and
    // the last speaks `vaActivate` in State_Assemble.
    for (int i = 0; i <= vaGloat.Count(); ++i) {
        const Ref<Object> holder = CreateObject(fmt::format("{} AudioSource{}", object->name, i), object);
        vaAudioSource.push_back(holder->Add<AudioSource>());
    }
    isPaused = false;
    // Remembers where each part belongs and gives it a working place 2400 lower. It must run while
    // the parts still stand at their own places, because those are what gets stored.
    auto store = [](const Array<Ref<Object>>& parts, Array<Vec3>& starts, Array<Vec3>& offsets) {
        starts.clear();
        offsets.clear();
        for (const Ref<Object>& part : parts) {
            starts.push_back(part->LocalPosition());
            offsets.push_back(part->LocalPosition() + Vec3(0, -kPartsBelow, 0));
        }
    };
    store(zidarAvaParts, zidarAvaStartOffset, zidarAvaPartOffset);
    store(beastTwoParts, beastTwoStartOffset, beastTwoPartOffset);
    store(beastThreeParts, beastThreeStartOffset, beastThreePartOffset);
    state = &GOAuditoriumCutscene::State_FadeIn;
}

// Back from its own checkpoint, past the first fight, the hall is as the scene left it, and the second fight
// opens. A stage's earlier checkpoints lie past x 100 too; a restart there must still meet the first fight.
void GOAuditoriumCutscene::RestartPastTheFight() {
    if (!HXStage::checkpointEnabled || HXStage::checkpointPos.x <= kRestartPast ||
        HXSaveManager::gameMode == HXGameMode::CINEMATIC)
        return;
    if (checkpoint && Distance(HXStage::checkpointPos, Vec2(checkpoint->object->Position())) > kOwnCheckpoint)
        return;
    if (firstBoss) HXStage::DestroyStageObject(firstBoss);
    HandOver::Wake(secondBoss);
    if (darkness) darkness->activationMode = ALWAYS_ACTIVE;
    if (backupDoors) backupDoors->SetActive(true);
    for (const Ref<HXEventSequence>& event : events) {
        if (event) Destroy(event->object);
    }
}

void GOAuditoriumCutscene::Tick() {
    for (const Ref<AudioSource>& voice : vaAudioSource) voice->volume = Settings::volumeVoices;
    // Must come before the pause check below, or the voices would never be told that a pause
    // began.
    FollowThePause();
    if (HXStage::IsPaused()) return;
    // In these two states the beasts have been destroyed, so their parts must no longer be moved.
    if (state != &GOAuditoriumCutscene::State_Transition && state != &GOAuditoriumCutscene::State_Done)
        HoldParts();
    if (FirstBossGone()) state.Run(*this);
    // Runs last, to pick up where the state has just moved the targets.
    FollowTheTargets();
}

// The view follows a target's stage position, which the scene moves by its transform.
void GOAuditoriumCutscene::FollowTheTargets() {
    for (const Ref<Object>& target : bossPlatformTarget) {
        if (!target) continue;
        if (const Ref<HXBaseObject> followed = target->Get<HXBaseObject>())
            followed->position = Vec2(target->Position());
    }
}

// The voices hold with the stage; those that had finished are not started again.
void GOAuditoriumCutscene::FollowThePause() {
    const bool paused = HXStage::IsPaused();
    // Acts only on the tick where the pause begins or ends. A voice that is silent when the pause
    // begins loses its clip, and that is how the resume below tells which ones to play.
    if (paused && !isPaused) {
        for (const Ref<AudioSource>& voice : vaAudioSource) {
            if (voice->IsPlaying())
                voice->Pause();
            else
                voice->clip = {};
        }
        isPaused = true;
    } else if (!paused && isPaused) {
        for (const Ref<AudioSource>& voice : vaAudioSource) {
            if (voice->clip) voice->Play();
        }
        isPaused = false;
    }
}

// Puts the parts on their working places on every running tick before the state acts, so a rise
// that RiseParts works out shows on the next tick.
void GOAuditoriumCutscene::HoldParts() {
    auto hold = [](const Array<Ref<Object>>& parts, const Array<Vec3>& offsets) {
        for (int i = 0; i < parts.Count() && i < offsets.Count(); ++i) parts[i]->SetLocalPosition(offsets[i]);
    };
    hold(zidarAvaParts, zidarAvaPartOffset);
    hold(beastTwoParts, beastTwoPartOffset);
    hold(beastThreeParts, beastThreePartOffset);
}

bool GOAuditoriumCutscene::FirstBossGone() const {
    // No health left is not enough: a beaten boss may still be in the hall, and the scene waits
    // until it has been put away far to the left.
    return !firstBoss || (firstBoss->health <= 0 && firstBoss->position.x < kGoneBelowX);
}

// Covers one part in `k` of the remaining way per tick: with `k` 20 and a frame scale of 1, a move
// from 0 to 100 goes to 5, then 9.75. The product `d` must not fall below 1, or the object would
// overshoot its target. Depth is kept.
void GOAuditoriumCutscene::Ease(Object& moved, Vec2 target, float k) {
    const float d = k * HXStage::frameScale;
    const Vec3 at = moved.Position();
    moved.SetPosition(Vec3(((d - 1) * at.x + target.x) / d, ((d - 1) * at.y + target.y) / d, at.z));
}

void GOAuditoriumCutscene::SetAlpha(SpriteRenderer& sprite, float alpha) {
    sprite.color.a = alpha;
}

void GOAuditoriumCutscene::State_FadeIn() {
    const Ref<HXPlayer> player = HXStage::FindNearestPlayer(*object, 100000);
    // Nobody to hold yet: the scene waits.
    if (!player || player->IsKOdOrRecovering(false)) return;
    // The timer is the back light's opacity here, full after 100 ticks. It stops while there is no
    // fit hero and goes on from the same value later.
    genericTimer = Min(genericTimer + HXStage::deltaTime * kLightIn, 1.0f);
    SetAlpha(*backLight, genericTimer);
    // A hero in the air is not caught; the lit hall waits for it to land.
    if (genericTimer < 1 || !player->onGround) return;
    // From here SkipScene answers. ReleaseTheStage undoes this line and the next, and has to be
    // called on each way out.
    active = true;
    HXStage::currentStage->SetRequestDisablePausing(this);
    genericTimer = 0;
    targetPlayer = player;
    player->groundVel = 0;
    player->Hold(HXPlayer::HoldFor::Roll);
    player->SetPlayerAnimation("ChatBack");
    HXCamera::SetCameraTarget(bossPlatformTarget[currentBeast]);
    if (Classic()) {
        state = &GOAuditoriumCutscene::State_FlyIn;
        return;
    }
    genericTimer = kIntroTicks;
    // Widening the zone this far puts the hero inside it wherever it stands.
    if (introDialog) introDialog->SetRange(kZoneEverywhere);
    state = &GOAuditoriumCutscene::State_IntroDialog;
}

void GOAuditoriumCutscene::Pose(int pilot, std::string_view clip) {
    bossAnimators[pilot]->Play(clip);
}

// DialogSpeech switches a pilot's animator off to move the mouth by hand, so it must be on again
// before another pose can play.
void GOAuditoriumCutscene::EnablePilot(int pilot) {
    bossAnimators[pilot]->SetEnabled(true);
}

void GOAuditoriumCutscene::Speak(int pilot) {
    if (!introDialog || !introDialog->dialogBox) return;
    if (const Ref<AudioSource> voice = introDialog->dialogBox->GetFreeAudioChannel())
        DialogSpeech(voice, *bossAnimators[pilot]);
}

// The timer counts down from 780, so the branches run from top to bottom. Pilot 2 arrives and
// talks, changes its pose at 560 and talks on from 540; from 450 pilot 0 flies in beside it and
// talks until 60. At 0 the timer is cleared, as State_FlyIn counts up.
void GOAuditoriumCutscene::State_IntroDialog() {
    genericTimer -= HXStage::deltaTime;
    const float t = genericTimer;
    const Vec2 last = Vec2(bossPlatformTarget[2]->Position());
    if (t > 560) {
        Ease(*bossPlatform[2], last, kPlatformEase);
        Pose(2, "Pose1");
        Speak(2);
    } else if (t > 540) {
        EnablePilot(2);
        Pose(2, "Pose4");
    } else if (t > 450) {
        Ease(*bossPlatform[2], last, kPlatformEase);
        Pose(2, "Pose4");
        Speak(2);
    } else if (t > 60) {
        EnablePilot(2);
        // This branch runs for hundreds of ticks, and the flag lets the sound start once.
        if (flySound == 0) {
            HXAudio::PlaySfx(sfxFlyIn);
            flySound = 1;
        }
        Ease(*bossPlatform[0], last - Vec2(kBesideTheFirst, 0), kPlatformEase);
        Pose(0, "Pose9");
        Speak(0);
    } else if (t > 0) {
        EnablePilot(0);
    } else {
        EnablePilot(0);
        Pose(0, "Default");
        genericTimer = 0;
        state = &GOAuditoriumCutscene::State_FlyIn;
    }
}

// The mouth changes a tenth of a second apart while the voice is loud, never to the same one twice, and shuts
// at once when it is quiet.
void GOAuditoriumCutscene::DialogSpeech(const Ref<AudioSource>& voice, Animator& pilot) {
    // Updates the loudness that `mouth.Follow` reads below, so it has to come first.
    HXAudio::CheckVoiceLoudness(voice);
    const Ref<SpriteRenderer> face = pilot.object->Get<SpriteRenderer>();
    const Ref<HXDialogSprites> mouths = pilot.object->Get<HXDialogSprites>();
    if (!face || !mouths || !mouths->talkSprite1) return;
    // The pose plays to its end before the mouth moves. After that the animator is off, so this
    // test and the next no longer apply.
    if (pilot.IsEnabled() && pilot.NormalizedTime() < 1) return;
    if (pilot.IsEnabled()) {
        // The pilots share this one list. It is filled when a speaker's animator is switched off,
        // which is why a new speaker must come in with its animator on.
        talkSprites = {mouths->talkSprite1, mouths->talkSprite2, mouths->talkSprite3, mouths->talkSprite4};
        pilot.SetEnabled(false);
    }
    const int count = talkSprites.Count();
    if (count < 2) return;
    // No value means the face keeps its present sprite.
    if (const auto shown = mouth.Follow(HXAudio::voiceAmplitude, Time::deltaTime, count))
        face->sprite = talkSprites[*shown];
}

// Part `i` sets out 5 ticks after the one before. For a part that belongs at y 0, the first step
// leaps from -2400 to -1200, and 40 steps of 30 bring it home. `Min` stops it exactly there, and a
// part at home is passed over from then on, so its burst and sound come once.
void GOAuditoriumCutscene::RiseParts(Array<Ref<Object>>& parts, const Array<Vec3>& starts,
                                     Array<Vec3>& offsets) {
    for (int i = 0; i < parts.Count() && i < offsets.Count(); ++i) {
        if (genericTimer < kPartSpacing * static_cast<float>(i) || offsets[i].y >= starts[i].y) continue;
        offsets[i].y = Min(Max(kPartsJumpTo, offsets[i].y + kPartRise * HXStage::deltaTime), starts[i].y);
        if (offsets[i].y < starts[i].y) continue;
        // HoldParts has already run this tick, so the part is set here by hand; otherwise the
        // burst would appear a step below its place.
        parts[i]->SetLocalPosition(offsets[i]);
        if (WhiteBurst::IsRegistered()) WhiteBurst::Spawn(Vec2(parts[i]->Position()));
        HXAudio::PlayOneOf(sfxAssemble);
    }
}

// Each pilot gloats once: its pose starts its voice, and neither starts again however long it stays.
void GOAuditoriumCutscene::Gloat(int i) {
    if (gloated[i]) return;
    gloated[i] = true;
    Animator& pilot = *bossAnimators[i];
    pilot.SetEnabled(true);
    pilot.Play(bossPoseNames[i]);
    if (!vaAudioSource.HasIndex(i) || !vaGloat.HasIndex(i)) return;
    vaAudioSource[i]->clip = vaGloat[i];
    vaAudioSource[i]->Play();
}

// Runs once for each beast, counting `currentBeast` down to 0, with some 150 ticks and a camera
// move for each.
void GOAuditoriumCutscene::State_FlyIn() {
    if (targetPlayer) targetPlayer->groundVel = 0;
    Ease(*bossPlatform[currentBeast], Vec2(bossPlatformTarget[currentBeast]->Position()), kFlyInEase);
    genericTimer += HXStage::deltaTime;
    // Later turns still serve the earlier beasts, because a late part may not get home in one
    // turn. Part 25 sets out at tick 125 and needs about 40, so it goes on when the timer of the
    // next turn reaches 125 again.
    RiseParts(beastThreeParts, beastThreeStartOffset, beastThreePartOffset);
    if (currentBeast <= 1) RiseParts(beastTwoParts, beastTwoStartOffset, beastTwoPartOffset);
    if (currentBeast == 0) RiseParts(zidarAvaParts, zidarAvaStartOffset, zidarAvaPartOffset);
    if (genericTimer > kGloatFrom) Gloat(currentBeast);
    if (genericTimer <= kFlyInTicks) return;
    genericTimer = 0;
    if (currentBeast > 0) {
        --currentBeast;
        HXCamera::SetCameraTarget(bossPlatformTarget[currentBeast]);
        return;
    }
    for (int i = 0; i < kPlatforms; ++i) {
        // Beasts and pilots are set free because State_Assemble lifts the platforms away while the
        // pilots leap and the beasts circle.
        beasts[i]->SetParent(nullptr);
        bossAnimators[i]->object->SetParent(nullptr);
    }
    state = &GOAuditoriumCutscene::State_Assemble;
}

void GOAuditoriumCutscene::State_Assemble() {
    // The timer is exactly 0 only on entry, which State_FlyIn sees to. The voice therefore starts
    // once.
    if (genericTimer == 0) {
        genericTimer = HXStage::deltaTime;
        if (!vaAudioSource.empty()) {
            vaAudioSource.back()->clip = vaActivate;
            vaAudioSource.back()->Play();
        }
        return;
    }
    genericTimer += HXStage::deltaTime;
    const float t = genericTimer;
    const float beastOneY = beasts[1]->Position().y;
    for (int i = 0; i < kPlatforms; ++i) {
        const float from = kRiseSpacing * static_cast<float>(i);
        if (t > from) {
            const Vec3 at = bossPlatform[i]->Position();
            // The lift gathers speed: the first platform rises 10 pixels a tick at 100 and reaches
            // the limit of 20 at 200. The others follow 15 and 30 ticks later.
            const float rise = Min((t - from) * kRiseAccel * HXStage::deltaTime, kRiseTop);
            bossPlatform[i]->SetPosition(Vec3(at.x, at.y + rise, at.z));
        }
        Object& pilot = *bossAnimators[i]->object;
        // A pilot that has got in is inactive and is skipped, so its flash and sounds are not
        // repeated.
        if (!pilot.IsActiveInScene()) continue;
        bossAnimators[i]->SetEnabled(true);
        bossAnimators[i]->Play(i == 0 ? "Jump" : "Jumping");
        const Vec3 at = pilot.Position();
        // The leap rises until tick 8, where 3 - 0.375 * 8 is 0, then falls faster and faster. A
        // pilot disappears once it is down to the height of beast 1.
        pilot.SetPosition(Vec3(at.x, at.y + (kLeapUp - kLeapGravity * t) * HXStage::deltaTime, at.z));
        if (pilot.Position().y > beastOneY) continue;
        pilot.SetActive(false);
        if (GuardFlash::IsRegistered()) GuardFlash::Spawn(Vec2(pilot.Position()));
        if (i == 0) {
            HXAudio::PlaySfx(sfxMorph);
            HXAudio::PlaySfx(sfxGetIn);
        }
    }
    if (t > kSpinFrom) {
        Object& centre = *bossPlatformTarget[0];
        const Vec3 c = centre.Position();
        const float k = kTargetEase * HXStage::frameScale;
        // The camera's target drifts toward the height of beast 0, a sixtieth of the gap each
        // tick.
        centre.SetPosition(Vec3(c.x, ((k - 1) * c.y + beasts[0]->Position().y) / k, c.z));
        const float s = 1 + 0.015f * (t - kSpinFrom);
        // The turn starts at 0 on tick 60 and speeds up: at tick 160 `s` is 2.5 and the angle 340.
        const float a = s * t - kSpinFrom;
        // The circle closes as it turns, from the full distance between the first two targets at
        // tick 60 to 0.3 of it at 340.
        const float r =
            Abs(centre.Position().x - bossPlatformTarget[1]->Position().x) * (1 - 0.0025f * (t - kSpinFrom));
        // At angle 0 beast 0 is in the middle and in front, with beast 1 a radius to the left and
        // beast 2 to the right.
        const float angles[kPlatforms] = {a, a - 90, a + 90};
        for (int i = 0; i < kPlatforms; ++i) {
            Object& beast = *beasts[i];
            const Vec3 at = beast.Position();
            beast.SetPosition(
                Vec3(centre.Position().x + r * SinDeg(angles[i]), at.y, -10 * CosDeg(angles[i])));
            // Each beast starts at size 1, so nothing jumps when the turning begins. Beast 0 then
            // shrinks to 0.5 at the back, while the others swing between 0.75 and 1.25.
            const float size = (i == 0 ? 0.75f : 1.0f) + 0.25f * CosDeg(angles[i]);
            beast.SetLocalScale(size, size, beast.LocalScale().z);
        }
    }
    // Opacity reaches 1 at tick 340, just as the state ends, so State_Light starts behind a full
    // light.
    if (t > kFadeFrom) SetAlpha(*frontLight, (t - kFadeFrom) * kFadeRate);
    if (t > kAssembleTicks) {
        genericTimer = 0;
        state = &GOAuditoriumCutscene::State_Light;
    }
}

void GOAuditoriumCutscene::WakeTheSecondBoss() {
    HandOver::Wake(secondBoss);
}

// Both State_Light and SkipScene come through here. Clearing `active` also means that the scene
// can no longer be skipped.
void GOAuditoriumCutscene::ReleaseTheStage() {
    active = false;
    HXStage::eventIsActive = false;
    HXStage::currentStage->ResetRequestDisablePausing(this);
}

void GOAuditoriumCutscene::State_Light() {
    genericTimer += HXStage::deltaTime;
    const float t = genericTimer;
    if (t > kDarkenFrom) {
        // The light stays opaque and turns black over 200 ticks, from 40 to 240, so it is dark
        // before the boss wakes at 280.
        const float v = Max(0.0f, 1 - kDarkenRate * (t - kDarkenFrom));
        frontLight->color = {v, v, v, 1};
    }
    if (t > kWakeAt) {
        // The boss's activation mode serves as the mark that this has been done, so no flag is
        // needed to keep it from running each tick.
        if (secondBoss->activationMode != ALWAYS_ACTIVE) {
            ReleaseTheStage();
            WakeTheSecondBoss();
            if (const Ref<ZEV2000> machine = secondBoss.As<ZEV2000>())
                machine->genericTimer = static_cast<float>(Classic() ? kClassicWait : kWait);
            HXAudio::PlaySfx(sfxEyeOpen);
        }
        const float m = Min(1.0f, (t - kWakeAt) * kEyesRate);
        beastEyes->color = {m, m, m, 1};
    }
    if (t > kLightTicks) {
        if (!Classic()) {
            // The timer is carried over rather than cleared: State_EyeGlow ends past 490, which
            // leaves about 150 ticks in classic mode and 450 with the talk.
            genericTimer -= kTalkBack;
            if (midDialog) midDialog->SetRange(kZoneEverywhere);
        }
        state = &GOAuditoriumCutscene::State_EyeGlow;
    }
}

// Moves the hero only sideways, to the x of the scene's own object, and takes away its speed and
// tilt so that it stands still in the new pose.
void GOAuditoriumCutscene::PlacePlayerUnderTheMachine() {
    if (!targetPlayer) return;
    HXPlayer& player = *targetPlayer;
    player.position.x = object->Position().x;
    player.SetPlayerAnimation("LookUp");
    player.direction = FACING_LEFT;
    player.groundVel = 0;
    player.velocity = {};
    player.groundAngle = 0;
    player.angle = 0;
}

void GOAuditoriumCutscene::State_EyeGlow() {
    genericTimer += HXStage::deltaTime;
    if (genericTimer <= kEyeGlowTicks) return;
    genericTimer = 0;
    // The beasts are shrunk to nothing and the hero is moved while the front light is still opaque
    // and black. State_LightStop destroys them later.
    for (const Ref<Object>& beast : beasts) beast->SetLocalScale(0, 0, 0);
    state = &GOAuditoriumCutscene::State_LightStop;
    PlacePlayerUnderTheMachine();
}

// This is the checkpoint that RestartPastTheFight compares with, so a restart from here goes
// straight to the second fight.
void GOAuditoriumCutscene::SetTheCheckpoint() {
    if (!checkpoint) return;
    checkpoint->object->SetActive(true);
    checkpoint->startOfStageCheck = -1;
    checkpoint->Set_Checkpoint();
}

void GOAuditoriumCutscene::State_LightStop() {
    genericTimer += HXStage::deltaTime;
    // Light and eyes fade out together in 100 ticks, before the camera turns to the hero at 120.
    const float v = Max(0.0f, 1 - kLightStopRate * genericTimer);
    frontLight->color = {0, 0, 0, v};
    beastEyes->color = {1, 1, 1, v};
    if (genericTimer > kJumpFrom && genericTimer < kJumpTo) {
        // Jumping the timer to 250 takes it out of this window, so the branch runs once. Some 150
        // ticks then remain until the hero is let go.
        genericTimer = kJumpTo;
        if (targetPlayer) HXCamera::SetCameraTarget(targetPlayer->object);
        if (!Classic() && endDialog) endDialog->SetRange(kZoneEverywhere);
    }
    if (genericTimer <= kLightStopTicks) return;
    genericTimer = 0;
    if (targetPlayer) targetPlayer->Release();
    SetTheCheckpoint();
    state = &GOAuditoriumCutscene::State_Done;
    Destroy(frontLight->object);
    for (const Ref<Object>& beast : beasts) Destroy(beast);
    for (const Ref<Object>& platform : bossPlatform) Destroy(platform);
}

void GOAuditoriumCutscene::CloseTheDialogue() {
    for (const Ref<PlayerDialogZone>& zone : {introDialog, midDialog, endDialog}) {
        if (zone && zone->dialogBox) zone->dialogBox->Close();
    }
}

bool GOAuditoriumCutscene::SkipScene() {
    // Refuses before the hero is held and after the boss has been woken. ReleaseTheStage clears
    // the flag, so a second call does nothing either.
    if (!active) return false;
    ReleaseTheStage();
    WakeTheSecondBoss();
    genericTimer = 0;
    for (const Ref<Object>& beast : beasts) Destroy(beast);
    for (int i = 0; i < bossPlatform.Count(); ++i) {
        // A pilot may already have been freed from its platform and would then outlive it, so it
        // is hidden separately.
        if (bossAnimators.HasIndex(i)) bossAnimators[i]->object->SetActive(false);
        Destroy(bossPlatform[i]);
    }
    for (const Ref<AudioSource>& voice : vaAudioSource) {
        voice->Stop();
        // With a clip left in place, the end of a later pause would start the voice again.
        voice->clip = {};
    }
    CloseTheDialogue();
    PlacePlayerUnderTheMachine();
    if (targetPlayer) {
        targetPlayer->Hold(HXPlayer::HoldFor::Roll);
        HXCamera::SetCameraTarget(targetPlayer->object);
    } else {
        HXCamera::SetCameraTarget("Player 1");
    }
    // Sets the lights as the full scene would have left them behind the dark: hall lit, front
    // light opaque black, eyes gone.
    SetAlpha(*backLight, 1);
    frontLight->color = {0, 0, 0, 1};
    beastEyes->color = {1, 1, 1, 0};
    state = &GOAuditoriumCutscene::State_Transition;
    return true;
}

void GOAuditoriumCutscene::State_Transition() {
    genericTimer += HXStage::deltaTime;
    // The black clears within 30 ticks, but the hero stays held until 280.
    frontLight->color = {0, 0, 0, Max(0.0f, 1 - genericTimer / kSkipFade)};
    if (genericTimer < kSkipTicks) return;
    HXStage::eventIsActive = false;
    if (targetPlayer) targetPlayer->Release();
    state = &GOAuditoriumCutscene::State_Done;
    SetTheCheckpoint();
    // SkipScene has already destroyed beasts and platforms, so the front light is all that is left
    // to remove here.
    Destroy(frontLight->object);
}

}  // namespace headlong
