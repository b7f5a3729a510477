/*
 * Swings an arm on a sine wave about its placed angle, then tests its box against heroes and junk
 * cubes. Swing comes first in Tick because the box turns with the arm, and both tests need the new
 * angle. Heroes receive a pending hurt, while cubes are destroyed directly.
 */
#include "game/stage_objects/sa/sa_buzz_saw.hpp"
#include "game/player/pending_hurt.hpp"

#include "engine/base/array.hpp"
#include "engine/content/description.hpp"
#include "engine/scene/object.hpp"
#include "game/player/hx_player.hpp"
#include "game/runtime/collision/hx_collision.hpp"
#include "game/runtime/hx_stage.hpp"
#include "game/stage_objects/sa/sa_junk_cube.hpp"

namespace headlong {
namespace {

constexpr int kMetal = 4;           ///< The element of the cut.
constexpr float kCutDamage = 0.5f;  ///< Petals.
constexpr float kBladeSpin = 10;    ///< Degrees per tick.

}  // namespace

DESCRIBE_CLASS(SABuzzSaw, HXBaseObject) {
    FIELDS(blade, hbTouch, moveSpeed, radius, turnOffset);
}

void SABuzzSaw::Begin() {
    startAngle = object->Angle();
    useRotation = true;
    StageObject::Begin();
}

void SABuzzSaw::Tick() {
    Swing();
    CutPlayers();
    SmashCubes();
    if (blade) blade->SetLocalAngle(blade->LocalAngle() + kBladeSpin * HXStage::deltaTime);
}

void SABuzzSaw::Swing() {
    turnOffset += moveSpeed * HXStage::deltaTime;
    if (turnOffset >= 360) turnOffset -= 360;
    // Worked out afresh from startAngle, so no error builds up. With a radius of 45, phase 90
    // stands 45 degrees one way and phase 270 as far the other. Wrapping 362 to 2 leaves the sine
    // unchanged.
    angle = startAngle + SinDeg(turnOffset) * radius;
    UpdateTransform();
}

void SABuzzSaw::CutPlayers() {
    for (HXPlayer& player : HXPlayer::Active()) {
        // Skipping invincible heroes keeps a long touch from adding a cut on every tick.
        if (player.invincibilityTime > 0 || !HXCollision::CheckOOBB(*this, hbTouch, player, player.hbTouch))
            continue;
        // The hero's own hurt step applies the cut and its invincibility.
        PendingHurt{.damage = kCutDamage, .rule = PendingHurt::ADD, .element = kMetal}.On(
            player, HurtSource::Box(*this, hbTouch));
        player.Action_HitSpark(*this);
    }
}

void SABuzzSaw::SmashCubes() {
    if (!SAJunkCube::IsRegistered()) return;
    // Gathered first, since each cube that bursts leaves the list being walked.
    Array<Ref<SAJunkCube>> struck;
    for (SAJunkCube& cube : SAJunkCube::Active()) {
        if (HXCollision::CheckOOBB(*this, hbTouch, cube, cube.hbSolid)) struck.push_back(&cube);
    }
    for (const Ref<SAJunkCube>& cube : struck) cube->Action_Destroy();
}

}  // namespace headlong
