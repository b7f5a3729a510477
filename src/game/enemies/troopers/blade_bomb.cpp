#include "game/enemies/troopers/blade_bomb.hpp"

#include <vector>

#include "engine/animation/animator.hpp"
#include "engine/content/description.hpp"
#include "game/items/effects/big_explosion.hpp"
#include "game/items/effects/explosion.hpp"
#include "game/kit/enemy_kit.hpp"
#include "game/player/hx_player.hpp"
#include "game/runtime/audio/hx_audio.hpp"
#include "game/runtime/camera/hx_camera.hpp"
#include "game/runtime/collision/hx_collision.hpp"
#include "game/runtime/hx_stage.hpp"

namespace headlong {
namespace {

constexpr float kGravity = 0.375f;
constexpr float kRollAcceleration = 0.3f;
constexpr float kRollSpeed = 10;
constexpr float kDriftAcceleration = 0.05f;
constexpr float kDriftBraking = 0.25f;
constexpr float kShake = 15;
/// Armed, its sign covers all that its blast's box reaches (a big explosion's, 64 to each side), so that a
/// hero who keeps out of the sign is out of the blast.
constexpr Vec2 kWarningBox{128, 128};

}  // namespace

DESCRIBE_CLASS(BladeBomb, EnemyBase) {
    FIELDS(detectionRange, maxSpeed, sfxTick);
    EVENTS(Action_Tick);
}

void BladeBomb::ObjectCreated() {
    // The drift of its last use stays until the chase sets it again.
    health = 1;
    velocity = {0, 0};
    landed = false;
    signShown = false;
    genericTimer = 0;
    if (animator) animator->speed = 1;
    activationMode = ALWAYS_ACTIVE;
}

void BladeBomb::State_Default() {
    if (enablePhysics) {
        Roll();
    } else {
        Float();
        if (!object->IsActive()) return;
    }
    Touches();
}

void BladeBomb::Roll() {
    const float t = HXStage::deltaTime;
    Process360Movement();
    angle = groundAngle;
    if (colliderWall) {
        groundVel = -prevGroundVel;
        velocity.x = -velocity.x;
        direction = Opposite(direction);
    }
    float* speed = &velocity.x;
    if (onGround) {
        velocity.y = 0;
        genericTimer += t;
        if (genericTimer > kRollArming) landed = true;
        speed = &groundVel;
    } else {
        position.y += velocity.y * t;
        velocity.y -= kGravity * t;
    }
    // At rest it sets off to the left.
    *speed = *speed > 0 ? Min(*speed + kRollAcceleration * t, kRollSpeed)
                        : Max(*speed - kRollAcceleration * t, -kRollSpeed);
}

void BladeBomb::Float() {
    const float t = HXStage::deltaTime;
    // Its sign stands from the moment it is dropped, so that a hero it falls beside steps clear before it
    // arms.
    if (!signShown) {
        signShown = true;
        AttackWarning{.parent = object, .size = kWarningBox, .ticks = kFloatFuse, .everyEdge = true}.Show();
    }
    genericTimer += t;
    if (genericTimer > kFloatArming) landed = true;
    if (animator) animator->speed = Max(1.0f, genericTimer * 0.025f - 6);
    if (genericTimer > kFloatFuse) {
        Action_Bomb();
        return;
    }
    if (const Ref<HXPlayer> player = HXStage::FindNearestPlayer(*this, detectionRange)) {
        targetAngle = AimAngle(position, player->position);
        moveSpeed = Min(moveSpeed + kDriftAcceleration * t, maxSpeed);
    } else {
        moveSpeed = Max(moveSpeed - kDriftBraking * t, 0.0f);
    }
    position += Direction(targetAngle) * moveSpeed * t;
}

bool BladeBomb::Touches() {
    for (HXPlayer& player : HXPlayer::Active()) {
        if (!HXCollision::CheckOOBB(*this, hbWeakpoint, player, player.hbTouch)) continue;
        Action_Bomb();
        if (!object->IsActive()) return true;
    }
    for (BladeBomb& other : BladeBomb::Active()) {
        if (&other == this || !HXCollision::CheckOOBB(*this, hbWeakpoint, other, other.hbWeakpoint)) continue;
        other.Action_Bomb();
        Action_Bomb();
        if (!object->IsActive()) return true;
    }
    switch (DamageCheck()) {
        case DAMAGED:
        case KILLED:
        case FROZEN: Action_Bomb(); return !object->IsActive();
        default: return false;
    }
}

void BladeBomb::Action_Bomb() {
    if (!landed) return;
    ResetSensorsDebugCollision();
    BigExplosion::Spawn(position);
    HXCamera::Shake(kShake);
    HXAudio::PlaySfx(sfxExplode);
    HXStage::DestroyStageObject(this);
}

void BladeBomb::Action_Tick() {
    HXAudio::PlaySfx(sfxTick);
}

// Gathered first: a bomb that goes off leaves the list that is being walked.
void BladeBomb::BurstAgainst(const HXBaseObject& body, const HXHitBox& box, std::string_view faction) {
    if (!IsRegistered()) return;
    std::vector<Ref<BladeBomb>> met;
    for (BladeBomb& bomb : Active()) {
        if (bomb.faction != faction && HXCollision::CheckOOBB(bomb, bomb.hbWeakpoint, body, box))
            met.emplace_back(&bomb);
    }
    for (const Ref<BladeBomb>& bomb : met) {
        if (bomb) bomb->Action_Bomb();
    }
}

void BladeBomb::RemoveAll() {
    if (!IsRegistered()) return;
    std::vector<Ref<BladeBomb>> bombs;
    for (BladeBomb& bomb : Active()) bombs.emplace_back(&bomb);
    for (const Ref<BladeBomb>& bomb : bombs) {
        Explosion::Spawn(bomb->position);
        HXStage::DestroyStageObject(bomb);
    }
}

}  // namespace headlong
