/*
 * Runs a throwing arm as a loop of three states that share barAngle and aVel. State_Default swings
 * the arm down to minAngle and looks for a hero to catch only there; State_YEET carries the hero
 * up at a growing speed and throws at maxAngle; State_Wait holds for a moment before the way back.
 * UpdateAngles turns those numbers into the drawn arm, bar and counterweight, and the bar's drawn
 * angle in turn places the rider. TicksToThrow repeats the arithmetic of State_YEET for
 * CheckContent, so the two must change together.
 */
#include "game/stage_objects/tg/tg_trebuchet.hpp"

#include <fmt/format.h>

#include "engine/content/description.hpp"
#include "engine/content/node.hpp"
#include "engine/math/scalar.hpp"
#include "engine/scene/world.hpp"
#include "game/player/hx_player.hpp"
#include "game/runtime/audio/hx_audio.hpp"
#include "game/runtime/collision/hx_collision.hpp"
#include "game/runtime/hx_stage.hpp"

namespace headlong {
namespace {

constexpr int kLeastSwingTicks = 8;  ///< A swing quicker than this throws the hero before it is seen to hang.
constexpr float kThrowTurn = 0.05f;  ///< Of the way to the arm's angle, each tick, that the bar turns.
constexpr float kDangleTurn = 0.1f;  ///< Of the way back to hanging straight, each tick.

}  // namespace

DESCRIBE_CLASS(TGTrebuchet, HXBaseObject) {
    FIELDS(pfArm, pfHangbar, pfBlock, hbOffset, hbMinBounds, hbMaxBounds, armPos, armLength, segmentHeight,
           armOffset, minAngle, maxAngle, LaunchVel, dipSpeed, flingVelocity, sfxGrab, sfxFling);
}

void TGTrebuchet::CheckContent(const Node& where) const {
    StageObject::CheckContent(where);
    if (!pfArm || !pfHangbar || !pfBlock)
        where.Report("a trebuchet needs the templates of its arm segment, bar and counterweight");
    if (armLength < 2) where.ReportAt("armLength", "a trebuchet's arm needs at least two segments");
    if (flingVelocity == Vec2()) where.ReportAt("flingVelocity", "a trebuchet must throw with some velocity");
    if (maxAngle <= minAngle) where.ReportAt("maxAngle", "the arm must swing up from its rest to its top");
    const int ticks = TicksToThrow();
    if (LaunchVel <= 0 || ticks < kLeastSwingTicks) {
        where.ReportAt("LaunchVel", fmt::format("its swing takes {} ticks: at least {} let the hero be seen "
                                                "to hang before the throw",
                                                ticks, kLeastSwingTicks));
    }
}

// Steps the swing as State_YEET does at a deltaTime of 1, speed first and then angle. From -45 to
// 45 with a dipSpeed of 2 and a LaunchVel of 1, the speed runs -1, 0, 1 and so on, and the angle
// gets to 45 on tick 15. kNever ends the loop for values that do not bring the arm to its top.
int TGTrebuchet::TicksToThrow() const {
    constexpr int kNever = 10000;
    float at = minAngle;
    float turn = -dipSpeed;
    for (int ticks = 1; ticks < kNever; ++ticks) {
        turn += LaunchVel;
        at += turn;
        if (Reached(at)) return ticks;
    }
    return kNever;
}

void TGTrebuchet::Begin() {
    arm = CreateObject("Trebuchet Arm", object);
    arm->SetPosition(Vec2(object->Position()) + armPos);
    arm->SetAngle(object->Angle());
    dirX = direction == FACING_RIGHT ? -1 : 1;
    const float dir = static_cast<float>(dirX);
    const float halfArm = segmentHeight * static_cast<float>(armLength) * 0.5f;
    // With 4 segments of 48 and no armOffset, this is 144 facing left and -48 facing right. The
    // shift below then puts the segments at 96, 48, 0, -48 or at -48, 0, 48, 96, the same places,
    // with the bar at 96 or -96 and the counterweight opposite.
    const float a = segmentHeight + (armOffset + halfArm) * dir;
    if (pfArm) {
        for (int i = 0; i < armLength; ++i) {
            const Ref<Object> segment = Instantiate(pfArm, {.parent = arm});
            const float shift = direction == FACING_LEFT ? segmentHeight : 0;
            segment->SetLocalPosition(a - segmentHeight * static_cast<float>(i) * dir - shift, 0,
                                      segment->LocalPosition().z);
            segment->SetLocalAngle(90);
        }
    }
    if (pfHangbar) {
        bar = Instantiate(pfHangbar, {.parent = arm});
        bar->SetLocalPosition(a - segmentHeight, 0, bar->LocalPosition().z);
        bar->SetLocalAngle(90);
    }
    if (pfBlock) {
        block = Instantiate(pfBlock, {.parent = arm});
        block->SetLocalPosition(a - segmentHeight - segmentHeight * static_cast<float>(armLength) * dir, 0,
                                block->LocalPosition().z);
    }
    state = &TGTrebuchet::State_Default;
    const float u = armOffset + halfArm;
    const Vec2 rest = armPos + Vec2(u * CosDeg(minAngle) * dir, -u * SinDeg(minAngle) * dir) + hbOffset;
    hbBar = {rest.x + hbMinBounds.x, rest.y + hbMaxBounds.y, rest.x + hbMaxBounds.x, rest.y + hbMinBounds.y,
             true};
    StageObject::Begin();
    object->SetActive(false);
}

void TGTrebuchet::Tick() {
    if (!HXStage::objectsRegistered) return;
    state.Run(*this);
}

void TGTrebuchet::UpdateAngles(bool firing) {
    if (arm) arm->SetAngle(barAngle * static_cast<float>(dirX));
    if (bar) {
        // Read after the arm has turned, since that turn carries the bar, its child, along.
        const float now = bar->Angle();
        if (firing && aVel > 0) {
            // Along the arm, so that the rider trails outward: facing left with the arm level this
            // is 180, which State_YEET makes a hang of 90 degrees, straight out from the pivot.
            const float target = arm->Angle() + (dirX < 0 ? 0.0f : 180.0f);
            bar->SetAngle(LerpAngle(now, target, kThrowTurn));
        } else {
            bar->SetAngle(LerpAngle(now, object->Angle() + 90, kDangleTurn));
        }
    }
    if (block) block->SetAngle(object->Angle());
}

void TGTrebuchet::State_Default() {
    const float dt = HXStage::deltaTime;
    // barAngle starts at 0 and kReturnSpeed caps the speed, so with a minAngle of -45 and a
    // deltaTime of 1 the arm is first down, and first able to catch, on its 45th tick.
    if (barAngle > minAngle) {
        if (aVel < kReturnSpeed) aVel += dt;
        aVel = Min(aVel, kReturnSpeed);
        barAngle -= aVel * dt;
    } else {
        barAngle = minAngle;
    }
    UpdateAngles(false);
    // hbBar is set once in Begin and does not follow the arm, so it is tested only while the arm
    // is down.
    if (barAngle <= minAngle) CatchTouching();
}

// Only the first hero to touch the bar rides it; a second in the same tick is left its own.
void TGTrebuchet::CatchTouching() {
    for (HXPlayer& player : HXPlayer::Active()) {
        if (player.IsKOdUnrecoverably() || player.IsKOdOrRecovering()) continue;
        if (player.IsIn(&HXPlayer::State_Ball)) continue;
        if (!HXCollision::CheckOOBB(*this, hbBar, player, player.hbTouch)) continue;
        hold.Take(player, HXPlayer::HoldFor::Ride);
        state = &TGTrebuchet::State_YEET;
        activationMode = ALWAYS_ACTIVE;
        aVel = -dipSpeed;
        HXAudio::PlaySfx(sfxGrab);
        return;
    }
}

void TGTrebuchet::State_YEET() {
    const float dt = HXStage::deltaTime;
    UpdateAngles(true);
    // The throw comes at the end of this method, on the tick that barAngle reaches maxAngle. This
    // branch runs on the tick after, with or without a rider, and zeroes aVel so that the way back
    // starts from a standstill.
    if (Reached(barAngle)) {
        barAngle = maxAngle;
        aVel = 0;
        state = &TGTrebuchet::State_Wait;
        activationMode = XY_RANGE;
        return;
    }
    aVel += dt * LaunchVel;
    barAngle += aVel * dt;
    HXPlayer* const rider = hold.Rider();
    if (!rider) return;
    // Something else has changed the hero's state: the hold is dropped and the arm finishes its
    // swing empty.
    if (!hold.InHeldState()) {
        if (rider->IsKOdOrRecovering()) rider->ReturnToGeneralState();
        hold.LetGoIfTaken();
        return;
    }
    rider->SetPlayerAnimation("Hanging");
    const float b = bar ? bar->Angle() - 90 : barAngle;
    const Vec2 from = bar ? Vec2(bar->Position()) : position;
    hold.Place(from + Vec2(kHangLength * SinDeg(b), -kHangLength * CosDeg(b)), b);
    if (Reached(barAngle)) Throw(*rider);
}

void TGTrebuchet::Throw(HXPlayer& rider) {
    rider.angle = 0;
    rider.SetPlayerAnimation("Rolling");
    // dirX is -1 facing right, so a flingVelocity.x of 10 throws at 10 there and at -10 facing
    // left.
    hold.Release(
        {.velocity = Vec2(flingVelocity.x * static_cast<float>(-dirX), flingVelocity.y), .onGround = false});
    HXAudio::PlaySfx(sfxFling);
}

void TGTrebuchet::State_Wait() {
    waitTime += HXStage::deltaTime;
    if (waitTime < kWaitTicks) return;
    waitTime = 0;
    state = &TGTrebuchet::State_Default;
}

// It throws by itself: the hero rides to the top.
RideHint TGTrebuchet::RideFor(const HXPlayer& hero, int /*heldTicks*/) {
    return {.holds = TargetPlayer() == &hero};
}

}  // namespace headlong
