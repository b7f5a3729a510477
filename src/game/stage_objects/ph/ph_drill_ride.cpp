/*
 * Waits for a hero, carries whoever touches it through an accelerating, turning flight, then blows
 * up and goes back to its start for the next. Catch leads from State_Default or State_Projectile
 * into State_Move, and Explode leads through Reset back to State_Default. These states share
 * `genericTimer`, `drillSpeed` and `angle`, so each change of state has to leave them fit for the
 * next. Whatever the state, Tick then spins the bits and tests for heroes to hurt.
 */
#include "game/stage_objects/ph/ph_drill_ride.hpp"

#include <algorithm>

#include "engine/content/description.hpp"
#include "engine/content/node.hpp"
#include "engine/math/random.hpp"
#include "engine/scene/world.hpp"
#include "game/gimmicks/breakables/hx_breakable.hpp"
#include "game/items/effects/big_explosion.hpp"
#include "game/player/hazard_hit.hpp"
#include "game/player/hx_player.hpp"
#include "game/runtime/audio/hx_audio.hpp"
#include "game/runtime/camera/hx_camera.hpp"
#include "game/runtime/collision/hx_collision.hpp"
#include "game/runtime/damage/breakers.hpp"
#include "game/runtime/damage/damage_slots.hpp"
#include "game/runtime/damage/hx_base_enemy.hpp"
#include "game/runtime/hx_resources.hpp"
#include "game/runtime/hx_stage.hpp"

