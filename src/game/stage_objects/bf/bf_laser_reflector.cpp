/*
 * Sends bolts down one straight path on a beat and hurts the heroes they touch. Tick advances one
 * timer, and Fire only marks the next slot as growing; MoveBolt then carries that slot through
 * growing, sliding and shrinking back to idle, checking collisions once the bolt is placed. Begin
 * builds the slots as parallel arrays, so index i means the same bolt in each of them, and firing
 * reuses them in turn instead of creating objects.
 */
#include "game/stage_objects/bf/bf_laser_reflector.hpp"
#include "game/player/pending_hurt.hpp"

#include "engine/audio/audio_source.hpp"
#include "engine/content/description.hpp"
#include "engine/content/node.hpp"
#include "engine/math/random.hpp"
#include "engine/math/scalar.hpp"
#include "engine/scene/world.hpp"
#include "game/hud/notices/warning.hpp"
#include "game/items/effects/hit_sparks.hpp"
#include "game/kit/enemy_kit.hpp"
#include "game/player/hx_player.hpp"
#include "game/runtime/audio/audio_check.hpp"
#include "game/runtime/camera/hx_camera.hpp"
#include "game/runtime/collision/hx_collision.hpp"
#include "game/runtime/damage/boss_weakpoint.hpp"
#include "game/runtime/hx_common.hpp"
#include "game/runtime/hx_stage.hpp"
#include "game/save/settings.hpp"

