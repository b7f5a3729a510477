/*
 * Runs three independent pieces that poll the active players from Tick. The bumper compares
 * collider contacts and replaces the velocity of whoever touches it, with bounceTimer shutting out
 * players, but not enemies, until the wobble ends. The flipper holds one ball at a time in
 * targetPlayer: Take claims it, Roll drives it on later updates, and a jump, a loss of contact, a
 * knock-out or a victory clears it. The flower reads the players' speed to spin itself up and
 * changes nothing on them.
 */
#include "game/gimmicks/launchers/pinball.hpp"

#include <algorithm>
#include <cmath>

#include "engine/content/description.hpp"
#include "engine/math/random.hpp"
#include "engine/physics/collider.hpp"
#include "engine/render/renderer.hpp"
#include "game/gimmicks/riders.hpp"
#include "game/items/effects/spark.hpp"
#include "game/items/pickups/item_crystal.hpp"
#include "game/player/hx_player.hpp"
#include "game/runtime/audio/hx_audio.hpp"
#include "game/runtime/collision/hx_collision.hpp"
#include "game/runtime/damage/hx_base_enemy.hpp"
#include "game/runtime/hx_resources.hpp"
#include "game/runtime/hx_stage.hpp"

namespace headlong {
namespace {

constexpr float kSparkSpeed = 20;
constexpr float kWobbleRate = 50;  ///< Degrees per tick of the wobble.
constexpr float kWobbleSize = 0.035f;
constexpr float kRegrabTicks = 10;
constexpr float kSwingUp = 9;  ///< Degrees of `animTimer` per tick.
constexpr float kSwingBack = 3;
constexpr float kSlopePull = -0.1875f;
constexpr int kLeaveAfter = 5;  ///< Updates off the flipper.
constexpr float kFlowerEase = 0.05f;

void SetMaterial(Renderer& renderer, int index) {
    renderer.material = HXResources::material[index];
}

}  // namespace

DESCRIBE_CLASS(HXBumper, Component) {
    FIELDS(strength, centerOffset, crystals, sfxBumper);
}

DESCRIBE_CLASS(PinballFlipper, HXBaseObject) {
    FIELDS(flipperSprite, flipperCollider, maxGroundSpeed, launchSpeed, sfxFlip);
}

DESCRIBE_CLASS(SpinningFlower, HXBaseObject) {
    FIELDS(hbTouch);
}

// The bumper.

void HXBumper::Begin() {
    colliderSpring = object->Get<Collider>();
    render = object->Get<Renderer>();
}

bool HXBumper::Touches(const HXBaseObject& other) const {
    return other.colliderGround == colliderSpring || other.colliderWall == colliderSpring ||
           other.colliderRoof == colliderSpring;
}

void HXBumper::Tick() {
    if (HXStage::IsPaused()) return;
    float wobble = 0;
    if (bounceTimer <= 0) {
        // The timer is tested once, ahead of the loop, so two players touching in the same update
        // are both hit.
        for (HXPlayer& player : HXPlayer::Active()) {
            if (!player.IsKOdUnrecoverably() && Touches(player)) HitPlayer(player);
        }
    } else {
        bounceTimer -= HXStage::deltaTime;
        // The swing shrinks along with the timer: at 7 ticks left the sine of 350 degrees gives a
        // scale of about 0.96, at 2 ticks left the sine of 100 degrees gives about 1.07.
        wobble = SinDeg(bounceTimer * kWobbleRate) * bounceTimer * kWobbleSize;
        if (bounceTimer <= 0 && render) SetMaterial(*render, HXResources::MATERIAL_DEFAULT);
    }

    useableEnemies.clear();
    for (const Ref<HXBaseEnemy>& enemy : HXStage::GetActiveEnemies()) {
        if (enemy->position.x > 0 && enemy->enablePhysics && enemy->health > 0)
            useableEnemies.push_back(enemy);
    }
    // Enemies are pushed even during a wobble, and each push sets the timer back to 8, which keeps
    // players out for longer.
    for (const Ref<HXBaseEnemy>& enemy : useableEnemies) {
        if (Touches(*enemy)) PushObject(*enemy);
    }
    object->SetLocalScale(1 + wobble, 1 + wobble, 1);
}

void HXBumper::HitPlayer(HXPlayer& player) {
    if (!player.IsIn(&HXPlayer::State_Ball, &HXPlayer::State_Ball_Inert)) {
        player.SetPlayerAnimation("Spring");
        player.ReturnToGeneralState(false);
    }
    Riders::RefreshAirMoves(player);
    player.targetGimmick = nullptr;
    player.barTimer = kRegrabTicks;
    PushObject(player);
    if (crystals < 1) return;
    // Counted down before the spawn, so a hit uses up a crystal even when Spawn returns nothing.
    --crystals;
    if (const Ref<ItemCrystal> crystal = ItemCrystal::Spawn(Vec2(object->Position())))
        crystal->state = &ItemCrystal::State_ReleasedInAir;
}

void HXBumper::PushObject(HXBaseObject& pushed) {
    if (pushed.onGround) {
        pushed.angle = 0;
        pushed.onGround = false;
    }
    bounceTimer = kWobbleTicks;
    if (render) SetMaterial(*render, HXResources::MATERIAL_LOWFLASH);
    const Vec2 at(object->Position());
    for (const float degrees : {45.0f, 135.0f, 225.0f, 315.0f})
        Spark::Launch(at, Direction(degrees) * kSparkSpeed);
    HXAudio::PlaySfx(sfxBumper);
    const Vec2 centre = at + centerOffset;
    // The angle points from the pushed object to the centre, and the minus sign below turns it
    // outwards. An object straight above gives -90 degrees and leaves at (0, strength). One
    // exactly on the centre gives 0 and is sent left. The old velocity is replaced, not added to.
    const float a = std::atan2(centre.y - pushed.position.y, centre.x - pushed.position.x);
    pushed.velocity = -strength * Vec2(std::cos(a), std::sin(a));
}

// The flipper.

void PinballFlipper::Begin() {
    StageObject::Begin();
    // The stage switches it on when it comes near the view.
    object->SetActive(false);
}

void PinballFlipper::Tick() {
    // Comes before the early returns, so a swing finishes after its ball has gone.
    Swing();
    if (!HXPlayer::IsRegistered()) return;
    if (!targetPlayer) {
        for (HXPlayer& player : HXPlayer::Active()) {
            if (player.IsKOdOrRecovering() || player.IsIn(&HXPlayer::State_Victory)) continue;
            if (player.colliderGround == flipperCollider) {
                Take(player);
                break;
            }
        }
        return;
    }
    HXPlayer& ball = *targetPlayer;
    if (ball.IsKOdOrRecovering() || ball.IsIn(&HXPlayer::State_Victory)) {
        targetPlayer = nullptr;
        return;
    }
    Roll(ball);
}

void PinballFlipper::Swing() {
    if (flipperSprite) flipperSprite->SetLocalAngle(SinDeg(animTimer) * 90);
    // Zero means at rest. From 1, at one tick per update, ten steps of 9 reach 91, then thirty
    // steps of 3 reach 181 and reset to 0. The sine makes the sprite rise and fall over that
    // range.
    if (animTimer > 90) {
        animTimer += kSwingBack * HXStage::deltaTime;
        if (animTimer >= 180) animTimer = 0;
    } else if (animTimer > 0) {
        animTimer += kSwingUp * HXStage::deltaTime;
    }
}

void PinballFlipper::Take(HXPlayer& player) {
    targetPlayer = &player;
    player.genericTimer = 0;
    player.Hold(HXPlayer::HoldFor::Catch);
    player.Action_PlaySoundUninterruptable(player.sfxRolling);
    player.SetPlayerAnimation("Rolling");
    Riders::RefreshAirMoves(player);
    if (player.characterID == HXCharacterID::DADAZ) player.energy = 100;
    player.Action_StopSound();
    player.Action_StopVoice();
}

void PinballFlipper::Roll(HXPlayer& ball) {
    // Counted in updates, not in ticks of game time.
    groundTimer = ball.colliderGround == flipperCollider ? 0 : groundTimer + 1;
    // Being airborne lets the ball go at once. Lost contact while still grounded is forgiven for
    // five updates in a row and ends the ride on the sixth, since each contact resets the count.
    if (!ball.onGround || groundTimer > kLeaveAfter) {
        ball.ReleaseIntoAir();
        targetPlayer = nullptr;
        return;
    }
    ball.groundVel += SinDeg(ball.groundAngle) * kSlopePull * HXStage::deltaTime;
    // The lower limit of 1 keeps the ball rolling the way the flipper faces, even against the
    // slope. maxGroundSpeed must be at least 1, because std::clamp needs its bounds in order.
    ball.groundVel = direction == FACING_RIGHT ? std::clamp(ball.groundVel, 1.0f, maxGroundSpeed)
                                               : std::clamp(ball.groundVel, -maxGroundSpeed, -1.0f);
    if (!ball.input.jumpPress) return;

    // Any value above 0 starts the swing; Swing ignores 0.
    animTimer = 1;
    ball.Action_SoftJump(false);
    ball.ReleaseIntoAir();
    const float out = ball.position.x - position.x;
    ball.velocity.x = out * 0.05f;
    // Half of launchSpeed is guaranteed and the rest grows with distance: 30 pixels out gives 0.8
    // of it, 50 or more gives all of it.
    ball.velocity.y = launchSpeed * 0.5f + std::min(std::abs(out) * 0.01f, 0.5f) * launchSpeed;
    targetPlayer = nullptr;
    HXAudio::PlaySfx(sfxFlip);
}

// The flower.

void SpinningFlower::Begin() {
    minSpeed = Random::Float(1, 3);
    speedChangeTimer = Random::Float(0, 30);
    StageObject::Begin();
}

void SpinningFlower::Tick() {
    const float dt = HXStage::deltaTime;
    speedChangeTimer += dt;
    if (speedChangeTimer > 90) {
        // Restarting between 0 and 30 makes each idle speed last roughly 60 to 90 ticks, so
        // flowers drift out of step.
        speedChangeTimer = Random::Float(0, 30);
        minSpeed = Random::Float(1, 3);
    }
    spinSpeed = MoveTowards(spinSpeed, minSpeed, kFlowerEase * dt);
    angle += spinSpeed * dt;
    for (const HXPlayer& player : HXPlayer::Active()) {
        if (!HXCollision::CheckOOBB(*this, hbTouch, player, player.hbTouch)) continue;
        const float brush = std::abs(player.velocity.x) + std::abs(player.velocity.y);
        // Only someone faster than the spin adds to it. A brush of 8 lifts a spin of 2 to 7, then
        // to about 12, after which it no longer counts and the spin eases back down.
        if (spinSpeed < brush) spinSpeed = std::min(spinSpeed + 1 + brush * 0.5f, kFastest);
    }
    if (useRotation) object->SetAngle(angle);
}

}  // namespace headlong