namespace headlong {
namespace {

constexpr float kTouchDamage = 0.5f;  ///< Petals, of metal.
constexpr float kRamDamage = 50;
constexpr float kTerrainRadius = 8;
constexpr float kReleaseFlash = 15;
constexpr float kReleaseGuard = 30;

DamageResult DamageCheck_PHDrillRide(HXBaseEnemy& enemy, PHDrillRide& drill) {
    const Contact contact = enemy.ContactWith(drill, drill.hbAttack);
    if (!contact) return NO_DAMAGE;
    // The knockback follows the flight: at angle 0 and speed 10 the enemy is pushed by (10, 0),
    // and a slower drill pushes less.
    return enemy.TakeHit(contact, {.from = drill.position,
                                   .damage = kRamDamage,
                                   .invincibility = 5,
                                   .blockInvincibility = 2,
                                   .knockback = Direction(drill.angle) * drill.drillSpeed,
                                   .hitSfx = HXAudio::SFX_HIT_MEDIUM});
}

// Nothing here calls the check by name; constructing this object hands it over for the drill's
// damage slot.
const FillsDamageSlot<PHDrillRide> check(DamageSlot::PHDrillRide, DamageCheck_PHDrillRide);

// A box that it breaks goes to its rider.
const Breaks<PHDrillRide> breaks(Breaker::PHDrillRide, [](PHDrillRide& drill, BreakTarget) {
    Ref<HXBaseObject> rider = drill.TargetPlayer();
    return Blow{.box = drill.hbAttack, .credit = rider, .sparkSpread = 10};
});

}  // namespace

DESCRIBE_CLASS(PHDrillRide, HXBaseObject) {
    FIELDS(drills, hbTouch, hbAttack, targetAngle, duration, projectileDuration, projectileGrabDelay,
           startVelocity, acceleration, topSpeed, turnSpeed, explodeOnTerrain, digSprite, parent, sfxDrill,
           sfxExplode, sfxBreakTerrain, projectileSpeed, projectileAcceleration);
}

void PHDrillRide::CheckContent(const Node& where) const {
    if (sfxBreakTerrain.empty())
        where.Report("a drill ride needs its sounds of breaking walls, sfxBreakTerrain");
}

void PHDrillRide::Begin() {
    start = Vec2(object->Position());
    // The place relative to the parent, kept so that `start` can be worked out afresh as the
    // parent moves.
    parentOffset = Vec2(object->LocalPosition());
    startAngle = angle;
    state = &PHDrillRide::State_Default;
    useRotation = true;
    StageObject::Begin();
}

void PHDrillRide::Tick() {
    if (!StageTime::objectsRegistered) return;
    state.Run(*this);
    SpinBits();
    HurtPlayers();
}

void PHDrillRide::SpinBits() {
    // The flight speed doubles as degrees of spin per tick. The single subtraction below is enough
    // while one step stays under a full turn.
    drillOffset += drillSpeed * HXStage::deltaTime;
    if (drillOffset >= 360) drillOffset -= 360;
    const int count = drills.Count();
    for (int i = 0; i < count; ++i) {
        if (!drills[i]) continue;
        // The bits share the circle evenly: four of them sit at 0, 90, 180 and 270 degrees from
        // the offset. The circle lies in y and z with x unchanged, so they circle round the
        // drill's length.
        const float turn = drillOffset + 360.0f * static_cast<float>(i) / static_cast<float>(count);
        const Vec3 at = drills[i]->LocalPosition();
        drills[i]->SetLocalPosition(Vec3(at.x, kBitRadius * SinDeg(turn), kBitRadius * CosDeg(turn)));
    }
}

void PHDrillRide::HurtPlayers() {
    HazardHit::Touch(hbAttack, {.damage = kTouchDamage, .element = HXResources::ELEMENT_METAL}).Strike(*this);
}

void PHDrillRide::State_Default() {
    // While it has a parent the drill goes along with it and cannot be caught. Once the reference
    // is empty, `start` stays at the last place and a hero can take the drill there.
    if (parent) {
        start = parent->position + parentOffset;
        position = start;
        return;
    }
    Catch(true, true);
}

bool PHDrillRide::Catch(bool fromRest, bool skipsLostHeroes) {
    for (HXPlayer& player : HXPlayer::Active()) {
        if ((skipsLostHeroes && player.IsKOdUnrecoverably()) || player.IsKOdOrRecovering()) continue;
        if (!HXCollision::CheckOOBB(*this, hbTouch, player, player.hbTouch)) continue;
        // The loop ends with the first hero who fits, so when two touch it on the same tick, the
        // earlier one in Active() gets the ride.
        hold.Take(player);
        state = &PHDrillRide::State_Move;
        drillSpeed = startVelocity;
        if (fromRest) {
            HXAudio::PlaySfx(sfxDrill);
            player.Action_StopSound();
            player.Action_StopVoice();
        } else {
            // The shot has been counting its flight on this timer; without the reset that time
            // would come off the ride.
            genericTimer = 0;
        }
        return true;
    }
    return false;
}

void PHDrillRide::Fly(float speed) {
    position += Direction(angle) * speed * HXStage::deltaTime;
}

void PHDrillRide::State_Move() {
    const float t = HXStage::deltaTime;
    hbAttack.enabled = true;
    if (parent) start = parent->position + parentOffset;
    drillSpeed = std::min(drillSpeed + acceleration * t, topSpeed);
    Fly(drillSpeed);
    // The angles are compared as plain numbers, and the min and max stop the turn exactly on the
    // target. From 350 to 10 it therefore turns down through 180 and not up across 360.
    angle = angle < targetAngle ? std::min(angle + turnSpeed * t, targetAngle)
                                : std::max(angle - turnSpeed * t, targetAngle);
    UpdateTransform();
    // Comes after the move and the turn, so the rider is placed by this tick's position and angle.
    Seat();

    genericTimer += t;
    if (genericTimer >= duration ||
        (explodeOnTerrain && HXCollision::CheckTerrainCircle(*this, kTerrainRadius))) {
        // Must come before Explode(), whose Reset() sets the speed to 0 and restores the first
        // angle; the rider is thrown off with both.
        DismountPlayer();
        Explode();
        return;
    }
    BreakWalls();
}

void PHDrillRide::Seat() {
    // The rider may be let go here, hence the null check below; State_Move then flies on without
    // one.
    hold.LetGoIfTaken();
    HXPlayer* const rider = hold.Rider();
    if (!rider) return;
    rider->SetPlayerAnimation("Hanging");
    hold.Place(position + Direction(angle + 180) * kRiderBehind, angle - 90);
    HXCamera::stageCamera->RequestZoom(HXCamera::GetStandardZoomIncrementedValue(),
                                       HXCamera::ZoomPriority_Medium);
}

void PHDrillRide::BreakWalls() {
    if (!HXBreakable::IsRegistered()) return;
    SmashBreakables(*this, hbAttack, [&](HXBreakable&) {
        SmashShow{.at = position, .angle = angle, .digSprite = digSprite, .sounds = &sfxBreakTerrain}.Show(
            currentSound);
    });
}

void PHDrillRide::State_Projectile() {
    const float t = HXStage::deltaTime;
    hbAttack.enabled = true;
    drillSpeed = std::min(drillSpeed + projectileAcceleration * t, projectileSpeed);
    // On top of the spin of every tick: a shot's bits turn twice as fast.
    drillOffset += drillSpeed * t;
    Fly(drillSpeed);
    genericTimer += t;
    // The end of the flight is tested first, so a grab delay as long as the flight would leave no
    // tick on which to catch the shot.
    if (genericTimer >= projectileDuration) {
        Explode();
        return;
    }
    if (genericTimer >= projectileGrabDelay) Catch(false, false);
}

void PHDrillRide::Explode() {
    BigExplosion::Spawn(position);
    HXCamera::Shake(kBlastShake);
    HXAudio::PlaySfx(sfxExplode);
    Reset();
}

void PHDrillRide::Reset() {
    // Restored before ResetPosition(), which ends by updating the transform.
    angle = startAngle;
    ResetPosition();
    genericTimer = 0;
    drillSpeed = 0;
    state = &PHDrillRide::State_Default;
}

void PHDrillRide::DismountPlayer() {
    HXPlayer* const rider = hold.Rider();
    if (!rider) return;
    rider->SetPlayerAnimation("Jumping", HXPlayer::kFromMiddle);
    hold.Release({.velocity = Direction(angle) * drillSpeed, .onGround = false});
    rider->onGround = false;
    rider->jumpReleaseFlag = false;
    rider->jumpAbilityFlag = false;
    rider->boostCount = 0;
    rider->flash.AtLeast(kReleaseFlash);
    // Taking the larger value means a longer guard is not cut short: 10 becomes 30, while 50 stays
    // 50.
    rider->guardTime = std::max(rider->guardTime, kReleaseGuard);
    rider->invincibilityTime = std::max(rider->invincibilityTime, kReleaseFlash);
}

void PHDrillRide::ResetPosition() {
    if (parent) start = parent->position + parentOffset;
    position = start;
    // Only x and y go back to the start; the depth is kept.
    object->SetPosition(Vec3(start, object->Position().z));
    UpdateTransform();
}

void PHDrillRide::OnDeactivation() {
    HXBaseObject::OnDeactivation();
    // As in State_Move, the rider has to leave before Reset() clears the speed and angle of the
    // throw.
    DismountPlayer();
    if (state == &PHDrillRide::State_Move || state == &PHDrillRide::State_Projectile) Reset();
}

}  // namespace headlong
