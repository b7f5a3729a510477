#include "game/player/moves/rerir/rerir_ice_wall.hpp"

#include <utility>
#include "engine/audio/audio_clip.hpp"
#include "engine/base/startup.hpp"
#include "engine/content/catalog.hpp"
#include "engine/content/description.hpp"
#include "engine/math/random.hpp"
#include "engine/render/sprite.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "game/items/effects/debris.hpp"
#include "game/items/effects/hit_sparks.hpp"
#include "game/items/effects/scatter.hpp"
#include "game/items/effects/sparkle.hpp"
#include "game/items/projectiles/projectile_basic.hpp"
#include "game/items/projectiles/projectile_spawns.hpp"
#include "game/player/hx_player.hpp"
#include "game/player/player_seams.hpp"
#include "game/runtime/audio/hx_audio.hpp"
#include "game/runtime/collision/hx_collision.hpp"
#include "game/runtime/damage/hx_base_enemy.hpp"
#include "game/runtime/event_hiding.hpp"
#include "game/runtime/hx_resources.hpp"
#include "game/runtime/hx_stage.hpp"

namespace headlong {
namespace {

DamageResult DamageCheck_RerirIceWall(HXBaseEnemy& enemy, RerirIceWall& wall) {
    if (wall.faction == enemy.faction) return NO_DAMAGE;
    const Contact contact = enemy.ContactWith(wall, wall.hbTouch);
    if (!contact) return NO_DAMAGE;
    wall.enemyCollision = true;
    return enemy.TakeHit(contact, {.from = wall.position,
                                   .damage = wall.attackPower,
                                   .invincibility = wall.attackEnemyInvTime,
                                   .knockback = wall.attackKnockback,
                                   .finishBadge = &HXBaseEnemy::badgeRerir,
                                   .hitSfx = HXAudio::SFX_HIT_DEEP});
}

const FillsDamageSlot<RerirIceWall> check(DamageSlot::RerirIceWall, DamageCheck_RerirIceWall);

const OnStartup growFromShots([] {
    projectileSpawns.iceWall = [](const IceWallSpawn& spawn) {
        const Ref<RerirIceWall> wall = RerirIceWall::Spawn(spawn.at);
        wall->faction = spawn.faction;
        wall->velocity.x = spawn.velocityX;
        if (spawn.explodeTimer) wall->explodeTimer = *spawn.explodeTimer;
    };
});

}  // namespace

DESCRIBE_CLASS(RerirIceWall, HXBase360) {
    FIELDS(gravityStrength, attackPower, attackEnemyInvTime, hbTouch, soundRange, sfxBlock, sfxExplode);
}

REGISTER_CLASS(IceFloor, HXBaseObject);

void RerirIceWall::Begin() {
    render = object->Get<SpriteRenderer>();
    StageObject::Begin();
    object->SetActive(false);
}

void RerirIceWall::ObjectCreated() {
    activationMode = ALWAYS_ACTIVE;
    stop = enemyCollision = onGround = false;
    velocity = {};
    wallTimer = angle = groundAngle = 0;
    explodeTimer = 300;
    object->Get<SpriteRenderer>()->material = HXResources::material[HXResources::MATERIAL_DEFAULT];
}

void RerirIceWall::State_Default() {
    const Vec2 outward{SinDeg(groundAngle), CosDeg(groundAngle)};
    sparkleTimer += HXStage::deltaTime;
    if (sparkleTimer > 35) {
        sparkleTimer = 0;
        const Vec2 onSpike = position + outward * Random::Float(0, 40);
        Sparkle::Spawn(onSpike + Scatter(10));
    }
    Settle();
    attackKnockback = outward * 5.0f;
    Melt();
    MeetPlayers();
    if (std::exchange(enemyCollision, false)) {
        Collide();
        if (IsNearView(soundRange)) HXAudio::PlaySfx(sfxExplode);
    }
    ReflectShots();
}

void RerirIceWall::Settle() {
    velocity.y += gravityStrength * HXStage::deltaTime;
    if (onGround) {
        groundVel = 0;
        angle = groundAngle;
    }
    Process360Movement();
    wallTimer =
        HXCollision::CheckTerrainCircleThroughPlatforms(*this, 4) ? wallTimer + HXStage::deltaTime : 0;
    if (wallTimer >= 3) Collide();
}

void RerirIceWall::Melt() {
    constexpr float kBlinkTicks = 60;
    if (explodeTimer <= -1) return;
    explodeTimer -= HXStage::deltaTime;
    if (explodeTimer < 0) return Collide();
    const bool isLit = explodeTimer < kBlinkTicks && Remainder(explodeTimer, 6) < 3;
    render->material =
        HXResources::material[isLit ? HXResources::MATERIAL_LOWFLASH : HXResources::MATERIAL_DEFAULT];
}

void RerirIceWall::MeetPlayers() {
    ForEachVulnerableTouching(*this, hbTouch, [&](HXPlayer& player) {
        if (player.faction != faction) {
            player.AddHit(0.5f, attackKnockback, HurtSource::Box(*this, hbTouch));
            if (!player.IsGuarding()) Collide();
        } else if (!player.onGround && player.velocity.y < 0 && !player.IsKOdOrRecovering()) {
            player.state = &HXPlayer::State_InAir;
            player.velocity.y = 12;
            player.SetPlayerAnimation("Spring");
            player.jumpReleaseFlag = player.jumpAbilityFlag = false;
            player.boostCount = 0;
            Collide();
        }
    });
}

void RerirIceWall::ReflectShots() {
    for (ProjectileBasic& shot : ProjectileBasic::Active()) {
        if (shot.faction == faction || !HXCollision::CheckOOBB(*this, hbTouch, shot, shot.hbTouch)) continue;
        HXAudio::PlaySfx(sfxBlock);
        shot.velocity *= -0.5f;
        shot.parentObject = nullptr;
        shot.faction = faction;
        HitBlock::Spawn((position + shot.position) / 2.0f + Scatter(10));
        Collide();
    }
}

void RerirIceWall::State_Done() {
    const Asset<Sprite> shard = FindAsset<Sprite>("IceBlockDebris");
    for (int degrees = 0; degrees < 360; degrees += 45) {
        const Vec2 outward = Direction(degrees);
        Glass::Throw(position + outward * 10.0f,
                     outward * 8.0f + Vec2{Random::Float(-5, 5), Random::Float(3, 6)}, shard);
    }
    HXAudio::PlaySfx(sfxExplode);
    Despawn();
}

void IceFloor::ObjectCreated() {
    activationMode = ALWAYS_ACTIVE;
    genericTimer = 0;
    scale = {0, 0, 1};
    object->SetLocalScale(scale);
}

void IceFloor::Tick() {
    constexpr float kLifeTicks = 30;
    genericTimer += HXStage::deltaTime;
    scale = {parentSpeed * 0.07f, 1 - Clamp01(genericTimer * 0.1f - 2), 1};
    playerSeams.conveyIce(*this, HXHitBox::Around(halfWidth, halfHeight));
    if (genericTimer > kLifeTicks) Despawn();
}

[[maybe_unused]] static const bool rerirIceWallJoinsEventHiding =
    EventHiding::Join({.order = 17, .classID = &RerirIceWall::classID});

[[maybe_unused]] static const bool iceFloorJoinsEventHiding =
    EventHiding::Join({.order = 18, .classID = &IceFloor::classID});

}  // namespace headlong
