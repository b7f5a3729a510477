/*
 * Runs a platform over a base as a small state machine: idle until the base is struck, active
 * while it rises empty or sinks under a rider, and launching once a rider has pressed it right
 * down. The states work on height; SetPlatformHeight turns that into the platform's position and
 * the bar's stretch, and CarryRider then moves the rider by the distance the platform has really
 * gone. The active and launch states look for the rider anew each tick, by the players' ground
 * colliders.
 */
#include "game/gimmicks/platforms/weighted_platform.hpp"

#include "engine/content/description.hpp"
#include "engine/math/scalar.hpp"
#include "engine/physics/collider.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/scene/world.hpp"
#include "game/gimmicks/riders.hpp"
#include "game/items/effects/dust.hpp"
#include "game/player/hx_player.hpp"
#include "game/runtime/audio/hx_audio.hpp"
#include "game/runtime/hx_stage.hpp"

namespace headlong {
namespace {

constexpr Vec2 kDustDrift{2, 2};  ///< Pixels per tick, out to each side.

}  // namespace

DESCRIBE_CLASS(WeightedPlatform, HXBaseEnemy) {
    FIELDS(objPlatform, objBar, baseSpriteIdle, baseSpriteActive, baseSize, platformSize, barHeight,
           platformMaxHeight, sinkSpeed, startActive, launch, launchTimer, launchSpeed, playerLaunchSpeed,
           spawnDust, sfxActivate, sfxLaunch);
    EVENTS(Reset);
}

void WeightedPlatform::Begin() {
    sprite = object->Get<SpriteRenderer>();
    ShowBase(baseSpriteIdle);
    const Vec2 base(object->Position());
    platform = Instantiate(objPlatform, {.at = base + Vec2(0, baseSize.y / 2 + platformSize.y / 2),
                                         .angle = object->Angle(),
                                         .parent = object});
    platformCollider = platform->Get<Collider>();
    hbWeakpoint = {.left = -baseSize.x / 2,
                   .top = baseSize.y / 2,
                   .right = baseSize.x / 2,
                   .bottom = -baseSize.y / 2,
                   .enabled = true};
    bar = Instantiate(objBar, {.at = BaseTop(), .parent = object});
    bar->SetLocalScale(1, 0, 1);

    state = &WeightedPlatform::State_Idle;
    if (startActive) {
        state = &WeightedPlatform::State_Active;
        height = platformMaxHeight;
    }
    SetPlatformHeight();
    StageObject::Begin();
}

void WeightedPlatform::Tick() {
    if (invincibility > 0) invincibility -= HXStage::deltaTime;
    // No state runs until the stage's objects are registered, though invincibility counts down
    // before that.
    if (HXStage::objectsRegistered) state.Run(*this);
}

void WeightedPlatform::Reset() {
    height = 0;
    SetPlatformHeight();
    dismountTimer = 0;
    if (!startActive) state = &WeightedPlatform::State_Idle;
}

Vec2 WeightedPlatform::BaseTop() const {
    const Vec3 up = object->Rotation() * Vec3(0, 1, 0);
    return Vec2(object->Position()) + Vec2(up) * (baseSize.y / 2);
}

void WeightedPlatform::ShowBase(const Asset<Sprite>& look) {
    if (sprite) sprite->sprite = look;
}

void WeightedPlatform::SetPlatformHeight() {
    if (!platform) return;
    const Vec3 base = object->Position();
    platform->SetPosition(Vec3(base.x, base.y + baseSize.y / 2 + platformSize.y / 2 + height, base.z));
    const Vec2 bottom = Vec2(platform->Position()) - Vec2(0, platformSize.y / 2);
    // Over an upright base the gap equals height, so 96 pixels with a barHeight of 48 doubles the
    // bar. A barHeight of 0 leaves the scale alone.
    if (bar && barHeight != 0) bar->SetLocalScale(1, Distance(BaseTop(), bottom) / barHeight, 1);
}

void WeightedPlatform::State_Idle() {
    const DamageResult hit = DamageCheck();
    if (hit == DAMAGED || hit == KILLED) {
        state = &WeightedPlatform::State_Active;
        HXAudio::PlaySfx(sfxActivate);
        ShowBase(baseSpriteActive);
        // A killing blow counts as a strike like any other, and health is put back to 1 after it.
        health = 1;
    }
    height = 0;
    SetPlatformHeight();
}

void WeightedPlatform::State_Active() {
    const float dt = HXStage::deltaTime;
    const Vec2 old(platform->Position());
    targetPlayer = nullptr;
    dismountTimer -= dt;
    // While the timer runs nobody counts as a rider, so the platform rises even if a thrown
    // player's ground collider still names it.
    if (dismountTimer <= 0) {
        for (HXPlayer& player : HXPlayer::Active()) {
            if (player.colliderGround != platformCollider) continue;
            targetPlayer = &player;
            break;
        }
    }
    height += targetPlayer ? -sinkSpeed * dt : sinkSpeed * dt;
    // The clamp yields exactly 0 or the maximum at the ends, which the equality tests here and in
    // State_Launch rely on. From 96 at 3 per tick, a rider reaches the bottom in 32 ticks.
    height = Clamp(height, 0.0f, platformMaxHeight);
    SetPlatformHeight();
    CarryRider(old);

    // With a positive sinkSpeed an empty platform has just climbed away from 0, so it takes a
    // rider to get here.
    if (height == 0 && launch) {
        state = &WeightedPlatform::State_Launch;
        HXAudio::PlaySfx(sfxLaunch);
        timeTillLaunch = launchTimer;
    }
}

void WeightedPlatform::State_Launch() {
    const float dt = HXStage::deltaTime;
    const Vec2 old(platform->Position());
    ShowBase(baseSpriteActive);
    timeTillLaunch -= dt;
    if (timeTillLaunch <= 0) height = Clamp(height + launchSpeed * dt, 0.0f, platformMaxHeight);

    // A rider's own jump takes it off the platform in the frame of the press, so the one that was aboard last
    // frame and has just pressed jump still counts, and is launched.
    const Ref<HXPlayer> previous = targetPlayer;
    targetPlayer = nullptr;
    for (HXPlayer& player : HXPlayer::Active()) {
        if (player.colliderGround != platformCollider) continue;
        targetPlayer = &player;
        break;
    }
    if (!targetPlayer && previous && previous->input.jumpPress) targetPlayer = previous;
    SetPlatformHeight();
    CarryRider(old);
    // A jump pressed at any point of the launch, the wait included, gives the full throw. It
    // clears targetPlayer, so the throw at the top is not repeated in this tick.
    if (targetPlayer && targetPlayer->input.jumpPress) Launch_Player();

    if (height == platformMaxHeight) {
        if (targetPlayer) Launch_Player();
        state = &WeightedPlatform::State_Active;
        ShowBase(baseSpriteIdle);
    }

    dustTimer += dt;
    if (dustTimer >= kDustTicks && spawnDust) {
        dustTimer = 0;
        const float top = BaseTop().y;
        for (const float side : {-1.0f, 1.0f}) {
            Dust::Blow({.at = {position.x + side * baseSize.x / 4, top},
                        .velocity = {side * kDustDrift.x, kDustDrift.y}});
        }
    }
}

void WeightedPlatform::CarryRider(Vec2 old) {
    // The caller must read old before SetPlatformHeight and call this after it, or the
    // displacement comes out as 0.
    if (targetPlayer) Riders::CarryRider(*targetPlayer, Vec2(platform->Position()) - old);
}

void WeightedPlatform::Launch_Player() {
    // Used without a test, so callers check targetPlayer first.
    HXPlayer& player = *targetPlayer;
    player.onGround = false;
    // Set and not added, so the throw does not depend on how the rider was moving.
    player.velocity.y = playerLaunchSpeed;
    Riders::RefreshAirMoves(player);
    if (!player.IsKOdOrRecovering(false)) player.SetPlayerAnimation("Spring");
    player.ReturnToGeneralState(false);
    targetPlayer = nullptr;
    dismountTimer = kRemountTicks;
}

}  // namespace headlong
