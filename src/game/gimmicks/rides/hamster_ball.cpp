/*
 * Runs a ball that shuts round a player, flies in straight lines, rebounds a set number of times
 * and bursts. The states go from Waiting through Closing and Bouncing to Inactive, which goes back
 * to Waiting if respawning is on. moveVector holds the unit direction from which the velocity is
 * rebuilt each bouncing tick, so rebounds act on it alone. The damage check runs outside the
 * states and speaks to them through bouncing, enemyCollision and hitstun.
 */
#include "game/gimmicks/rides/hamster_ball.hpp"

#include <algorithm>
#include <cmath>

#include "engine/content/description.hpp"
#include "engine/content/node.hpp"
#include "engine/math/random.hpp"
#include "engine/render/sprite_trail.hpp"
#include "game/gimmicks/breakables/hx_breakable.hpp"
#include "game/items/effects/debris.hpp"
#include "game/items/effects/dust.hpp"
#include "game/items/effects/hit_sparks.hpp"
#include "game/player/hx_player.hpp"
#include "game/runtime/audio/hx_audio.hpp"
#include "game/runtime/camera/hx_camera.hpp"
#include "game/runtime/collision/hx_collision.hpp"
#include "game/runtime/damage/damage_slots.hpp"
#include "game/runtime/damage/hx_base_enemy.hpp"
#include "game/runtime/hx_stage.hpp"

