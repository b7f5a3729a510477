#include "game/enemies/pests/toy_decoy.hpp"

#include <fmt/format.h>

#include "engine/animation/animator.hpp"
#include "engine/content/description.hpp"
#include "engine/content/node.hpp"
#include "engine/math/random.hpp"
#include "game/items/effects/big_explosion.hpp"
#include "game/items/effects/debris.hpp"
#include "game/items/effects/dust.hpp"
#include "game/items/effects/explosion.hpp"
#include "game/lighting/water/hx_water_surface.hpp"
#include "game/player/hazard_hit.hpp"
#include "game/player/hx_player.hpp"
#include "game/runtime/audio/hx_audio.hpp"
#include "game/runtime/camera/hx_camera.hpp"
#include "game/runtime/hx_stage.hpp"

namespace headlong {
namespace {

constexpr float kAnyPlayer = 100000;
constexpr float kGravity = 0.375f;  ///< Pixels per tick per tick; half of it in water.
constexpr float kWaterGravity = 0.1875f;
constexpr float kUnmaskedRush = 1.5f;  ///< Its speed grows so much as the mask breaks.
constexpr float kChaseAcceleration = 0.2f;
constexpr float kPuffEvery = 5;  ///< Ticks, of the fuse's smoke.
constexpr float kPuffRise = 3;
constexpr int kBodyPieces = 4;  ///< The mask's pieces fly as spread as the body's.

}  // namespace

DESCRIBE_CLASS(ToyDecoy, EnemyBase) {
    FIELDS(walkSpeed, hbAttack, targetWaterSurface, respawnEnabled, genericTimer, hasMask, sfxFuse,
           maskDebrisSprites);
}

void ToyDecoy::CheckContent(const Node& where) const {
    RegularEnemy::CheckContent(where);
    if (maskDebrisSprites.Count() < 3) where.Report("its mask breaks into three pieces: `maskDebrisSprites`");
    const Vec2 margin = ReturnMargin(*this);
    if (respawnEnabled && (margin.x <= 0 || margin.y <= 0)) {
        where.Report(
            fmt::format("a decoy that respawns needs an `activationRange` over {} on each axis, or "
                        "it comes back in sight",
                        ComingBack::kBand));
    }
}

void ToyDecoy::Begin() {
    startDirection = direction;
    velocity.x = groundVel = walkSpeed;
    start = Vec2(object->Position());
    RegularEnemy::Begin();
}

void ToyDecoy::ObjectCreated() {
    RegularEnemy::ObjectCreated();
    Thaw();
    flash.time = 0;
    targetPlayer = nullptr;
    health = kUnmaskedHealth;
    goingOff = false;
    state = &ToyDecoy::State_Chase;
    activationMode = ALWAYS_ACTIVE;
    start = position;
}

void ToyDecoy::Tick() {
    targetPlayer = HXStage::FindNearestPlayer(*this, kAnyPlayer);
    if (state == &ToyDecoy::State_Default || state == &ToyDecoy::State_Chase) CommonChecks();
    RegularEnemy::Tick();
    if (state != &ToyDecoy::State_Default &&
        CrossWater(*this, targetWaterSurface.Get(), inWater) == WaterCrossing::Entered) {
        velocity.y = 0;
    }
}

void ToyDecoy::CommonChecks() {
    if (onGround) {
        velocity.y = 0;
    } else {
        position.y += velocity.y * HXStage::deltaTime;
        velocity.y -= (inWater ? kWaterGravity : kGravity) * HXStage::deltaTime;
    }
    Burn();
    if (respawnEnabled) ComeBackCheck();
}

void ToyDecoy::Burn() {
    HazardHit::Touch(hbAttack,
                     {.damage = kTouchDamage, .rule = PendingHurt::ADD, .element = HXResources::ELEMENT_FIRE})
        .Strike(*this);
}

// Put back where it started once the view has been far enough off and comes near again.
void ToyDecoy::ComeBackCheck() {
    if (!comeBack.Due(position, ReturnMargin(*this))) return;
    angle = 0;
    direction = startDirection;
    position = start;
    state = &ToyDecoy::State_Default;
}

void ToyDecoy::State_Default() {
    if (InteractWithObjects()) return;
    if (animator) animator->Play("Default");
    Process360Movement();
    angle = groundAngle;
    if (colliderWall) {
        groundVel = -prevGroundVel;
        direction = direction == FACING_LEFT ? FACING_RIGHT : FACING_LEFT;
    }
    if (health <= kUnmaskedHealth) Unmask();
}

void ToyDecoy::Unmask() {
    ThrowPieces(maskDebrisSprites);
    hasMask = false;
    activationMode = ALWAYS_ACTIVE;
    state = &ToyDecoy::State_Chase;
    groundVel *= kUnmaskedRush;
    HXAudio::PlaySfx(sfxFuse);
}

void ToyDecoy::State_Chase() {
    if (InteractWithObjects()) return;
    if (animator) animator->Play("Unmasked");
    Process360Movement();
    angle = groundAngle;
    if (onGround && targetPlayer) RunAtTheHero();
    genericTimer += HXStage::deltaTime;
    if (genericTimer >= kFuseTicks) {
        genericTimer = 0;
        SelfDestruct();
        return;
    }
    particleTimer += HXStage::deltaTime;
    if (particleTimer >= kPuffEvery) {
        Dust::Blow({.at = position, .velocity = {0, kPuffRise}});
        particleTimer = 0;
    }
}

void ToyDecoy::RunAtTheHero() {
    const float t = HXStage::deltaTime;
    if (position.x > targetPlayer->position.x) {
        direction = FACING_LEFT;
        groundVel = Max(groundVel - kChaseAcceleration * t, -kTopChaseSpeed);
    } else if (position.x < targetPlayer->position.x) {
        direction = FACING_RIGHT;
        groundVel = Min(groundVel + kChaseAcceleration * t, kTopChaseSpeed);
    }
}

// Of a toy's pieces only the first is heard landing: a volley of toys throws a score of them at once, which
// together would drown the fight.
void ToyDecoy::Action_Debris(const Array<Asset<Sprite>>& sprites, int sprite) {
    const Ref<Debris> piece = Debris::Throw(position, DebrisFanFlight(sprite, kBodyPieces), sprites[sprite]);
    if (piece && (sprite > 0 || &sprites != &debrisSprites)) piece->hushed = true;
}

void ToyDecoy::ThrowPieces(Array<Asset<Sprite>>& sprites) {
    Random::Shuffle(sprites);
    for (int i = 0; i < sprites.Count(); ++i) Action_Debris(sprites, i);
}

// Toys thrown together go off together: each blast cuts off the one before it, so that a volley is heard as
// one blast rather than a stack of them.
void ToyDecoy::SelfDestruct() {
    goingOff = true;
    BreakApart();
    EndDeath();
    HXAudio::PlayStaticSfx(sfxExplode);
}

void ToyDecoy::BreakApart() {
    ThrowPieces(debrisSprites);
    if (hasMask) ThrowPieces(maskDebrisSprites);
}

// A blast sets it off in turn, so that a volley goes off together.
void ToyDecoy::OnHit(DamageResult result) {
    if (result == KILLED && dynamic_cast<const BigExplosion*>(damageSource.Get())) goingOff = true;
}

// Struck down by the hero beside it, it only bursts: a blast there would strike that hero unwarned.
void ToyDecoy::EndDeath() {
    if (goingOff) {
        BigExplosion::Spawn(position);
        HXCamera::Shake(kBlastShake);
    } else {
        Explosion::Spawn(position);
    }
    goingOff = false;
    RegularEnemy::EndDeath();
}

}  // namespace headlong
