/*
 * Runs a lava pool through rising, erupting and sinking, with one state function called per tick.
 * Begin stores the placed height as startY, the top of the travel, and both moving states measure
 * against it, the bottom being riseDistance lower. State_Erupt drives lavaColumnOffset, which
 * places the column and lifts the top of hbTouch. Each state resets what the next one relies on:
 * State_Rise zeroes the eruption's timer, and State_Fall clears the activated latch.
 */
#include "game/stage_objects/ms/ms_rising_lava.hpp"

#include <algorithm>
#include <cmath>

#include "engine/animation/animator.hpp"
#include "engine/content/description.hpp"
#include "engine/content/node.hpp"
#include "engine/math/random.hpp"
#include "engine/math/scalar.hpp"
#include "engine/physics/collider.hpp"
#include "engine/scene/world.hpp"
#include "game/items/effects/hx_explode_type.hpp"
#include "game/items/projectiles/projectile_basic.hpp"
#include "game/player/hazard_hit.hpp"
#include "game/player/hx_player.hpp"
#include "game/runtime/audio/hx_audio.hpp"
#include "game/runtime/camera/hx_camera.hpp"
#include "game/runtime/collision/hx_collision.hpp"
#include "game/runtime/damage/boss_weakpoint.hpp"
#include "game/runtime/hx_resources.hpp"
#include "game/runtime/hx_stage.hpp"

