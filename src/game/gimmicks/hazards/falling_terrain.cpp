/*
 * Makes a platform fall after a player stands on it. State_Waiting picks the player and starts the
 * fall; State_Falling waits out fallTimer, then lowers the platform, carrying that player and
 * throwing dust and sparks, until fallDistance is passed.
 */
#include "game/gimmicks/hazards/falling_terrain.hpp"

#include "engine/content/description.hpp"
#include "engine/math/random.hpp"
#include "engine/physics/collider.hpp"
#include "game/items/effects/dust.hpp"
#include "game/items/effects/spark.hpp"
#include "game/player/hx_player.hpp"
#include "game/runtime/audio/hx_audio.hpp"
#include "game/runtime/camera/hx_camera.hpp"
#include "game/runtime/hx_stage.hpp"

namespace headlong {
namespace {

constexpr float kDustEvery = 0.1f;
constexpr int kDustDepth = 96;  ///< Whole pixels below the dust point, at most.
constexpr float kSparkOut = 18;
constexpr float kFallShake = 5;

}  // namespace

DESCRIBE_CLASS(FallingTerrain, HXBaseObject) {
    FIELDS(fallSpeed, fallAcceleration, fallTimer, fallDistance, platformWidth, sfxStartFall, sfxHitBottom);
    EVENTS(Spawn_Dust2);
}

void FallingTerrain::Begin() {
    coll = object->Get<Collider>();
    if (object->ChildCount() > 0) dustPos = Vec2(object->Child(0)->LocalPosition());
    StageObject::Begin();
}

void FallingTerrain::State_Waiting() {
    for (HXPlayer& player : HXPlayer::Active()) {
        if (!player.onGround || !coll || player.colliderGround != coll) continue;
        targetPlayer = &player;
        state = &FallingTerrain::State_Falling;
        HXAudio::PlaySfx(sfxStartFall);
        activationMode = ALWAYS_ACTIVE;
        return;
    }
}

void FallingTerrain::State_Falling() {
    fallTimer -= HXStage::deltaTime;
    if (fallTimer > 0) return;

    // Falling speed is negative, so Max is what caps it: from rest, with an acceleration of 0.25
    // and a fallSpeed of 2, the cap is reached on the eighth tick.
    velocity.y = Max(velocity.y - fallAcceleration * HXStage::deltaTime, -fallSpeed);
    position.y += velocity.y;
    distanceTravelled += Abs(velocity.y);
    // Only while still standing on it: a player who has jumped off is left alone.
    if (targetPlayer && targetPlayer->colliderGround == coll) targetPlayer->position.y += velocity.y;
    // Here fallDistance is positive and is compared after the step, so the platform can stop a
    // little beyond it: steps of 8 pass 100 at 104.
    if (distanceTravelled > fallDistance) {
        state = &FallingTerrain::State_Fallen;
        HXAudio::PlaySfx(sfxHitBottom);
    }
    ThrowDust();
    ThrowSparks();
    if (HXCamera::stageCamera->targetPlayer) HXCamera::Shake(kFallShake);
}

void FallingTerrain::ThrowDust() {
    dustTimer -= HXStage::deltaTime;
    if (dustTimer > 0) return;
    dustTimer = kDustEvery;
    const float across = Random::Float(0, platformWidth);
    const int below = Random::Int(0, kDustDepth);
    const Vec2 at(position.x + dustPos.x + across - platformWidth / 2,
                  position.y + dustPos.y - static_cast<float>(below));
    Dust::Blow({.at = at, .velocity = {0, static_cast<float>(Random::Int(0, 4)) - 2}});
}

void FallingTerrain::ThrowSparks() {
    genericTimer += HXStage::deltaTime;
    if (genericTimer < 2) return;
    // Taking off 1 leaves at least 1 behind, so at one tick per step, counting from zero, the
    // first spark comes on the second tick and then one on each tick.
    genericTimer -= 1;
    const Vec2 at(position.x + dustPos.x - platformWidth / 2 - kSparkOut, position.y + dustPos.y);
    const float speed = -velocity.y + Random::Float(1, 5);
    if (const Ref<Spark> spark = Spark::Launch(at, Direction(SparkAngle()) * speed)) spark->SetSprite(1);
}

float FallingTerrain::SparkAngle() const {
    // For an angle of 0 this gives 175 to 215 degrees, or 55 to 95 when facing left.
    const float a = angle + Random::Float(130, 170) + 45;
    return direction == FACING_LEFT ? a - 120 : a;
}

void FallingTerrain::Spawn_Dust2() {
    const Vec2 at = position + dustPos;
    const float speed = Random::Float(5, 10);
    if (const Ref<Spark> spark = Spark::Launch(at, Direction(SparkAngle()) * speed)) spark->SetSprite(1);
}

}  // namespace headlong