namespace headlong {
namespace {

const Vec2 kParked{-100, 100};        ///< Where an idle bolt waits, out of every stage.
constexpr float kVolumeStep = 0.05f;  ///< Of the effects volume per tick, toward the target.
constexpr float kBoltPixels = 2;      ///< Of a bolt's length per unit of its y scale.

}  // namespace

DESCRIBE_CLASS(BFLaserReflector, HXBaseObject) {
    FIELDS(fireSpeed, fireOffset, laserSpeed, laserLength, laserDistance, camCheck, camCheckOffsetX,
           camCheckOffsetY, maxLasers, pfLaser, pfLaserTop, sfxBeam, range);
}

void BFLaserReflector::CheckContent(const Node& where) const {
    StageObject::CheckContent(where);
    if (maxLasers < 1) where.ReportAt("maxLasers", "an emitter needs one bolt at least to fire");
    if (fireSpeed <= 0) where.ReportAt("fireSpeed", "ticks between shots: above 0");
    if (laserSpeed <= 0) where.ReportAt("laserSpeed", "a bolt of speed 0 or less never reaches its end");
    // Keeps the full y scale in MoveBolt at 1 or more, the scale a parked bolt starts from.
    if (laserLength < kBoltPixels)
        where.ReportAt("laserLength", "a bolt is two pixels long at least, as its sprite is");
    // Otherwise the farthest foot position in SLIDING would be negative, behind the emitter.
    if (laserDistance < laserLength)
        where.ReportAt("laserDistance", "the path is as long as a bolt at least");
    if (!pfLaser) where.ReportAt("pfLaser", "the emitter needs a bolt to fire");
    if (!pfLaserTop) where.ReportAt("pfLaserTop", "the emitter needs a cap for its bolts' ends");
    if (range <= 0) where.ReportAt("range", "the beam's sound fades over a `range` above 0");
}

// The offset is a head start on the first beat: with fireSpeed 120 and fireOffset 30, the first
// shot comes after 90 counted ticks.
void BFLaserReflector::Begin() {
    laserTimer = fireOffset;
    lasers.clear();
    laserBottom.clear();
    laserTop.clear();
    d.clear();
    laserState.clear();
    // A missing prefab still pushes a null, which keeps the arrays aligned; Park comes last
    // because it indexes all three object arrays.
    for (int i = 0; i < maxLasers; ++i) {
        lasers.push_back(pfLaser ? HXStage::InstantiateHXBaseObject(pfLaser, {.parent = object}) : nullptr);
        laserBottom.push_back(pfLaserTop ? Instantiate(pfLaserTop, {.parent = object}) : nullptr);
        laserTop.push_back(pfLaserTop ? Instantiate(pfLaserTop, {.parent = object}) : nullptr);
        d.push_back(0);
        laserState.push_back(IDLE);
        Park(i);
    }
    if (sfxBeam) {
        audioChannel = AudioCheck::CreateSource("ReflectorAudioSource", object);
        audioChannel->clip = sfxBeam;
        audioChannel->loop = false;
        audioChannel->volume = 0;
    }
    StageObject::Begin();
}

void BFLaserReflector::Tick() {
    if (!HXStage::objectsRegistered) return;
    if (sfxBeam && audioChannel) FadeSound();
    // Taken afresh each tick, so bolts already in flight shift along with the emitter if it moves.
    start = position;
    // Only the beat pauses here; bolts already fired keep moving below.
    if (BeatCounts()) laserTimer += HXStage::deltaTime;
    // The flag holds this to one sign per shot, until Fire clears it.
    if (laserTimer >= fireSpeed - kWarningLead && !warned) {
        warned = true;
        const Ref<Warning> sign =
            AttackWarning{.parent = object, .size = Vec2(kWarningBox), .ticks = kWarningTicks}.Show();
        if (sign) {
            sign->parentOffset = {};
            sign->alwaysShowWhenSnapped = true;
        }
    }
    // Firing before the bolts move lets a new bolt start growing in the same tick.
    if (laserTimer >= fireSpeed) Fire();
    for (int i = 0; i < maxLasers; ++i) MoveBolt(i);
}

// Full within half the range of the view, silent from half again beyond the range.
void BFLaserReflector::FadeSound() {
    const Ref<HXCamera> camera = HXCamera::stageCamera;
    if (camera) {
        const Rect view = camera->View();
        const float half = range / 2;
        // With a range of 200, an emitter 100 pixels outside the view is still at full volume, at
        // 200 it is at half, and at 300 it is silent.
        const float beyond =
            Max(Max(view.min.x - position.x - half, position.x - view.max.x - half),
                Max(Max(view.min.y - position.y - half, position.y - view.max.y - half), 0.0f));
        targetVolume = Max(1 - beyond / range, 0.0f) * Settings::volumeSfx;
    }
    // The step scales with the volume setting, so a fade from silence to full takes 20 ticks at
    // normal speed whether the setting is high or low.
    audioChannel->volume = MoveTowards(audioChannel->volume, targetVolume,
                                       Settings::volumeSfx * kVolumeStep * HXStage::deltaTime);
}

bool BFLaserReflector::BeatCounts() const {
    return !camCheck || OnScreen(camCheckOffsetY, -camCheckOffsetY, camCheckOffsetX, -camCheckOffsetX);
}

void BFLaserReflector::Fire() {
    // Subtracting keeps the overshoot, so the rhythm doesn't drift: a timer of 60.5 with fireSpeed
    // 60 carries 0.5 into the next beat.
    laserTimer -= fireSpeed;
    warned = false;
    // A slot still busy starts again from the length it has.
    laserState[currentLaser] = GROWING;
    // Slots are used in a ring, 0, 1, 2, 0 for three bolts; the modulo needs maxLasers to be at
    // least 1.
    currentLaser = (currentLaser + 1) % maxLasers;
    if (sfxBeam && audioChannel) audioChannel->PlayOneShot(sfxBeam);
}

Vec2 BFLaserReflector::Along(float distance) const {
    return start + Direction(angle) * distance;
}

float BFLaserReflector::BoltLength(int i) const {
    return lasers[i] ? kBoltPixels * lasers[i]->object->LocalScale().y : 0;
}

void BFLaserReflector::Park(int i) {
    if (lasers[i]) {
        lasers[i]->object->SetPosition(kParked);
        // The next shot grows from whatever scale is left here, so it has to go back to 1, a bolt
        // of two pixels.
        lasers[i]->object->SetLocalScale(Vec3(1));
    }
    if (laserBottom[i]) laserBottom[i]->SetPosition(kParked);
    if (laserTop[i]) laserTop[i]->SetPosition(kParked);
}

void BFLaserReflector::PlaceBolt(int i, Vec2 foot, Vec2 tip) {
    if (lasers[i]) {
        lasers[i]->object->SetPosition(foot);
        // The bolt's length lies along its own y axis, hence the quarter turn back from the path's
        // angle. The cap at the foot is turned the opposite way to the one at the tip.
        lasers[i]->object->SetAngle(angle - 90);
    }
    if (laserBottom[i]) {
        laserBottom[i]->SetPosition(foot);
        laserBottom[i]->SetAngle(angle + 90);
    }
    if (laserTop[i]) {
        laserTop[i]->SetPosition(tip);
        laserTop[i]->SetAngle(angle - 90);
    }
}

void BFLaserReflector::MoveBolt(int i) {
    const float dt = HXStage::deltaTime;
    const Ref<Object> bolt = lasers[i] ? lasers[i]->object : nullptr;
    const auto setLength = [&](float yScale) {
        if (bolt) bolt->SetLocalScale(bolt->LocalScale().x, yScale);
    };
    const float yScale = bolt ? bolt->LocalScale().y : 1;
    switch (laserState[i]) {
        // Returning here skips the collision check, so an idle bolt can't hurt.
        case IDLE: return Park(i);
        case GROWING: {
            const float full = laserLength / kBoltPixels;
            // Half the speed, as one unit of scale is two pixels: at laserSpeed 8 the scale gains
            // 4 a tick and the tip advances 8 pixels, the same pace as the slide that follows.
            const float grown = Min(yScale + laserSpeed * 0.5f * dt, full);
            setLength(grown);
            PlaceBolt(i, start, Along(kBoltPixels * grown));
            if (grown >= full) {
                d[i] = 0;
                laserState[i] = SLIDING;
            }
            break;
        }
        case SLIDING: {
            // The foot stops one bolt's length short of the end: with a distance of 300 and a
            // length of 64 it halts at 236, with the tip at 300.
            const float farthest = laserDistance - laserLength;
            d[i] = Min(d[i] + laserSpeed * dt, farthest);
            PlaceBolt(i, Along(d[i]), Along(d[i] + laserLength));
            if (d[i] >= farthest) laserState[i] = SHRINKING;
            break;
        }
        case SHRINKING: {
            // The tip now stays at the end of the path while the foot catches up, until two pixels
            // are left; the following tick parks the bolt.
            const float shrunk = Max(yScale - laserSpeed * 0.5f * dt, 1.0f);
            setLength(shrunk);
            PlaceBolt(i, Along(laserDistance - kBoltPixels * shrunk), Along(laserDistance));
            if (shrunk <= 1) laserState[i] = IDLE;
            break;
        }
    }
    CollisionCheck(i);
}

void BFLaserReflector::CollisionCheck(int i) {
    if (!lasers[i] || !HXPlayer::IsRegistered()) return;
    BossWeakpoint& bolt = *lasers[i];
    // The hit box follows the visible length, so a bolt still growing or shrinking reaches no
    // further than it is drawn.
    bolt.hbBlock.top = BoltLength(i);
    const Vec2 foot(bolt.object->Position());
    const BoxPose pose{.position = foot, .angle = angle - 90, .useRotation = true};
    float sin = 0;
    float cos = 0;
    HXCommon::GetCleanSinCos(angle * kDegToRad, sin, cos);
    const HXHitBox& box = bolt.hbBlock;
    // The centre serves only to place the sparks. For a box centred 32 up its own y, angle 0 puts
    // it 32 to the right of the foot, and angle 90 puts it 32 above.
    const Vec2 local{(box.left + box.right) / 2, (box.top + box.bottom) / 2};
    // The box stands along the bolt's own y, which the emitter's angle turns to its path.
    const Vec2 centre = foot + Vec2(local.y * cos + local.x * sin, local.y * sin - local.x * cos);
    for (HXPlayer& player : HXPlayer::Active()) {
        // An invincible hero is passed over entirely, sparks included.
        if (player.invincibilityTime > 0) continue;
        if (!HXCollision::CheckOOBB(pose, box, BoxPose::Of(player), player.hbTouch)) continue;
        PendingHurt{.damage = 1}.On(player, HurtSource::Beam(*this, pose, box));
        if (player.guardTime <= kGuardedSparks) {
            const Vec2 scatter(Random::Float(-kSparkScatter, kSparkScatter),
                               Random::Float(-kSparkScatter, kSparkScatter));
            // Sparks appear about midway between the hero and the middle of the bolt, not at the
            // exact point of contact.
            HitSpark::Spawn((player.position + centre) * 0.5f + scatter);
        }
    }
}

}  // namespace headlong