namespace headlong {
namespace {

constexpr float kLidOpen = 180;  ///< Degrees.
constexpr float kLidSwing = 5;   ///< Degrees per tick.
constexpr float kOpenLidScale = 0.95f;
constexpr float kSpin = 15;  ///< Degrees per tick, clockwise.
constexpr int kDustPuffs = 6;
constexpr int kDustRing = 13;
constexpr float kDustRingSpeed = 4;
constexpr float kRingStep = 30;  ///< Degrees.
constexpr float kSmashStop = 3;  ///< Ticks.
constexpr float kEnemyStop = 4;
constexpr float kBurstShake = 10;
constexpr float kExitGuard = 10;  ///< Ticks of invincibility.

// A hit needs the ball in flight and enemyCollision clear. It sets that flag and starts the stop;
// State_Bouncing clears the flag once the stop has run out, so a ball resting inside an enemy does
// not strike it every tick.
DamageResult DamageCheck_HamsterBall(HXBaseEnemy& enemy, HamsterBall& ball) {
    if (ball.enemyCollision || !ball.bouncing) return NO_DAMAGE;
    const Contact contact = enemy.ContactWith(ball, ball.hbAttack, {.canBeBlocked = false});
    if (!contact) return NO_DAMAGE;
    const Vec2 flight = ball.moveVector * ball.speed;
    const DamageResult result = enemy.TakeHit(contact, {.from = ball.position,
                                                        .damage = ball.attackPower,
                                                        .invincibility = 2,
                                                        .knockback = flight,
                                                        .hitSfx = HXAudio::SFX_HIT_MEDIUM});
    ball.enemyCollision = true;
    ball.hitstun = kEnemyStop;
    return result;
}

const FillsDamageSlot<HamsterBall> check(DamageSlot::HamsterBall, DamageCheck_HamsterBall);

}  // namespace

DESCRIBE_CLASS(HamsterBall, HXBaseObject) {
    FIELDS(respawnEnabled, LaunchVector, speed, bounceNum, attackPower, hbAttack, digSprite, exitVector,
           sfxShut, sfxBonk, sfxDie, sfxBreakTerrain, debrisSprites, arrow);
    EVENTS(Action_Dismount);
}

void HamsterBall::CheckContent(const Node& where) const {
    if (speed <= 0) where.Report("a hamster ball needs a speed, or it never leaves with its rider");
    if (LaunchVector == Vec2()) where.Report("a hamster ball needs a launch vector");
    if (object->ChildCount() < 2)
        where.Report("a hamster ball needs its shell and its lid, as children 0 and 1");
}

void HamsterBall::Begin() {
    if (const Ref<Object> above = object->Parent()) {
        parent = above;
        // Read before SetParent, which makes the local position a world one. FollowParent later
        // adds this offset to the parent's position as it is, without turning or scaling it.
        parentOffset = object->LocalPosition();
        object->SetParent(nullptr);
    }
    shell = object->Child(0);
    lid = object->Child(1);
    trail = shell->Get<SpriteTrail>();
    if (trail) trail->SetEnabled(false);

    state = &HamsterBall::State_Waiting;
    moveVector = Launch();
    startPos = position;
    initialBounce = bounceNum;
    bouncing = false;
    StageObject::Begin();

    if (arrow && arrow->Parent()) {
        arrow->SetParent(parent);
        const Vec2 up{0, 1};
        // cross comes to -LaunchVector.x, so a launch to the right turns the arrow clockwise: (1,
        // 1) gives 45 degrees between and a local angle of -45. The clamp keeps a rounding excess
        // past 1 from making acos return NaN.
        const float cross = up.x * LaunchVector.y - up.y * LaunchVector.x;
        const float between = std::acos(std::clamp(Dot(up, Launch()), -1.0f, 1.0f)) * kRadToDeg;
        arrow->SetLocalAngle(cross < 0 ? -between : between);
    }
}

Vec2 HamsterBall::Launch() const {
    return LaunchVector == Vec2() ? Vec2() : Normalized(LaunchVector);
}

void HamsterBall::Tick() {
    if (StageTime::objectsRegistered) state.Run(*this);
    // Counted down after the state has run: with deltaTime 1, a stop of 3 set during a rebound
    // stands at 2 when the next tick begins, so the ball rests for two ticks.
    if (hitstun > 0) hitstun -= HXStage::deltaTime;
}

void HamsterBall::FollowParent() {
    if (!parent) return;
    startPos = Vec2(parent->Position()) + Vec2(parentOffset);
}

void HamsterBall::State_Waiting() {
    if (parent) {
        FollowParent();
        position = startPos;
    }
    for (HXPlayer& player : HXPlayer::Active()) {
        if (!HXCollision::CheckOOBB(*this, hbAttack, player, player.hbTouch)) continue;
        if (player.IsKOdOrRecovering() || player.IsIn(&HXPlayer::State_Ball, &HXPlayer::State_Victory))
            continue;
        Mount(player);
        // One rider at most: the first player that fits takes the ball, even when others touch it
        // too.
        return;
    }
}

void HamsterBall::Mount(HXPlayer& player) {
    hold.Take(player);
    if (player.Is(HXCharacterID::DADAZ)) player.energy = 100;
    // The flight can take the ball far from its start, so it stays active wherever it is until
    // State_Inactive sets the range mode back.
    activationMode = ALWAYS_ACTIVE;
    HXAudio::PlaySfx(sfxShut);
    state = &HamsterBall::State_Closing;
    moveVector = Launch();
}

void HamsterBall::HoldRider() {
    HXPlayer* const rider = hold.Rider();
    // One that something else has taken out of the ball is left where it is, but rides on to the burst.
    if (!rider || !rider->IsIn(&HXPlayer::State_Ball)) return;
    rider->SetPlayerAnimation("Rolling");
    hold.Place(position, rider->angle);
}

void HamsterBall::State_Closing() {
    HoldRider();
    // From 180 degrees at 5 a tick, the lid shuts in 36 ticks of deltaTime 1. The clamp lands on
    // exactly 0, which the test below relies on.
    const float swung = std::clamp(lid->LocalAngle() - kLidSwing * HXStage::deltaTime, 0.0f, kLidOpen);
    lid->SetLocalAngle(swung);
    if (swung != 0) return;
    lid->SetLocalScale(Vec3(1));
    for (int i = 0; i < kDustPuffs; ++i) DustPuff({static_cast<float>(Random::Int(0, 4)) - 2, 2});
    DustRing();
    if (trail) trail->SetEnabled(true);
    HXAudio::PlaySfx(sfxBonk);
    state = &HamsterBall::State_Bouncing;
}

void HamsterBall::DustPuff(Vec2 velocity) {
    const Vec2 at = Vec2(object->Position()) + Vec2(Random::Float(0, 2 * halfWidth) - halfWidth, -halfHeight);
    Dust::Blow({.at = at, .velocity = velocity});
}

void HamsterBall::DustRing() {
    for (int k = 0; k < kDustRing; ++k)
        DustPuff(Rotated({kDustRingSpeed, 0}, kRingStep * static_cast<float>(k)));
}

void HamsterBall::State_Bouncing() {
    bouncing = true;
    velocity = moveVector * speed;
    childAngle -= kSpin * HXStage::deltaTime;
    shell->SetLocalAngle(childAngle);
    lid->SetLocalAngle(childAngle);
    if (hitstun <= 0) Process360Movement();
    HoldRider();
    if (hitstun > 0) return;
    Rebound();
    if (bounceNum < 1) Burst();
    enemyCollision = false;
}

void HamsterBall::Rebound() {
    // Floor and wall are tested apart, so a corner touched in one tick turns both axes and costs
    // two bounces. Clearing the colliders keeps the same contact from being counted again.
    if (colliderGround || colliderRoof) {
        colliderGround = colliderRoof = nullptr;
        onGround = false;
        moveVector.y = -moveVector.y;
        --bounceNum;
        HXAudio::PlaySfx(sfxBonk);
        CheckForBreakables();
    }
    if (colliderWall) {
        colliderWall = nullptr;
        moveVector.x = -moveVector.x;
        --bounceNum;
        HXAudio::PlaySfx(sfxBonk);
        CheckForBreakables();
    }
}

void HamsterBall::CheckForBreakables() {
    if (!HXBreakable::IsRegistered()) return;
    SmashBreakables(*this, hbAttack, [&](HXBreakable&) {
        SmashShow{.at = position, .angle = angle, .digSprite = digSprite, .sounds = &sfxBreakTerrain}.Show(
            currentSound);
        // Assigned, not added, so smashing several at once makes the stop no longer.
        hitstun = kSmashStop;
    });
}

void HamsterBall::Burst() {
    const int pieces = debrisSprites.Count();
    for (int i = 0; i < pieces; ++i) Action_Debris(i, pieces);
    Action_Dismount();
    DustRing();
    // Scaling to zero hides the ball without switching it off, so State_Inactive can still run and
    // bring it back.
    object->SetLocalScale(Vec3(0));
    if (trail) trail->SetEnabled(false);
    HXAudio::PlaySfx(sfxDie);
    bouncing = false;
    state = &HamsterBall::State_Inactive;
}

void HamsterBall::Action_Debris(int index, int count) {
    HXCamera::Shake(kBurstShake);
    const Ref<Debris> piece = Debris::Throw(position, DebrisFanFlight(index, count), debrisSprites[index]);
    if (piece) piece->angle = childAngle;
}

void HamsterBall::Action_Dismount() {
    if (HXPlayer* const rider = hold.Rider()) rider->onGround = false;
    // The rider leaves the way the ball heads after its last rebound. With exitVector (4, 8), a
    // ball thrown back off a right-hand wall gives (-4, 8); straight up or down counts as right.
    const float side = moveVector.x < 0 ? -1.0f : 1.0f;
    hold.Release({.velocity = Vec2(exitVector.x * side, exitVector.y), .invincibility = kExitGuard});
}

// Without respawning, the burst ball stays here at zero scale. Otherwise one run puts back what
// the flight changed: place, angles, scales, direction and the bounce count, which Begin saved
// because rebounds use it up.
void HamsterBall::State_Inactive() {
    if (!respawnEnabled) return;
    activationMode = XY_RANGE;
    FollowParent();
    position = startPos;
    object->SetPosition(startPos);
    state = &HamsterBall::State_Waiting;
    angle = 0;
    shell->SetLocalAngle(0);
    object->SetLocalScale(Vec3(1));
    lid->SetLocalScale(Vec3(kOpenLidScale, kOpenLidScale, 1));
    lid->SetLocalAngle(kLidOpen);
    moveVector = Launch();
    childAngle = 0;
    bounceNum = initialBounce;
}

}  // namespace headlong
