/*
 * Runs the crowd from one number, `crowdExcitementLevel`, which sets how fast the flash timers
 * fill and how loud the roar aims to be. Each unpaused tick advances the timers by it, shrinks the
 * flashes, raises it from the hero's state and travel, then calms and clamps it before the volume
 * follows. The announcer works beside this: a knock-out queues a line in the dialog box, and the
 * late tick picks the height of an open box.
 */
#include "game/arena/arena_camera_flash.hpp"

#include <cmath>

#include "engine/audio/audio_clip.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/content/description.hpp"
#include "engine/math/random.hpp"
#include "engine/math/scalar.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/scene/world.hpp"
#include "game/hud/stage/hx_hud_master.hpp"
#include "game/player/hx_player.hpp"
#include "game/runtime/audio/audio_check.hpp"
#include "game/runtime/camera/hx_camera.hpp"
#include "game/runtime/hx_stage.hpp"
#include "game/save/hx_save_manager.hpp"
#include "game/story/dialog_records.hpp"
#include "game/story/player_dialog.hpp"

namespace headlong {
namespace {

// Timer 0 restarts at -60 and so needs 180 to pop again: 18 ticks at the least excitement of 10,
// but a single tick at the most, 300.
constexpr float kFlashAt = 120;      ///< A timer pops a flash when it gets here.
constexpr float kTimerStagger = 30;  ///< Timer i starts again at 30 i - 60.
constexpr float kTimerRestart = -60;
constexpr float kFlashWidth = 1200;   ///< Flashes pop across this much of a row, from its left.
constexpr float kFlashShrink = 0.2f;  ///< Of its scale, each tick.
constexpr float kDistanceLookTicks = 30;
constexpr float kExcitementPerPixel = 0.05f;
constexpr float kWinExcitement = 200;
constexpr float kRecoveringExcitement = 100;
constexpr float kKnockedOutExcitement = 70;
constexpr float kHurtExcitement = 40;
constexpr float kCalming = 0.4f;  ///< Each tick.
// Excitement 10 aims at 10 / 128 + 0.34375 = 0.42; from 84 upwards the target is 1 or more, and
// `SetVolume` stops at 1.
constexpr float kVolumePerExcitement = 1.0f / 128;
constexpr float kQuietestVolume = 0.34375f;
constexpr float kVolumeStep = 1.0f / 128;  ///< Each tick, towards the target.
constexpr float kFadeSpan = 400;           ///< Of the view's height, over which the crowd fades in.
/// From its place under the gauges down to the ground under the ring's floor, above the boss bars.
constexpr float kStripDrop = 174;

Ref<HXPlayer> StagePlayerOne() {
    return HXStage::currentStage->GetPlayerInstance_HXPlayer();
}

}  // namespace

DESCRIBE_CLASS(ArenaCameraFlash, Component) {
    FIELDS(layerReference, offset, height, pfFlash, dialogBox, dialogSystem, voicePlayerKO, voiceBossKO);
    FIELDS(voiceIdle, voicePerfectRun, sfxCrowd, soundHeight);
}

void ArenaCameraFlash::CheckContent(const Node& where) const {
    if (layerReference.Count() == 0)
        where.ReportAt("layerReference", "a crowd needs a row of stands for its flashes");
    if (offset.Count() != layerReference.Count() || height.Count() != layerReference.Count()) {
        where.ReportAt("offset", "`layerReference`, `offset` and `height` need one entry for each row");
    }
    if (!pfFlash) where.ReportAt("pfFlash", "a crowd needs the template of a flash");
    if (dialogSystem) {
        // `AnnouncerUpdate` picks from these for conversation 0, so each number has to be a line
        // there.
        for (const int line : voicePlayerKO) {
            if (dialogSystem->cutscenes.Count() == 0 ||
                !dialogSystem->cutscenes[0].dialogLines.HasIndex(line)) {
                where.ReportAt("voicePlayerKO", "a knock-out line is not a line of the first conversation");
            }
        }
    }
}

void ArenaCameraFlash::Begin() {
    if (sfxCrowd) {
        audioChannel = AudioCheck::CreateSource("Crowd", object);
        audioChannel->clip = sfxCrowd;
        audioChannel->loop = true;
        audioChannel->volume = 0;
        audioChannel->Seek(Random::Float(0, sfxCrowd->Length()));
        audioChannel->Play();
    }
    for (int timer = 0; timer < flashTimer.Count(); ++timer)
        flashTimer[timer] = kTimerStagger * static_cast<float>(timer);
}

void ArenaCameraFlash::Tick() {
    if (HXStage::IsPaused()) return;
    if (HXSaveManager::gameMode != HXGameMode::CLASSIC && dialogBox && dialogSystem) AnnouncerUpdate();
    PopFlashes();
    ShrinkFlashes();
    FollowTheHero();
    // Comes after the hero's step, so a floor of 100 leaves 99.6 here and is lifted to 100 again
    // next tick. The lower bound of 10 keeps the timers moving.
    crowdExcitementLevel =
        Clamp(crowdExcitementLevel - kCalming * HXStage::deltaTime, kLeastExcitement, kMostExcitement);
    if (audioChannel) SetVolume();
}

// After the box's own step, which opens it in its place.
void ArenaCameraFlash::LateTick() {
    if (dialogBox && !HXStage::IsPaused()) KeepTheStripClear();
}

void ArenaCameraFlash::PopFlashes() {
    for (int timer = 0; timer < flashTimer.Count(); ++timer) {
        flashTimer[timer] += crowdExcitementLevel * HXStage::deltaTime;
        if (flashTimer[timer] < kFlashAt) continue;
        flashTimer[timer] = kTimerStagger * static_cast<float>(timer) + kTimerRestart;
        // The slots form a ring. If the next one still holds a flash, this pop is skipped, but the
        // timer has restarted and the ring moves on, so at most 64 flashes stand at once.
        if (!flashes[currentFlash] && pfFlash && layerReference.Count() > 0) {
            const int row = Random::Int(0, layerReference.Count());
            const Ref<Object> flash = Instantiate(pfFlash);
            flash->SetLayer(layerReference[row]->Layer());
            const float x = Random::Float(0, kFlashWidth);
            const float y = offset[row] + Random::Float(-height[row], height[row]);
            flash->SetPosition(x, y, 0);
            flashes[currentFlash] = flash;
        }
        currentFlash = (currentFlash + 1) % kFlashSlots;
    }
}

void ArenaCameraFlash::ShrinkFlashes() {
    for (Ref<Object>& flash : flashes) {
        if (!flash) continue;
        const Vec3 size = flash->LocalScale();
        // The x scale decides the end; a flash of scale 1 lasts about five ticks. y loses the same
        // amount, not the same share.
        const float shrunk = size.x - kFlashShrink * HXStage::deltaTime;
        if (shrunk <= 0) {
            Destroy(flash);
            flash = nullptr;
            continue;
        }
        flash->SetLocalScale({shrunk, size.y - kFlashShrink * HXStage::deltaTime, 1});
    }
}

void ArenaCameraFlash::FollowTheHero() {
    const Ref<HXPlayer> hero = StagePlayerOne();
    if (!hero) return;
    const HXStage& stage = *HXStage::currentStage;
    // While the clock reads zero the last look follows the hero, so his starting place adds no
    // excitement. Testing zero first also keeps a clock that has not started from passing for the
    // win.
    if (stage.minutes == 0 && stage.seconds == 0 && stage.milliSeconds == 0) {
        previousDistance = hero->position.x;
    } else if (!HXStage::timeEnabled && !victory) {
        crowdExcitementLevel = Max(crowdExcitementLevel, kWinExcitement);
        victory = true;
    }
    distanceCheckTimer += HXStage::deltaTime;
    if (distanceCheckTimer > kDistanceLookTicks) {
        distanceCheckTimer = 0;
        // 600 pixels between two looks add 30.
        crowdExcitementLevel += kExcitementPerPixel * std::fabs(hero->position.x - previousDistance);
        previousDistance = hero->position.x;
    }
    float floor = 0;
    if (hero->koStatus == HXPlayerKOStatus::RECOVERING) {
        floor = kRecoveringExcitement;
    } else if (hero->IsKOd(false)) {
        floor = kKnockedOutExcitement;
    } else if (hero->state == &HXPlayer::State_Hurt) {
        floor = kHurtExcitement;
    }
    // Floors do not add up: a hit stun during a knock-out leaves 70, not 110, and excitement
    // already above the floor stays.
    if (hero->hitStun > 0) floor = Max(floor, kHurtExcitement);
    crowdExcitementLevel = Max(crowdExcitementLevel, floor);
}

void ArenaCameraFlash::SetVolume() {
    const float target = crowdExcitementLevel * kVolumePerExcitement + kQuietestVolume;
    if (crowdVolume < target) {
        // The cap matters when the target lies beyond 1: at excitement 200 it is 1.9, and the
        // volume holds at 1 until the crowd calms below 84.
        crowdVolume = Min(Min(crowdVolume + kVolumeStep * HXStage::deltaTime, target), 1.0f);
    } else {
        crowdVolume = Max(crowdVolume - kVolumeStep * HXStage::deltaTime, target);
    }
    const float top = HXCamera::stageCamera ? HXCamera::stageCamera->top : 0;
    // With `soundHeight` at 2400, a view top at -2000 or higher gives the full volume, -2200 half
    // and -2400 none. The fade stays out of `crowdVolume`, so it acts at once and leaves the slow
    // swell alone.
    audioChannel->volume =
        crowdVolume * Clamp((top + soundHeight) / kFadeSpan, 0.0f, 1.0f) * HXSaveManager::volumeSfx;
}

void ArenaCameraFlash::AnnouncerUpdate() {
    const Ref<HXPlayer> hero = StagePlayerOne();
    if (!hero) return;
    // The flag makes one knock-out one call: it is set on the first tick and cleared once the hero
    // is no longer knocked out.
    if (!hero->IsKOd()) {
        flagPlayerKO = false;
        return;
    }
    if (flagPlayerKO || voicePlayerKO.Count() == 0) return;
    flagPlayerKO = true;
    Dialog(0, voicePlayerKO[Random::Int(0, voicePlayerKO.Count())]);
}

// The announcer's strip runs under the gauges; while the hero or a foe is behind it there, it drops to the
// ground under the ring's floor, unless that hides more.
void ArenaCameraFlash::KeepTheStripClear() {
    const Ref<HXHudMaster> hud = HXHudMaster::OfScene();
    const Ref<SpriteRenderer> panel = dialogBox->background;
    if (!hud || !panel || !dialogBox->IsOpen()) return;
    const Vec3 box = dialogBox->object->LocalPosition();
    // Both places are worked out from `OpenY`, not from where the strip is now, so having dropped
    // does not sway the next tick's choice.
    const Vec2 high = Vec2(panel->object->LocalPosition()) + Vec2(box.x, dialogBox->OpenY());
    const Vec2 low = high - Vec2(0, kStripDrop);
    const int hiddenHigh = hud->Covers(Rect::Around(high, panel->size));
    // Hiding 2 above and 1 below drops the strip; 1 and 1 leaves it up.
    const bool drops = hiddenHigh > 0 && hud->Covers(Rect::Around(low, panel->size)) < hiddenHigh;
    dialogBox->object->SetLocalPosition(box.x, dialogBox->OpenY() - (drops ? kStripDrop : 0), box.z);
}

void ArenaCameraFlash::Dialog(int scene, int line) {
    ShowLine(*dialogBox, dialogSystem->Line(scene, line), DialogDelivery::Queue);
}

}  // namespace headlong
