#include "game/enemies/throwers/macer_ball.hpp"

#include "engine/content/description.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "game/enemies/throwers/thrown_blast.hpp"
#include "game/items/projectiles/shot_shield.hpp"
#include "game/player/hx_player.hpp"
#include "game/player/pending_hurt.hpp"
#include "game/runtime/audio/hx_audio.hpp"
#include "game/runtime/collision/hx_collision.hpp"
#include "game/runtime/damage/breakers.hpp"
#include "game/runtime/hx_stage.hpp"

namespace headlong {
namespace {

constexpr float kKnockbackShare = 0.6f;  ///< Of its velocity, given to a hero it strikes.
constexpr float kBouncingDamage = 1;     ///< Petals.
constexpr float kSpinPerFall = 2;        ///< Degrees per tick, for each pixel per tick of vertical speed.
constexpr float kLeastSpin = 2;
constexpr float kWallKick = 6;  ///< Upward, off a wall that it meets rolling level.

// It smashes breakable blocks and walls wherever it goes, swung or thrown, while it is dangerous.
const Breaks<MacerBall> breaks(Breaker::MacerBall, [](MacerBall& ball, BreakTarget target) {
    if (target != BreakTarget::Wall) return Blow{.box = HXHitBox()};
    return Blow{.box = ball.hbBlock, .credit = Ref<HXBaseObject>(), .sparkSpread = 10};
});

}  // namespace

DESCRIBE_CLASS(MacerBall, HXBaseEnemy) {
    FIELDS(explodeTimer, explodeType, attackPower, gravityStrength, reboundOnHit, soundRange, sfxBounce,
           sfxBlock);
}

void MacerBall::Begin() {
    bounceSound = NearSound::Make("MacerBallAudioSource", *this, sfxBounce);
    state = &MacerBall::State_Default;
    StageObject::Begin();
}

// The spawner sets its fuse, its owner, its flight and its facing.
void MacerBall::ObjectCreated() {
    shieldCollision = false;
    collisionX = false;
    hbBlock.enabled = false;
    angle = 0;
    activationMode = ALWAYS_ACTIVE;
    state = &MacerBall::State_Default;
    faction.clear();
}

void MacerBall::Tick() {
    playSounds = NearSound::Heard(position, soundRange);
    if (invincibility > 0) invincibility -= HXStage::deltaTime;
    if (DamageCheck() == BLOCKED) HXAudio::PlaySfx(sfxBlock);
    if (HXStage::objectsRegistered && state) state.Run(*this);
}

Ref<SpriteRenderer> MacerBall::Sprite() const {
    return object->Get<SpriteRenderer>();
}

// Swung, it hurts whoever it passes; loosed, it is on its way at once, or gone if it was hidden.
void MacerBall::State_Default() {
    if (!parentObject) {
        const Ref<SpriteRenderer> sprite = Sprite();
        if (sprite && sprite->IsEnabled()) {
            sprite->color = kWhite;
            scale = Vec3(1);
            state = &MacerBall::State_Bouncing;
        } else {
            Despawn();
        }
        return;
    }
    if (parentObject->activationMode == NEVER_ACTIVE) return;
    ForEachVulnerableTouching(*this, hbBlock, [&](HXPlayer& player) {
        PendingHurt{.damage = attackPower,
                    .rule = PendingHurt::ADD,
                    .knockbackX = velocity.x * kKnockbackShare,
                    .knockbackY = velocity.y * kKnockbackShare}
            .On(player, HurtSource::Box(*this, hbBlock));
    });
}

void MacerBall::State_Bouncing() {
    hbBlock.enabled = true;
    velocity.y += gravityStrength * HXStage::deltaTime;
    angle += Abs(velocity.y) * kSpinPerFall + kLeastSpin;
    Process360Movement();
    if (onGround) {
        onGround = false;
        velocity.y = -prevVelocity.y;
        Bounce();
        shieldCollision = false;
    }
    if (!collisionX && colliderWall) {
        direction = Opposite(direction);
        velocity.x = -prevVelocity.x;
        if (velocity.y == 0) velocity.y = kWallKick;
        collisionX = true;
        shieldCollision = false;
        Bounce();
    } else if (!colliderWall) {
        collisionX = false;
    }
    if (explodeTimer > -1) {
        explodeTimer -= HXStage::deltaTime;
        if (explodeTimer < 0) {
            CreateExplosion();
            state = &MacerBall::State_Explode;
            return;
        }
    }
    HurtPlayers();
    MeetShields();
}

void MacerBall::Bounce() {
    if (playSounds) bounceSound.Play(position, {.range = soundRange, .fades = false});
}

// Whoever it strikes is hurt, invincible or not: the hero's own hurt step sorts that out.
void MacerBall::HurtPlayers() {
    for (HXPlayer& player : HXPlayer::Active()) {
        if (!HXCollision::CheckOOBB(*this, hbBlock, player, player.hbTouch)) continue;
        PendingHurt{.damage = kBouncingDamage,
                    .rule = PendingHurt::ADD,
                    .knockbackX = velocity.x * kKnockbackShare,
                    .knockbackY = velocity.y * kKnockbackShare}
            .On(player, HurtSource::Box(*this, hbBlock));
        if (reboundOnHit && player.guardTime <= HXPlayer::GUARD_VULNERABILITY_PERIOD)
            velocity.x = -velocity.x;
    }
}

// Turned back, it becomes the hero's, and the same shield lets it by.
void MacerBall::MeetShields() {
    if (ShotShield::TurnBack({.body = *this, .box = hbBlock, .owner = parentObject, .faction = faction}))
        shieldCollision = true;
}

// It stays, still dangerous to blocks, for the few ticks of its blast, and hurts no one.
void MacerBall::State_Explode() {
    explodeTimer += HXStage::deltaTime;
    if (explodeTimer >= kExplodingTicks) Despawn();
}

void MacerBall::CreateExplosion() {
    SpawnThrownBlast(explodeType, position);
}

}  // namespace headlong
