/*
 * Waits for a player to come within range, then flies a falling arc until it meets the ground.
 * Tick runs whichever state function is set, and the change from waiting to launched goes one way.
 * The flight moves this object, while the child, if there is one, shows the spin and carries the
 * box that smashes breakables; without a child nothing is smashed.
 */
#include "game/gimmicks/hazards/thrown_police_car.hpp"

#include "engine/content/description.hpp"
#include "engine/math/random.hpp"
#include "game/gimmicks/breakables/hx_breakable.hpp"
#include "game/items/effects/debris.hpp"
#include "game/items/effects/hit_sparks.hpp"
#include "game/player/hx_player.hpp"
#include "game/runtime/audio/hx_audio.hpp"
#include "game/runtime/camera/hx_camera.hpp"
#include "game/runtime/hx_stage.hpp"

namespace headlong {
namespace {

constexpr float kGravity = 0.3f;
constexpr float kSmashStun = 5;
constexpr float kSparkReach = 32;
constexpr float kSparkSpread = 20;
constexpr float kDebrisShake = 10;

}  // namespace

DESCRIBE_CLASS(ThrownPoliceCar, HXBaseObject) {
    FIELDS(LaunchVector, speed, proximityTrigger, angularMomentum, hbBreak, debrisSprites, sfxLaunch,
           sfxBreakTerrain);
    EVENTS(Action_Debris);
}

void ThrownPoliceCar::Begin() {
    if (object->ChildCount() > 0) child = object->Child(0)->Get<HXBaseObject>();
    state = &ThrownPoliceCar::State_Waiting;
    StageObject::Begin();
}

void ThrownPoliceCar::State_Waiting() {
    for (const HXPlayer& player : HXPlayer::Active()) {
        if (Distance(Vec2(player.object->Position()), Vec2(object->Position())) >= proximityTrigger) continue;
        state = &ThrownPoliceCar::State_Launched;
        velocity = LaunchVector * speed;
        onGround = false;
        HXAudio::PlaySfx(sfxLaunch);
        return;
    }
}

void ThrownPoliceCar::State_Launched() {
    // The hang skips the whole flight step, gravity and spin included, so the car goes on
    // afterwards with the velocity it had.
    if (hitstun > 0) {
        hitstun -= HXStage::deltaTime;
        return;
    }
    if (child) {
        child->angle += angularMomentum * HXStage::deltaTime;
        child->object->SetLocalAngle(child->angle);
    }
    velocity.y -= kGravity * HXStage::deltaTime;
    Process360Movement();
    // SmashThrough tests the child's box, so the child has to be at the new position before that
    // call.
    if (child) child->position = position;
    if (colliderGround) {
        for (int i = 0; i < debrisSprites.Count(); ++i) Action_Debris(i);
        activationMode = NEVER_ACTIVE;
    }
    SmashThrough();
}

void ThrownPoliceCar::SmashThrough() {
    if (!child || !HXBreakable::IsRegistered()) return;
    SmashBreakables(*child, hbBreak, [&](HXBreakable&) {
        const Vec2 reach = position + Direction(angle) * kSparkReach;
        const float x = reach.x + Random::Float(-kSparkSpread, kSparkSpread);
        HitSpark::Spawn(x, reach.y + Random::Float(-kSparkSpread, kSparkSpread));
        hitstun = kSmashStun;
        // With an empty list the modulo below would divide by zero. Three sounds play as 0, 1, 2
        // and then 0 again.
        if (sfxBreakTerrain.Count() == 0) return;
        HXAudio::PlaySfx(sfxBreakTerrain[currentSound]);
        currentSound = (currentSound + 1) % sfxBreakTerrain.Count();
    });
}

void ThrownPoliceCar::Action_Debris(int sprite) {
    HXCamera::Shake(kDebrisShake);
    const Ref<Debris> debris =
        Debris::Throw(position, DebrisFanFlight(sprite, debrisSprites.Count()), debrisSprites[sprite]);
    if (debris && child) debris->angle = child->angle;
}

}  // namespace headlong
