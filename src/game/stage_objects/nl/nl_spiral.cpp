/*
 * Runs a coiled bridge that unrolls when pushed or struck and rolls up again after a pause.
 * Everything hangs on `unWrapProgress`, 0 for coiled and 1 for flat: State_Idle turns it into
 * segment angles, then into colliders and the hit box. Hits, heroes and mechs don't move it
 * themselves; they change `unravelSpeed`, which Unroll applies at the end of the tick, so the new
 * shape shows on the next one. `BFFMode` decides whether heroes or mechs are met.
 */
#include "game/stage_objects/nl/nl_spiral.hpp"

#include <cmath>

#include "engine/content/description.hpp"
#include "engine/content/node.hpp"
#include "engine/physics/collider.hpp"
#include "engine/scene/world.hpp"
#include "game/items/effects/small_shockwave.hpp"
#include "game/player/hx_player.hpp"
#include "game/player/mech/mech_contacts.hpp"
#include "game/player/mech/player_zev2000.hpp"
#include "game/runtime/audio/hx_audio.hpp"
#include "game/runtime/collision/hx_collision.hpp"
#include "game/runtime/hx_resources.hpp"
#include "game/runtime/hx_stage.hpp"

namespace headlong {
namespace {

constexpr float kCurled = 2;           ///< Degrees above which a segment is part of the coil.
constexpr float kReach = 22;           ///< Pixels beyond the coil to each side where it can be met.
constexpr float kHeightShare = 0.95f;  ///< Of the coil's height, that can be met.
constexpr float kPushPerTick = 0.4f;   ///< Of unrolling speed, for each tick that a hero pushes.
constexpr float kOpenEnough = 0.95f;   ///< Of its progress, beyond which pushing does no more.
constexpr float kBouncesBelow = 0.1f;  ///< Of its progress: a hero who pushes a tight coil is bounced.
constexpr Vec2 kBounce{6, 6};
constexpr float kFlingsAbove = 0.1f;      ///< Of its progress, while it rolls up.
constexpr float kMechMeetsAbove = 0.05f;  ///< Of its progress.
constexpr float kMechPush = 0.1f;         ///< Of the mech's speed, as unrolling speed.
constexpr float kWaveHit = 0.5f;          ///< Of unrolling speed, from a mech's landing wave.
constexpr float kPause = 0.5f;            ///< Seconds open before it rolls up.
constexpr float kStill = 0.1f;            ///< Unrolling speeds below this stop.
constexpr float kHitInvincibility = 30;
constexpr float kBarHold = 10;  ///< Ticks before a flung hero can take a bar again.

// The spirals change to the mech's mode as it is boarded.
const bool kMeetsMech = [] {
    // The constant's initialiser registers the callback during static initialisation. It changes
    // the spirals that are active at the moment of boarding.
    MechContacts::All().boarding.push_back([](PlayerZEV2000&) {
        if (!HXStage::ConfirmClassWithPoolTypeID(typeid(NLSpiral), NLSpiral::classID)) return;
        for (NLSpiral& spiral : NLSpiral::Active()) spiral.SwapToBFF();
    });
    return true;
}();

}  // namespace

DESCRIBE_CLASS(NLSpiral, HXBaseEnemy) {
    FIELDS(playerCanPush, numSegments, step, multiplier, segmentLength, unWrapProgress, recoilSpeed,
           recoilLaunchPower, objSegment, bunchCollider, circleCollider, bridgeCollider, timeTillCurl,
           sfxBounce, sfxCurl, dead);
}

void NLSpiral::CheckContent(const Node& where) const {
    if (!objSegment) where.Report("it is drawn by copies of `objSegment`, which it needs");
    if (!bunchCollider || !circleCollider || !bridgeCollider)
        where.Report("it needs its three colliders: `bunchCollider`, `circleCollider` and `bridgeCollider`");
    // With a single segment the last index is 0, so `unWrapAngle` would be 0 and progress would
    // bend nothing.
    if (numSegments < 2) where.Report("`numSegments` must be at least 2");
    if (segmentLength <= 0) where.Report("`segmentLength` must be above 0");
}

// Unrolling lowers `baseAngle`, and angles that would fall below 0 stay flat. With step 10,
// multiplier 1 and five segments, `unWrapAngle` is -40; at half progress the base is -20 and the
// angles are 0, 0, 0, 10 and 20.
float NLSpiral::SegmentAngle(int j) const {
    const float i = static_cast<float>(j);
    return Max(0.0f, baseAngle + step * i * std::pow(multiplier, i));
}

void NLSpiral::LayOutSegments() {
    Vec2 at;
    for (int j = 0; j < segments.Count(); ++j) {
        const float a = SegmentAngle(j);
        // Each segment starts from the end of the one before, so a bend carries on to all that
        // follow; Facing() mirrors it sideways.
        at += segmentLength * Vec2(Facing() * CosDeg(a), SinDeg(a));
        segments[j]->SetLocalPosition(at.x, at.y, static_cast<float>(j));
    }
}

void NLSpiral::Begin() {
    const float last = static_cast<float>(numSegments - 1);
    // The base angle that brings the last segment to exactly 0, which is full progress.
    unWrapAngle = -(step * last * std::pow(multiplier, last));
    segments.clear();
    Vec2 at = position;
    for (int j = 0; j < numSegments; ++j) {
        const float a = SegmentAngle(j);
        at += segmentLength * Vec2(Facing() * CosDeg(a), SinDeg(a));
        if (!objSegment) continue;
        const Ref<Object> segment = Instantiate(
            objSegment,
            {.position = Vec3(at, static_cast<float>(j)), .parent = object, .keep = Keep::WorldPose});
        segment->name = "SpiralSegment";
        segments.push_back(segment);
    }
    // Shaped here already, since Tick handles hits, which read the hit box, before State_Idle
    // shapes it again.
    ShapeColliders(CoilBox());
    state = &NLSpiral::State_Idle;
    health = kHealth;
    StageObject::Begin();
}

void NLSpiral::Tick() {
    if (invincibility > 0) invincibility -= HXStage::deltaTime;
    InteractWithObjects();
    state.Run(*this);
}

// From here on State_Idle meets mechs in place of heroes; nothing in this class's code here
// switches it back.
void NLSpiral::SwapToBFF() {
    BFFMode = true;
    if (bridgeCollider) bridgeCollider->object->tag = HXResources::STR_TAG_TERRAINPLATFORM;
}

// Gives 1 on the side the bridge unrolls from and -1 beyond the coil's middle, whichever way it
// faces. Facing right, with a direction of 1, an x left of the middle gives 1.
int NLSpiral::getDirection(float x) const {
    const float mid = (hbWeakpoint.left + hbWeakpoint.right) / 2 + position.x;
    const int facing = GetCurrentDirection();
    return x >= mid ? -facing : facing;
}

void NLSpiral::InteractWithObjects() {
    const DamageResult result = DamageCheck();
    if (result != DAMAGED && result != KILLED) return;
    // Damage serves as a measure of push: 20 points give 2 if it survives the blow and 4 if it
    // doesn't. Health is refilled below, so this must be worked out first.
    float push = result == DAMAGED ? (kHealth - health) / 10 : (kHealth - health) / 5;
    onGround = false;
    if (const auto* wave = dynamic_cast<const SmallShockwave*>(damageSource.Get()); wave && wave->instantKill)
        push = kWaveHit;
    // A blow from beyond the coil gives a negative push, which rolls it up; one without a source
    // unrolls it.
    const float towards = damageSource ? static_cast<float>(getDirection(damageSource->position.x)) : 1;
    health = kHealth;
    invincibility = kHitInvincibility;
    unravelSpeed += playerCanPush ? push * towards : push * towards / 3;
    HXAudio::PlaySfx(sfxCurl);
}

void NLSpiral::State_Idle() {
    baseAngle = unWrapProgress * unWrapAngle;
    LayOutSegments();
    ShapeColliders(CoilBox());
    if (!BFFMode) MeetPlayers();
    // Cleared before MeetMechs, which sets it again on contact, and read by Unroll, so a mech that
    // leaves stops holding the bridge open.
    touching = false;
    if (BFFMode) MeetMechs();
    Unroll();
}

NLSpiral::Coil NLSpiral::CoilBox() const {
    Coil coil;
    int k = -1;
    for (int j = 0; j < segments.Count(); ++j) {
        if (SegmentAngle(j) > kCurled) {
            k = j;
            break;
        }
    }
    // No segment bends by more than 2 degrees: the untouched Coil goes back, and ShapeColliders
    // takes four zero sides to mean flat.
    if (k < 0) return coil;
    // Limits turned inside out, so the first segment replaces all four. This holds for segments
    // within 1000 pixels of the origin.
    coil = {.left = 1000, .right = -1000, .bottom = 1000, .top = -1000};
    for (int j = k; j < segments.Count(); ++j) {
        const Vec3 at = segments[j]->LocalPosition();
        coil.left = Min(coil.left, at.x);
        coil.right = Max(coil.right, at.x);
        coil.bottom = Min(coil.bottom, at.y);
        coil.top = Max(coil.top, at.y);
    }
    return coil;
}

void NLSpiral::ShapeColliders(const Coil& box) {
    const bool curled = box.left != 0 || box.right != 0 || box.bottom != 0 || box.top != 0;
    const float h = segmentLength / 2;
    float left = box.left - h;
    const float right = box.right + h;
    const float bottom = box.bottom - h;
    const float top = box.top + h;
    const float width = right - left;
    const float height = top - bottom;
    if (bunchCollider) {
        // Covers the lower half of the coil, while the circle below covers its full height.
        bunchCollider->SetOffset({left + width / 2, bottom + height / 4});
        bunchCollider->SetSize({height, height / 2});
    }
    if (circleCollider) {
        circleCollider->SetOffset({left + width / 2, bottom + height / 2});
        circleCollider->SetRadius(height / 2);
    }
    float length = 0;
    if (curled) {
        length = direction == FACING_RIGHT ? Max(0.0f, left) : Max(0.0f, Abs(left));
    } else {
        length = static_cast<float>(numSegments) * segmentLength;
        // Signed length, so that half of it centres the bridge: ten segments of 16 pixels facing
        // left give -160 and an offset of -80.
        left = Facing() * length;
    }
    if (bridgeCollider) {
        bridgeCollider->SetSize({length, segmentLength});
        bridgeCollider->SetOffset({left / 2, 0});
    }
    hbWeakpoint.left = left - kReach;
    hbWeakpoint.top = top * kHeightShare;
    hbWeakpoint.right = right + kReach;
    hbWeakpoint.bottom = bottom * kHeightShare;
    hbWeakpoint.enabled = true;
}

void NLSpiral::MeetPlayers() {
    if (!HXPlayer::IsRegistered()) return;
    for (HXPlayer& player : HXPlayer::Active()) {
        if ((player.collisionLayer & collisionLayer) == 0 && collisionLayer != 0) continue;
        if (!HXCollision::CheckOOBB(*this, hbWeakpoint, player, player.hbTouch)) continue;
        const bool onTheCoil = circleCollider && player.colliderGround == circleCollider;
        if (unWrapProgress < kOpenEnough && player.position.y > position.y && !onTheCoil && playerCanPush) {
            unravelSpeed += kPushPerTick * HXStage::deltaTime;
            if (unWrapProgress < kBouncesBelow && !player.IsIn(&HXPlayer::State_Zeriv_DragonBoostPt2)) {
                const bool grounded = player.onGround;
                KnockIntoTheAir(player);
                // The two facing signs cancel out, so the bounce leads away from the coil's
                // middle: 6 to the left for a hero left of it, 6 to the right otherwise.
                player.velocity = {
                    static_cast<float>(getDirection(player.position.x)) * Facing() * -kBounce.x, kBounce.y};
                HXAudio::PlaySfx(sfxBounce);
                if (grounded) {
                    player.angle = 0;
                    player.onGround = false;
                    // A hero who was on the ground keeps the ground speed sideways and takes only
                    // the upward part of the bounce.
                    player.velocity.x = player.groundVel;
                }
            }
        }
        // The pause has run out and the coil is still partly open, so it is rolling up: it throws
        // the hero upward and against its facing.
        if (timeTillCurl <= 0 && unWrapProgress > kFlingsAbove) {
            KnockIntoTheAir(player);
            player.velocity = {recoilLaunchPower * -Facing(), recoilLaunchPower};
            HXAudio::PlaySfx(sfxBounce);
            if (player.onGround) {
                player.angle = 0;
                player.onGround = false;
            }
        }
    }
}

// A hero knocked out, recovering or rolled up keeps that state and animation; the jump, boost and
// gimmick fields are reset for everyone.
void NLSpiral::KnockIntoTheAir(HXPlayer& player) const {
    if (!player.IsKOdOrRecovering(false) && !player.IsIn(&HXPlayer::State_Ball)) {
        player.state = &HXPlayer::State_InAir;
        player.SetPlayerAnimation("GuardAir");
    }
    player.jumpReleaseFlag = false;
    player.jumpAbilityFlag = false;
    player.boostCount = 0;
    player.targetGimmick = nullptr;
    player.barTimer = kBarHold;
}

void NLSpiral::MeetMechs() {
    if (!PlayerZEV2000::IsRegistered() || unWrapProgress <= kMechMeetsAbove) return;
    const float mid = (hbWeakpoint.left + hbWeakpoint.right) / 2 + position.x;
    for (PlayerZEV2000& mech : PlayerZEV2000::Active()) {
        if (!HXCollision::CheckOOBB(*this, hbWeakpoint, mech, mech.collisionBox)) continue;
        if (direction == FACING_RIGHT && mech.position.x < mid) {
            touching = true;
            // Set, not added, so leaning on the coil doesn't build up speed: a mech at 8 gives
            // 0.8. Below 1 the result is under `kStill` and Unroll stops it, yet `touching` still
            // keeps the bridge from rolling up.
            if (mech.velocity.x > 0) unravelSpeed = mech.velocity.x * kMechPush;
        } else if (direction != FACING_RIGHT && mech.position.x > mid) {
            touching = true;
            if (mech.velocity.x < 0) unravelSpeed = -mech.velocity.x * kMechPush;
        }
    }
}

void NLSpiral::Unroll() {
    const float dt = HXStage::deltaTime / HXStage::kTicksPerSecond;
    // Only a negative speed fades, by 1 a second; a positive one runs on until something changes
    // it or the bridge is flat.
    if (unravelSpeed < 0) unravelSpeed += dt;
    if (Abs(unravelSpeed) < kStill) {
        unravelSpeed = 0;
    } else {
        timeTillCurl = kPause;
    }
    // Movement renews the pause, so the countdown really starts once the speed is 0. At full
    // progress it then rolls up at half of `recoilSpeed` a second, and from half progress down at
    // all of it; the floor of 0.1 avoids dividing by 0.
    timeTillCurl -= dt;
    if (timeTillCurl > 0) {
        unWrapProgress += unravelSpeed * dt;
    } else if (!touching && !dead) {
        // It rolls up faster as the coil closes, at most twice as fast.
        unWrapProgress -= Min(1 / Max(unWrapProgress, 0.1f), 2.0f) * recoilSpeed * dt / 2;
    }
    unWrapProgress = Clamp(unWrapProgress, 0.0f, 1.0f);
    // Clamp returns the exact ends, so the comparison holds. Without this stop a positive speed
    // would renew the pause each tick, and a flat bridge would not roll up.
    if (unWrapProgress == 0 || unWrapProgress == 1) unravelSpeed = 0;
}

}  // namespace headlong
