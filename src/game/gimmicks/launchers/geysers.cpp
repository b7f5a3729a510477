/*
 * Moves players with steam, water and wind. The wall geyser alternates between two states: it pins
 * its target in front of the mouth, fires on a press of jump or attack or on a knockout, and then
 * rests briefly. The fountain and the wind hold nobody; on each tick they change the velocity or
 * position of players whose boxes overlap theirs. The fountain also lifts enemies through a static
 * call that takes their box, and its base just sprays drops.
 */
#include "game/gimmicks/launchers/geysers.hpp"

#include <algorithm>

#include "engine/content/description.hpp"
#include "engine/math/random.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/scene/world.hpp"
#include "game/gimmicks/riders.hpp"
#include "game/items/effects/dust.hpp"
#include "game/items/effects/explosion.hpp"
#include "game/items/effects/falling_leaf.hpp"
#include "game/lighting/water/splashes.hpp"
#include "game/player/hx_player.hpp"
#include "game/runtime/audio/hx_audio.hpp"
#include "game/runtime/camera/hx_camera.hpp"
#include "game/runtime/collision/hx_collision.hpp"
#include "game/runtime/hx_child_sprite.hpp"
#include "game/runtime/hx_stage.hpp"

namespace headlong {
namespace {

constexpr float kCooldown = 10;
constexpr int kSmokePuffs = 5;
constexpr float kSmokeGap = -2;  ///< A puff every third tick.
constexpr float kSteamEvery = 2;
constexpr float kSteamSpeed = 4;
constexpr float kShotFlash = 15;
constexpr float kShotGuard = 30;
constexpr float kFrameRate = 0.25f;
constexpr float kLeafEvery = 3;

/// Clockwise from straight up.
Vec2 Upwards(float degrees) {
    return {SinDeg(degrees), CosDeg(degrees)};
}

}  // namespace

DESCRIBE_CLASS(WallGeyser, HXBaseObject) {
    FIELDS(hbTouch, launchAngle, launchSpeed, sfxCannon, hoverDistance);
}

DESCRIBE_CLASS(WaterFountain, HXBaseObject) {
    FIELDS(sprites, backSprite, hoverSpeed, hoverHeight, hoverAngleOffset, fountainStrength,
           fountainMaxVelocity, hbTouch);
}

DESCRIBE_CLASS(WaterFountainBase, HXBaseObject) {
    FIELDS(spawnOffset);
}

DESCRIBE_CLASS(WindCollider, HXBaseObject) {
    FIELDS(hbTouch, pushSpeed, pushOffGround, debrisSpeed, debrisDuration, debrisSprites);
}

// The geyser.

void WallGeyser::Begin() {
    state = &WallGeyser::State_Default;
    StageObject::Begin();
}

void WallGeyser::Tick() {
    if (!HXStage::objectsRegistered) return;
    state.Run(*this);
    TrailSmoke();
    Steam();
}

Vec2 WallGeyser::Jet() const {
    return Upwards(launchAngle + angle);
}

void WallGeyser::State_Default() {
    // The wait comes before the test for players, since the one just fired may still overlap the
    // mouth and would be caught again at once.
    if (cooldown > 0) {
        cooldown -= HXStage::deltaTime;
        return;
    }
    for (HXPlayer& player : HXPlayer::Active()) {
        if (player.IsKOdUnrecoverably() || !HXCollision::CheckOOBB(*this, hbTouch, player, player.hbTouch))
            continue;
        player.onGround = false;
        player.Action_StopSound();
        player.targetGimmick = this;
        targetPlayer = &player;
        state = &WallGeyser::State_Occupied;
    }
}

// Sets the player's position anew on each tick, so nothing else can carry it off while it rides. A
// knocked-out rider is fired without a press, as it can't be expected to give one.
void WallGeyser::State_Occupied() {
    if (!targetPlayer) {
        state = &WallGeyser::State_Default;
        return;
    }
    HXPlayer& player = *targetPlayer;
    player.Hold(HXPlayer::HoldFor::Ride);
    player.SetPlayerAnimation("Rolling");
    player.jumpReleaseFlag = player.jumpAbilityFlag = false;
    player.position = position + Jet() * hoverDistance;
    if (player.input.jumpPress || player.input.attackPress || player.IsKOdOrRecovering()) Fire(player);
}

void WallGeyser::Fire(HXPlayer& player) {
    player.SetPlayerAnimation("Rolling");
    player.ReturnToGeneralState(false);
    // Nothing holds it now, or its hanging state would put it back here.
    player.targetGimmick = nullptr;
    Riders::RefreshAirMoves(player);
    player.onGround = false;
    player.velocity = Jet() * launchSpeed;
    player.angle = angle + launchAngle;
    // A knocked-out player gets the shot but neither flash nor guard. Taking the larger value
    // keeps a longer guard from being cut to 30.
    if (!player.IsKOdOrRecovering()) {
        player.flash.AtLeast(kShotFlash);
        player.guardTime = std::max(player.guardTime, kShotGuard);
        Riders::GrantLaunchGuard(player, kShotFlash);
    }
    HXAudio::PlaySfx(sfxCannon);
    state = &WallGeyser::State_Default;
    cooldown = kCooldown;
    smokeCount = kSmokePuffs;
    smokeSpawnpoint = player.position;
    // The way from the mouth to the player is also the step between puffs: at a hover distance of
    // 40 the five puffs come at 40, 80, 120, 160 and 200 along the jet.
    smokeOffset = player.position - position;
    targetPlayer = nullptr;
}

void WallGeyser::TrailSmoke() {
    if (smokeCount < 1) {
        smokeTimer = 0;
        return;
    }
    smokeTimer += HXStage::deltaTime;
    if (smokeTimer <= 0) return;
    smokeTimer = kSmokeGap;
    SmokeBlast::Spawn(smokeSpawnpoint);
    --smokeCount;
    smokeSpawnpoint += smokeOffset;
}

void WallGeyser::Steam() {
    dustTimer += HXStage::deltaTime;
    if (dustTimer < kSteamEvery) return;
    dustTimer = 0;
    // The counter runs through 21 values and steam is blown on 0 to 9: ten puffs, then a pause of
    // eleven steps. It goes on counting while a player is held, so the rhythm isn't disturbed.
    if (dustCounter <= 9 && state != &WallGeyser::State_Occupied) {
        // The tint's channels are given past their top, so they clamp.
        Dust::Blow({.at = position,
                    .velocity = Jet() * kSteamSpeed,
                    .tint = Color{Clamp01(dustTint.r), Clamp01(dustTint.g), Clamp01(dustTint.b),
                                  Clamp01(dustTint.a)}});
    }
    dustCounter = dustCounter >= 20 ? 0 : dustCounter + 1;
}

// The fountain.

void WaterFountain::Begin() {
    startY = object->Position().y;
    front = object->Get<SpriteRenderer>();
    // The field starts out as a template and afterwards refers to this fountain's own copy, which
    // ShowFrame keeps on the same frame as the front.
    if (backSprite) {
        const Ref<Object> copy =
            Instantiate(Ref<Object>(backSprite->object), {.position = object->Position()});
        backSprite = copy->Get<HXChildSprite>();
        backSprite->parentObject = this;
        back = copy->Get<SpriteRenderer>();
    }
    StageObject::Begin();
}

void WaterFountain::Tick() {
    ShowFrame();
    if (hoverHeight != 0) {
        // Worked out from startY rather than from the last position, so no drift builds up. An
        // offset of 90 with a height of 16 puts it 16 above the start.
        position.y = startY + SinDeg(hoverAngleOffset) * hoverHeight;
        hoverAngleOffset += hoverSpeed * HXStage::deltaTime;
        if (hoverAngleOffset >= 360) hoverAngleOffset -= 360;
    }
    for (HXPlayer& player : HXPlayer::Active()) {
        if (!player.targetWaterSurface && HXCollision::CheckAABB(*this, hbTouch, player, player.hbTouch))
            Lift(player);
    }
}

void WaterFountain::ShowFrame() {
    const int frames = sprites.Count();
    if (frames == 0) return;
    // A quarter of a frame per tick shows each sprite for 4 ticks. The modulo below guards the
    // index when a long tick leaves the timer past the end even after the subtraction.
    frameTimer += kFrameRate * HXStage::deltaTime;
    if (frameTimer >= static_cast<float>(frames)) frameTimer -= static_cast<float>(frames);
    const Asset<Sprite>& shown = sprites[static_cast<int>(frameTimer) % frames];
    if (front) front->sprite = shown;
    if (back) back->sprite = shown;
}

// The speed limit is tested before the push is added, so a rise can pass it by less than one push:
// from 11, with a limit of 12 and a strength of 3, it reaches 14.
void WaterFountain::Lift(HXPlayer& player) const {
    if (!player.IsKOdOrRecovering() && player.Shows({"Jumping", "DoubleJump", "Pounce", "Floating"}))
        player.SetPlayerAnimation("Spring");
    if (player.IsIn(&HXPlayer::State_Zeriv_DivekickPt2, &HXPlayer::State_Dadaz_Float)) {
        player.ReleaseIntoAir();
        player.SetPlayerAnimation("Spring");
    }
    Riders::RefreshAirMoves(player);
    player.noFlutter = true;
    if (player.onGround) {
        player.angle = 0;
        // Ground speed becomes air speed as the player leaves the ground, so a runner isn't
        // stopped short by the water.
        player.velocity.x = player.groundVel;
        player.onGround = false;
    }
    // Once an update, whatever its length.
    if (player.velocity.y < fountainMaxVelocity) player.velocity.y += fountainStrength;
    ThrowDroplet(player);
}

void WaterFountain::ThrowDroplet(HXBaseObject& body) const {
    const float a = Random::Float(-15, 15);
    const float c = Random::Float(-20, 30);
    const Ref<TinySplash> drop = TinySplash::Spawn(body.position + Vec2(a, c));
    if (!drop) return;
    drop->parentObject = &body;
    drop->xOffset = a;
    drop->yOffset = c;
    // Built from the same offsets as the position, so drops fan out from the body's middle: c =
    // -20 gives a fall of 3, and c = 30 a rise of 7.
    drop->velocity = {a * 0.5f, c * 0.2f + 1};
}

// Unlike a player, an enemy is capped, and at half the maximum: with 12 it rises at 6 at most, and
// a faster rise is cut to that. Overlapping fountains push one after the other.
void WaterFountain::LiftEnemy(HXBaseObject& enemy, const HXHitBox& box) {
    for (const WaterFountain& fountain : Active()) {
        if (!HXCollision::CheckAABB(fountain, fountain.hbTouch, enemy, box)) continue;
        if (enemy.onGround) {
            enemy.angle = 0;
            enemy.velocity.x = enemy.groundVel;
            enemy.onGround = false;
        }
        enemy.velocity.y =
            std::min(enemy.velocity.y + fountain.fountainStrength, fountain.fountainMaxVelocity * 0.5f);
        fountain.ThrowDroplet(enemy);
    }
}

void WaterFountainBase::Tick() {
    if (!HXStage::objectsRegistered) return;
    const float a = Random::Float(-10, 10);
    const float b = Random::Float(0, 10);
    const Ref<TinySplash> drop = TinySplash::Spawn(position + spawnOffset + Vec2(a, b));
    if (!drop) return;
    drop->parentObject = nullptr;
    drop->xOffset = a;
    drop->yOffset = b;
    drop->velocity = {a * 0.5f, b * 0.5f + 1};
}

// The wind.

void WindCollider::Tick() {
    if (!HXStage::objectsRegistered) return;
    if (debrisDuration > 0) {
        debrisTimer += HXStage::deltaTime;
        if (debrisTimer > kLeafEvery) {
            debrisTimer = 0;
            BlowLeaf();
        }
    }
    for (HXPlayer& player : HXPlayer::Active()) {
        if (player.IsIn(&HXPlayer::State_Hanging, &HXPlayer::State_Ball)) continue;
        if (HXCollision::CheckAABB(*this, hbTouch, player, player.hbTouch)) Blow(player);
    }
}

void WindCollider::BlowLeaf() {
    const float x = position.x + Random::Float(hbTouch.left, hbTouch.right);
    // When the wind's origin lies far below the view, the leaf starts 30 under the bottom edge
    // instead, close enough to drift into sight.
    const float y = std::max(position.y, HXCamera::stageCamera->bottom - 30);
    const Ref<FallingLeaf> leaf = FallingLeaf::Spawn(x, y);
    if (!leaf) return;
    leaf->leafSprite = debrisSprites[Random::Int(0, debrisSprites.Count())];
    if (leaf->spriteRenderer) leaf->spriteRenderer->sprite = leaf->leafSprite;
    const float driftX = Random::Float(0.4f, 2.2f);
    const float driftY = Random::Float(0.4f, 2.2f);
    leaf->floatingSpeed = {pushSpeed.x * debrisSpeed.x * driftX, pushSpeed.y * debrisSpeed.y * driftY};
    leaf->duration = Random::Float(80, 110) * debrisDuration;
}

void WindCollider::Blow(HXPlayer& player) const {
    const float dt = HXStage::deltaTime;
    // A grounded player is lifted only with pushOffGround; without it, just the sideways push
    // below applies.
    if (pushSpeed.y != 0 && (!player.onGround || pushOffGround)) {
        if (!player.IsKOdOrRecovering()) {
            if (player.IsIn(&HXPlayer::State_Ground)) player.ReleaseIntoAir();
            if (player.velocity.y > 0 && player.currentAnimation == "Jumping")
                player.SetPlayerAnimation("Spring");
        }
        player.onGround = false;
        Riders::RefreshAirMoves(player);
        // Its own gravity is cancelled, and it gains a pixel per tick of lift.
        player.velocity.y = std::min(player.velocity.y + dt - player.gravityStrength * dt, pushSpeed.y);
    }
    // Shifts the position and leaves velocity alone, so the push ends as soon as the player is out
    // of the box. Contact with a wall on either side suspends it.
    if (pushSpeed.x != 0 && !player.colliderWall) player.position.x += pushSpeed.x * dt;
}

}  // namespace headlong
