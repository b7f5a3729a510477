/*
 * Runs a three-state cycle: waiting hands a caught hero to the swing, the swing ends in a throw,
 * and the empty arm falls back until it can catch again. Entry speed in pixels per tick is divided
 * by the scaled arm length to give degrees per tick, and the throw multiplies it back. The states
 * share moveSpeed and angleOffset, counted from startAngle, so Begin must measure the arm and its
 * rest angle before a state runs. Capsules consult one another's holds before catching, so two of
 * them cannot take the same hero.
 */
#include "game/stage_objects/go/go_capsule.hpp"

#include <cmath>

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

constexpr float kSlowestInAir = 2;  ///< Pixels per tick: slower fliers brush past.
constexpr float kSideThrowShare = 0.7f;
constexpr float kSideThrowBoost = 8;
constexpr float kUpDownThrowBoost = 4;
constexpr float kQuarterTurn = 90;

}  // namespace

DESCRIBE_CLASS(GOCapsule, HXBaseObject) {
    FIELDS(dir, rotateDirection, hbTouch, capsuleSprite, capsuleStartAngle, gravity, sfxEnter, sfxExit);
}

void GOCapsule::CheckContent(const Node& where) const {
    StageObject::CheckContent(where);
    if (!capsuleSprite) {
        where.ReportAt("capsuleSprite", "a capsule needs its capsule on the arm");
    } else if (capsuleSprite->LocalPosition().y == 0) {
        where.ReportAt("capsuleSprite",
                       "a capsule hangs at a non-zero local y, the arm's length, which its swing "
                       "divides by");
    }
    // The value multiplies angleOffset, so a 2 would turn the arm a full 360 degrees while the
    // offset still stops at 180.
    if (rotateDirection != 1 && rotateDirection != -1) where.ReportAt("rotateDirection", "1 or -1");
}

void GOCapsule::Begin() {
    angle = object->Angle();
    startAngle = angle;
    distanceFromCenter = capsuleSprite ? capsuleSprite->LocalPosition().y * kArmFactor : 0;
    state = &GOCapsule::State_Default;
    StageObject::Begin();
}

void GOCapsule::Tick() {
    if (HXStage::objectsRegistered) state.Run(*this);
}

void GOCapsule::KeepUpright() {
    // Subtracting the arm's angle cancels the turn inherited from it: with a start angle of 0 and
    // the arm at 90, the local angle becomes -90 and the capsule stays upright.
    if (capsuleSprite) capsuleSprite->SetLocalAngle(capsuleStartAngle - angle);
}

bool GOCapsule::HeldByACapsule(const HXPlayer& player) const {
    for (GOCapsule& other : Active()) {
        if (other.hold.Rider() == &player) return true;
    }
    return false;
}

float GOCapsule::EntrySpeed(const HXPlayer& player) const {
    using enum GOCapsuleDirection;
    const bool sideways = dir == LEFT || dir == RIGHT;
    const float s = !sideways         ? player.velocity.y
                    : player.onGround ? player.groundVel * CosDeg(player.groundAngle)
                                      : player.velocity.x;
    // On the ground the slightest run toward a sideways capsule counts; in the air, and for UP and
    // DOWN, a speed of exactly 2 is refused and 3 gets in.
    const float least = sideways && player.onGround ? 0 : kSlowestInAir;
    switch (dir) {
        case LEFT:
        case DOWN: return s > least ? s : 0;
        case RIGHT:
        case UP: return s < -least ? s : 0;
    }
    return 0;
}

void GOCapsule::State_Default() {
    for (HXPlayer& player : HXPlayer::Active()) {
        if (player.IsKOdUnrecoverably() || !HXCollision::CheckOOBB(*this, hbTouch, player, player.hbTouch))
            continue;
        if (HeldByACapsule(player)) continue;
        const float s = EntrySpeed(player);
        if (s == 0 || distanceFromCenter == 0) continue;
        hold.Take(player);
        state = &GOCapsule::State_Spin;
        // A hero at 6 pixels per tick on a 100 pixel arm, scaled to 1.5, starts the swing at 4
        // degrees per tick.
        moveSpeed = std::abs(s) / distanceFromCenter;
        HXAudio::PlaySfx(sfxEnter);
        break;
    }
    KeepUpright();
}

