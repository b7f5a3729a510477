/*
 * Drives a gun through hiding, rising, resting, charging and firing, with the animation clips
 * setting the pace of the last two. The states never fire a beam themselves: the fire clip calls
 * ShootLaser, so one play of the clip is one shot. From charge to the end of the volley the gun is
 * kept always active, and longer if its sound is still playing, which Tick watches for. Begin
 * picks hiding or resting by whether startOffset is zero.
 */
#include "game/stage_objects/as/as_cannon.hpp"

#include "engine/animation/animator.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/content/description.hpp"
#include "engine/math/random.hpp"
#include "game/hud/notices/warning.hpp"
#include "game/items/projectiles/as_cannon_laser.hpp"
#include "game/kit/enemy_kit.hpp"
#include "game/player/hx_player.hpp"
#include "game/runtime/audio/audio_check.hpp"
#include "game/runtime/audio/hx_audio.hpp"
#include "game/runtime/camera/hx_camera.hpp"
#include "game/runtime/camera/shooter_view.hpp"
#include "game/runtime/hx_common.hpp"
#include "game/runtime/hx_stage.hpp"
#include "game/save/hx_save_manager.hpp"

namespace headlong {
namespace {

constexpr Vec2 kWarningBox{64, 64};
constexpr float kWarningTicks = 30;
constexpr float kShotShake = 10;  ///< Ticks of camera shake from a full-size shot.
constexpr float kLeastPitch = 0.9f;
constexpr float kMostPitch = 1.1f;

// Takes half sizes and leaves out the edges, so a half size of 0 on either axis contains nothing.
bool Inside(Vec2 at, Vec2 centre, Vec2 half) {
    return centre.x - half.x < at.x && at.x < centre.x + half.x && centre.y - half.y < at.y &&
           at.y < centre.y + half.y;
}

}  // namespace

DESCRIBE_CLASS(ASCannon, HXBaseObject) {
    FIELDS(startOffset, detectRange, startAngle, accel, delay, numberOfShots, laserSpawnLocation, sfxRise,
           sfxCannon, audioStopExtraRangeX, audioStopExtraRangeY, tiny);
    // Lets the fire clip reach ShootLaser by name; the name has to match the one in the clip.
    EVENTS(ShootLaser);
}

void ASCannon::Begin() {
    audioChannel = AudioCheck::CreateSource("ASCannonAudioSource", object);
    audioChannel->clip = sfxCannon;
    audioChannel->playOnEnable = false;
    audioChannel->volume = HXSaveManager::volumeSfx;
    waitingForAudioToStop = false;
    animator = object->Get<Animator>();
    angle = object->Angle();
    if (startOffset != Vec2(0)) {
        // The placed angle and position become the goal of the rise, and the gun itself is moved
        // to its hiding place before the first tick.
        targetAngle = angle;
        angle = startAngle;
        const Vec3 placed = object->Position();
        start = Vec2(placed);
        position = start + startOffset;
        object->SetPosition({position.x, position.y, placed.z});
        state = &ASCannon::State_Hide;
    } else {
        state = &ASCannon::State_Default;
    }
    StageObject::Begin();
}

void ASCannon::Tick() {
    audioChannel->volume = HXSaveManager::volumeSfx;
    if (waitingForAudioToStop && !audioChannel->IsPlaying()) {
        // A new volley may have begun while the old sound rang on. It needs the gun active, so the
        // range is left alone then and State_Fire settles it later.
        if (state != &ASCannon::State_Charge && state != &ASCannon::State_Fire) activationMode = XY_RANGE;
        waitingForAudioToStop = false;
    }
    if (HXStage::objectsRegistered) state.Run(*this);
}

void ASCannon::State_Hide() {
    animator->Play("AS_shipcannon_appear");
    // Freezes the clip for as long as it hides and rises; State_Appear lets it run again.
    animator->speed = 0;
    angle = startAngle;
    for (const HXPlayer& player : HXPlayer::Active()) {
        if (!Inside(player.position, start, detectRange)) continue;
        state = &ASCannon::State_Appear;
        HXAudio::PlaySfx(sfxRise);
    }
}

void ASCannon::State_Appear() {
    currentPos = Clamp(currentPos + accel * HXStage::deltaTime, 0.0f, 1.0f);
    // Blends from the hiding place to start: at currentPos 0.25 a quarter of the way is done. With
    // accel at 0.05 the slide takes about 20 ticks.
    position = (start + startOffset) * (1 - currentPos) + start * currentPos;
    if (currentPos < 1) return;
    const float turn = kTurnSpeed * HXStage::deltaTime;
    // Angles are compared as plain numbers, with no wrap at 360: from 350 to 10 it swings down
    // through 340 degrees. Min and Max land exactly on targetAngle, which lets the last branch be
    // reached, one tick after the turn ends.
    if (angle < targetAngle) {
        angle = Min(angle + turn, targetAngle);
    } else if (angle > targetAngle) {
        angle = Max(angle - turn, targetAngle);
    } else {
        state = &ASCannon::State_Default;
        // Without this the charge clip would stand still and State_Charge would wait for its end
        // forever.
        animator->speed = 1;
    }
}

void ASCannon::State_Default() {
    shootTimer += HXStage::deltaTime;
    // The timer has to exceed the delay, so even a delay of 0 rests for a tick. The warning below
    // is shown once per volley, not once per beam.
    if (shootTimer <= delay) return;
    shootTimer = 0;
    state = &ASCannon::State_Charge;
    animator->Play("AS_shipcannon_charge");
    activationMode = ALWAYS_ACTIVE;
    Warn();
}

void ASCannon::State_Charge() {
    // The clip's name is tested too, so that the end of some other clip is not taken for the end
    // of the charge.
    if (!animator->IsPlaying("AS_shipcannon_charge") || !animator->Finished()) return;
    state = &ASCannon::State_Fire;
    animator->Play("AS_shipcannon_fire");
}

void ASCannon::State_Fire() {
    if (!animator->IsPlaying("AS_shipcannon_fire") || !animator->Finished()) return;
    // The first play came from State_Charge, so 3 shots mean two replays here. A count of 0 or
    // less still plays the clip once.
    if (shotsFired < numberOfShots - 1) {
        animator->Play("AS_shipcannon_fire", 0);
        ++shotsFired;
        return;
    }
    shotsFired = 0;
    state = &ASCannon::State_Default;
    animator->Play("AS_shipcannon");
    // Going back to the range at once could put the gun to sleep in the middle of its sound.
    if (audioChannel->IsPlaying()) {
        waitingForAudioToStop = true;
    } else {
        activationMode = XY_RANGE;
    }
}

void ASCannon::Warn() {
    const Ref<Warning> warning = AttackWarning{.parent = object,
                                               .size = kWarningBox,
                                               .ticks = kWarningTicks,
                                               .left = true,
                                               .top = true,
                                               .bottom = true}
                                     .Show();
    if (warning) warning->parentOffset = HXCommon::CleanDirection(angle) * kWarningReach;
}

void ASCannon::ShootLaser() {
    if (tiny && !shooterView.Shows(position)) return;
    const Ref<ASCannonLaser> beam = ASCannonLaser::Fire(
        {.at = Vec2(laserSpawnLocation->Position()), .angle = angle, .faction = "ASCannon", .tiny = tiny});
    // No beam, no shake and no sound.
    if (!beam) return;
    if (!tiny) HXCamera::Shake(kShotShake);
    if (IsHeard()) PlayShot();
}

bool ASCannon::IsHeard() const {
    const Ref<HXCamera>& camera = HXCamera::stageCamera;
    if (!camera) return true;
    // The margin is added outside each camera edge: an activation range of 100 and an extra of 160
    // let a shot be heard up to 260 pixels off screen. Without a camera each shot is heard.
    const float reachX = activationRange.x + audioStopExtraRangeX;
    const float reachY = activationRange.y + audioStopExtraRangeY;
    return camera->left - reachX <= position.x && position.x <= camera->right + reachX &&
           camera->bottom - reachY <= position.y && position.y <= camera->top + reachY;
}

void ASCannon::PlayShot() {
    audioChannel->pitch = Random::Float(kLeastPitch, kMostPitch);
    if (tiny) audioChannel->volume = HXSaveManager::volumeSfx;
    audioChannel->clip = sfxCannon;
    audioChannel->Play();
}

}  // namespace headlong
