#include "game/enemies/critters/pogo_snail.hpp"

#include "engine/animation/animator.hpp"
#include "engine/content/description.hpp"
#include "engine/content/node.hpp"
#include "engine/math/random.hpp"
#include "engine/render/renderer.hpp"
#include "game/items/effects/debris.hpp"
#include "game/items/projectiles/charge_beam.hpp"
#include "game/kit/enemy_kit.hpp"
#include "game/lighting/water/hx_water_surface.hpp"
#include "game/player/hx_player.hpp"
#include "game/runtime/audio/hx_audio.hpp"
#include "game/runtime/camera/hx_camera.hpp"
#include "game/runtime/hx_stage.hpp"

namespace headlong {
namespace {

constexpr float kStandAtLeast = 3;  ///< Ticks on the stick, however short the clip.
constexpr float kTurnSight = 1000;
constexpr float kTurnAfter = 30;  ///< Ticks of the beam's beat, after which it turns to the hero.
constexpr float kGravity = 0.375f;
constexpr float kWaterGravity = 0.1875f;
constexpr Vec2 kMuzzle{42, -10};  ///< From its middle, in the way it faces.
constexpr float kPieceShake = 10;
constexpr float kPieceScatter = 8;   ///< Pixels per tick either way, on top of the fan.
constexpr float kPieceFan = 16;      ///< Pixels per tick from the first piece's to the last's.
constexpr float kPieceLift = 0.75f;  ///< Of its sideways speed, taken off its rise.
constexpr float kPieceGravity = -0.7f;

}  // namespace

DESCRIBE_CLASS(PogoSnail, EnemyBase) {
    FIELDS(walkRange, jumpSpeed, jumpHeight, laserFrequency, targetWaterSurface, pogoSprites, sfxBounce,
           sfxShoot);
    EVENTS(Action_PogoDebris);
}

void PogoSnail::CheckContent(const Node& where) const {
    EnemyBase::CheckContent(where);
    if (parts.Count() < pogoSprites.Count())
        where.Report("it needs as many `parts` as `pogoSprites`, to throw the stick's pieces from");
}

void PogoSnail::Begin() {
    start = Vec2(object->Position());
    RegularEnemy::Begin();
}

void PogoSnail::Tick() {
    RegularEnemy::Tick();
    if (!HXStage::objectsRegistered || state == &PogoSnail::State_Default) return;
    if (CrossWater(*this, targetWaterSurface.Get(), inWater) == WaterCrossing::Entered) velocity.y = 0;
}

bool PogoSnail::React() {
    const bool ended = InteractWithObjects();
    if (laserTimer > laserFrequency) FireBeam();
    return ended;
}

void PogoSnail::FireBeam() {
    laserTimer = 0;
    if (const Ref<ChargeBeam> beam = ChargeBeam::Spawn(-99, -99)) {
        beam->faction = faction;
        beam->direction = direction;
        beam->angle = 0;
        beam->showLaser = true;
        beam->parentObject = object;
        beam->parentOffset = {kMuzzle.x * Facing(), kMuzzle.y};
    }
    HXAudio::PlaySfx(sfxShoot);
}

void PogoSnail::OnStick() {
    position.y -= kStickLength;
    Process360Movement();
    position.y += kStickLength;
}

// It stands on its stick, turns to the hero late in each beat, and springs off once its clip has played.
void PogoSnail::State_Default() {
    animator->Play("Default");
    const float t = HXStage::deltaTime;
    genericTimer += t;
    laserTimer += t;
    if (const Ref<HXPlayer> hero = HXStage::FindNearestPlayer(*this, kTurnSight);
        hero && laserTimer > kTurnAfter) {
        if (hero->position.x < position.x) direction = FACING_LEFT;
        if (hero->position.x > position.x) direction = FACING_RIGHT;
    }
    if (position.x > start.x + walkRange.right) {
        jumpDirection = -1;
    } else if (position.x < start.x + walkRange.left) {
        jumpDirection = 1;
    }
    if (genericTimer > kStandAtLeast && animator->NormalizedTime() >= 1) {
        onGround = false;
        velocity = {jumpSpeed * static_cast<float>(jumpDirection), jumpHeight};
        state = &PogoSnail::State_Jumping;
        genericTimer = 0;
    }
    groundVel = 0;
    if (React()) return;
    OnStick();
    angle = groundAngle;
}

void PogoSnail::State_Jumping() {
    if (React()) return;
    animator->Play("Jumping");
    OnStick();
    const float t = HXStage::deltaTime;
    laserTimer += t;
    if (colliderWall) {
        groundVel = -prevGroundVel;
        direction = direction == FACING_RIGHT ? FACING_LEFT : FACING_RIGHT;
    }
    if (onGround) {
        animator->Play("Default");
        genericTimer = 0;
        velocity.x = 0;
        groundVel = 0;
        state = &PogoSnail::State_Default;
        HXAudio::PlaySfx(sfxBounce);
        return;
    }
    position.y += velocity.y * t;
    velocity.y -= (inWater ? kWaterGravity : kGravity) * t;
}

// Frozen, its ice stands tall along the stick; beaten, the stick flies apart and the shell spins as it falls.
void PogoSnail::OnHit(DamageResult result) {
    if (result == FROZEN) useScaling = false;
    if (result != KILLED) return;
    useRotation = true;
    for (int i = 0; i < pogoSprites.Count(); ++i) Action_PogoDebris(i);
}

void PogoSnail::Action_PogoDebris(int piece) {
    if (piece < 0 || piece >= pogoSprites.Count() || piece >= parts.Count() || !parts[piece]) return;
    HXCamera::Shake(kPieceShake);
    const float share =
        (static_cast<float>(piece) + 0.5f) * kPieceFan / static_cast<float>(pogoSprites.Count());
    const float across = Random::Float(-kPieceScatter, kPieceScatter) - kPieceScatter + share;
    const Vec2 flight{across, Random::Float(8, 20) - kPieceLift * Abs(across)};
    if (const Ref<Debris> bit =
            Debris::Throw(Vec2(parts[piece]->object->Position()), flight, pogoSprites[piece])) {
        bit->gravityStrength = kPieceGravity;
        bit->playSound = true;
    }
}

}  // namespace headlong