void GOCapsule::State_Spin() {
    const float dt = HXStage::deltaTime;
    // With gravity -0.25 and a scaled arm of 1.5 this is about -0.17 degrees per tick squared, so
    // a sideways swing begun at 4 stalls near 46 degrees and falls back.
    const float k = gravity / distanceFromCenter;
    const bool sideways = dir == GOCapsuleDirection::LEFT || dir == GOCapsuleDirection::RIGHT;
    // A vertical swing gathers speed in its first quarter turn, as the capsule falls, and loses it after.
    moveSpeed += (sideways || angleOffset >= kQuarterTurn ? k : -k) * dt;
    angleOffset += moveSpeed * dt;
    bool over = false;
    // A swing too slow to reach 180 ends back at 0 instead, and its rider is still thrown toward
    // dir.
    if (moveSpeed > 0 && angleOffset >= kHalfTurn) {
        angleOffset = kHalfTurn;
        over = true;
    } else if (moveSpeed < 0 && angleOffset <= 0) {
        angleOffset = 0;
        over = true;
    }
    angle = startAngle + angleOffset * static_cast<float>(rotateDirection);
    // Turned before the capsule's position is read below, so the rider is placed for this tick's
    // angle and not the last one's.
    object->SetAngle(angle);

    HXPlayer* const player = hold.Rider();
    if (!player) {
        state = &GOCapsule::State_End;
        activationMode = ALWAYS_ACTIVE;
        moveSpeed = 0;
        return;
    }
    if (capsuleSprite) hold.Place(Vec2(capsuleSprite->Position()));
    player->SetPlayerAnimation("Rolling");
    if (!over && !player->input.jumpPress) {
        player->velocity = {0, 0};
        KeepUpright();
        return;
    }
    ThrowOut(*player);
}

void GOCapsule::ThrowOut(HXPlayer& player) {
    // Taken before moveSpeed is cleared: 3 degrees per tick on a scaled arm of 1.5 gives 4.5, so
    // RIGHT throws at 4.5 * 0.7 + 8 = 11.15.
    const float m = std::abs(moveSpeed) * distanceFromCenter;
    hold.Release({.onGround = false});
    switch (dir) {
        case GOCapsuleDirection::LEFT:
            player.velocity.x = player.groundVel = -(m * kSideThrowShare) - kSideThrowBoost;
            player.direction = FACING_LEFT;
            break;
        case GOCapsuleDirection::RIGHT:
            player.velocity.x = player.groundVel = m * kSideThrowShare + kSideThrowBoost;
            player.direction = FACING_RIGHT;
            break;
        case GOCapsuleDirection::DOWN: player.velocity.y = -m - kUpDownThrowBoost; break;
        case GOCapsuleDirection::UP: player.velocity.y = m + kUpDownThrowBoost; break;
    }
    moveSpeed = 0;
    state = &GOCapsule::State_End;
    // Keeps the return swing running when the view has moved on; State_End goes back to XY_RANGE
    // once the arm is at rest.
    activationMode = ALWAYS_ACTIVE;
    HXAudio::PlaySfx(sfxExit);
}

void GOCapsule::State_End() {
    const float dt = HXStage::deltaTime;
    moveSpeed += -std::abs(gravity) / distanceFromCenter * dt;
    angleOffset += moveSpeed * dt;
    if (angleOffset <= 0) {
        moveSpeed = angleOffset = 0;
        state = &GOCapsule::State_Default;
        activationMode = XY_RANGE;
    }
    angle = startAngle + angleOffset * static_cast<float>(rotateDirection);
    KeepUpright();
}

}  // namespace headlong