namespace headlong {
namespace {

// SpitFireball negates the cosine, so headings above 90 go right: at speed 12, heading 100 gives
// about +2.1 across and 11.8 up.
constexpr float kRightHeading = 100;  ///< Degrees: a fireball on the right of the middle leans out right.
constexpr float kLeftHeading = 80;

}  // namespace

DESCRIBE_CLASS(MSRisingLava, HXBaseObject) {
    FIELDS(projectileAnimator, lavaColumn, hbActivate, rising, deactivateAtEnd, once, fewerFireballs,
           riseSpeed, fallSpeed, riseDistance, eruptDuration, eruptHeight, eruptionProjectileOffsetY,
           sfxErupt);
}

void MSRisingLava::CheckContent(const Node& where) const {
    if (!lavaColumn) {
        where.ReportAt("lavaColumn", "rising lava needs its column");
    } else {
        if (!lavaColumn->hbBlock.enabled)
            where.ReportAt("lavaColumn", "the lava column needs an enabled `hbBlock`");
        if (lavaColumn->faction.empty()) where.ReportAt("lavaColumn", "the lava column needs a faction");
    }
    if (!object->Get<BoxCollider>()) where.Report("rising lava needs a box collider, its pool");
    if (riseSpeed <= 0)
        where.ReportAt("riseSpeed", "rising lava needs a `riseSpeed` above 0, or it never rises");
    if (fallSpeed >= 0)
        where.ReportAt("fallSpeed", "rising lava needs a `fallSpeed` below 0, or it never sinks");
    // The search includes inactive objects because the pool's projectile is parked; templates skip
    // it.
    if (!object->IsTemplate() && !FindFirst<ProjectileBasic>(Inactive::Include))
        where.Report(
            "rising lava spits fireballs: the scene needs a parked `ProjectileBasic` for their pool");
}

void MSRisingLava::Begin() {
    startY = object->Position().y;
    if (rising) {
        position.y = startY - riseDistance;
        UpdateTransform();
        state = &MSRisingLava::State_Rise;
    } else {
        state = &MSRisingLava::State_Fall;
    }
    b = object->Get<BoxCollider>();
    if (b) {
        const Vec2 half = b->Size() / 2.0f;
        const Vec2 at = b->Offset();
        // Turns centre and size into edges: a 200 by 64 box with no offset gives left -100, top
        // 48, right 100, bottom -32.
        hbTouch = {at.x - half.x, at.y + half.y + kTopMargin, at.x + half.x, at.y - half.y, true};
    }
    StageObject::Begin();
    object->SetActive(false);
}

void MSRisingLava::Tick() {
    if (StageTime::objectsRegistered) state.Run(*this);
    if (b) hbTouch.top = lavaColumnOffset + b->Size().y / 2 + b->Offset().y + kTopMargin;
}

bool MSRisingLava::Activated() {
    // A latch: once set, the hero may leave the box and the rise goes on, until State_Fall clears
    // it.
    if (activated) return true;
    if (!hbActivate.enabled) return activated = true;
    for (const HXPlayer& player : HXPlayer::Active()) {
        if (HXCollision::CheckOOBB(*this, hbActivate, player, player.hbTouch)) return activated = true;
    }
    return false;
}

void MSRisingLava::State_Rise() {
    if (!Activated() || done) return;
    position.y += riseSpeed * HXStage::deltaTime;
    HXCamera::Shake(kRiseShake);
    if (position.y < startY) return;
    position.y = startY;
    timer = 0;
    state = &MSRisingLava::State_Erupt;
    // Holds through the eruption and the sinking, so that leaving range cannot stop the cycle
    // halfway; State_Fall sets the mode anew at the bottom.
    activationMode = ALWAYS_ACTIVE;
    HXAudio::PlaySfx(sfxErupt);
}

void MSRisingLava::State_Erupt() {
    const float dt = HXStage::deltaTime;
    timer += dt;
    if (timer <= kBubbleTicks) {
        lavaColumnOffset = Random::Float(0, kBubbleHeight);
    } else if (timer < eruptDuration) {
        // From a bubble of at most 8, the default height of 256 takes about 16 ticks; the column
        // then stands there until eruptDuration.
        lavaColumnOffset = std::min(lavaColumnOffset + kColumnRise * dt, eruptHeight);
    } else {
        lavaColumnOffset = std::max(lavaColumnOffset - kColumnFall * dt, 0.0f);
        // The clamp above yields exactly 0, so the equality test is reliable. From 256 at 4 a tick
        // the column needs 64 ticks, which come on top of eruptDuration.
        if (lavaColumnOffset == 0) state = &MSRisingLava::State_Fall;
    }
    const float fireballsUntil = fewerFireballs ? eruptDuration - kFewerFireballs : eruptDuration;
    // With a delta of 1 and the default 60 ticks, shots leave at 4, 8 and so on to 56, 14 in all;
    // fewerFireballs ends them at 28, after 7. They start while the column still bubbles.
    if (timer < fireballsUntil && Wrap(timer, kFireballEvery) < 1) SpitFireball();
    Burn();
    MoveColumn();
}

void MSRisingLava::SpitFireball() {
    // The timer serves as radians, which scatters the shots without a random draw: 4 gives -0.76,
    // left of the middle, and 8 gives 0.99, near the right edge.
    const float side = std::sin(timer);
    const float heading = side >= 0 ? kRightHeading : kLeftHeading;
    const Ref<ProjectileBasic> fireball = SpawnShot(
        {.at = {position.x + side * (hbTouch.right - kFireballInset), position.y + eruptionProjectileOffsetY},
         .velocity = {CosDeg(heading) * -kFireballSpeed, SinDeg(heading) * kFireballSpeed},
         .direction = direction,
         .angle = Random::Float(0, 360),
         .look = projectileAnimator,
         .ending = HXExplodeType::FIREBURST,
         .owner = this,
         .faction = lavaColumn ? std::string_view(lavaColumn->faction) : std::string_view("Fire"),
         .element = HXResources::ELEMENT_FIRE});
    if (fireball) fireball->activationMode = ALWAYS_ACTIVE;
    HXCamera::Shake(kFireballShake);
}

void MSRisingLava::Burn() {
    // Called from State_Erupt alone, so the column burns nobody while the pool rises or sinks. It
    // runs before MoveColumn and so tests the column where the last tick left it.
    if (!lavaColumn || !HXPlayer::IsRegistered()) return;
    const HazardHit burn =
        HazardHit::Touch(lavaColumn->hbBlock, {.damage = kBurn, .element = HXResources::ELEMENT_FIRE});
    for (HXPlayer& player : HXPlayer::Active()) {
        if (HXCollision::CheckOOBB(*lavaColumn, lavaColumn->hbBlock, player, player.hbTouch))
            burn.On(player, *this);
    }
}

void MSRisingLava::MoveColumn() {
    if (!lavaColumn) return;
    const Vec3 at = lavaColumn->object->LocalPosition();
    lavaColumn->object->SetLocalPosition(Vec3(at.x, lavaColumnOffset, at.z));
}

void MSRisingLava::State_Fall() {
    position.y += fallSpeed * HXStage::deltaTime;
    if (position.y > startY - riseDistance) return;
    position.y = startY - riseDistance;
    // Nothing here clears done, so State_Rise then holds the pool at the bottom for good.
    if (once) done = true;
    activated = false;
    state = &MSRisingLava::State_Rise;
    activationMode = deactivateAtEnd ? NEVER_ACTIVE : XY_RANGE;
}

}  // namespace headlong
